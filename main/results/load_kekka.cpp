// Step tables of both directions: "KEKKA<d>.DAT" and "RSLT<d>.DAT".
#include "main/results/load_kekka.h"

#include "common/cal_codes.h"
#include "common/exchange_files.h"
#include "common/result_formats.h"
#include "main/results/capacity_check.h"
#include "main/results/result_lines.h"
#include "main/results/results_data.h"

#include "platform/number_text.h"
#include "platform/textfile.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <span>

namespace fs = std::filesystem;

namespace {

// Columns of a step table: header and rows of 11-character fields, then the
// two state strings, each after a blank. The engine pads each to 30
// characters; a frame of more piles writes them longer, so they are taken
// as words, not by columns.
constexpr int kField = 11;
constexpr int kEndColumn = 56;  // the end code after the five header values
constexpr int kStateFrom = 45;  // the state strings, each after a blank

/// A state string as the engine writes it: a capital letter, then one digit
/// per pile ("M0120").
bool IsStateText(const std::string& text)
{
    if (text.empty() || text[0] < 'A' || text[0] > 'Z') return false;
    return text.find_first_not_of("0123456789", 1) == std::string::npos;
}

// The fields of the table as the engine prints them: the header, a row's
// fixed fields before its state strings, and its last field.
const std::vector<PrintedField> kTableHead = ColumnFormatFields(result_format::kTableHead);
const std::vector<PrintedField> kTableRow = ColumnFormatFields(result_format::kTableRow);
const std::vector<PrintedField> kRowFixed(kTableRow.begin(), kTableRow.begin() + 4);
const PrintedField kRowPushDisp = kTableRow.back();
const std::vector<PrintedField> kLimitSteps = ColumnFormatFields(result_format::kLimitSteps);

/// The state strings of a row: the bending one ("M") and the axial one
/// ("N"), each one digit 0-3 per pile; `piles` is the count of the rows
/// before, taken from the first.
void CheckStates(const ResultLines& table, const std::array<std::string, 2>& states, std::optional<int>& piles)
{
    const char letters[2] = {'M', 'N'};
    for (int k = 0; k < 2; ++k) {
        const std::optional<std::vector<int>> digits = StateDigits(states[k], letters[k], piles);
        if (!digits || digits->empty())
            table.Fail("状態「" + states[k] + "」は \"" + std::string(1, letters[k]) + "\" と杭" +
                       (piles ? " " + std::to_string(*piles) + " 本" : std::string()) + "の状態(0～3)ではありません");
        piles = static_cast<int>(digits->size());
    }
}

/// The words of a step row after its fixed columns, each after a blank: the
/// state strings (bending, then axial) and, where the engine writes it, the
/// mean pile-head displacement along the push [m].
struct RowWords {
    std::array<std::string, 2> states;
    std::optional<double> pushDisp;
    std::string pushText;  // as written
};

RowWords StepRowWords(ResultLines& table)
{
    const std::string rest = table.From(kStateFrom);
    std::vector<std::string> words;
    std::size_t at = 0;
    bool ok = true;
    while (ok && at < rest.size()) {
        ok = rest[at] == ' ';
        const std::size_t begin = rest.find_first_not_of(' ', at);
        if (begin == std::string::npos) break;
        const std::size_t end = std::min(rest.find(' ', begin), rest.size());
        words.push_back(rest.substr(begin, end - begin));
        at = end;
    }
    const bool states = ok && words.size() >= 2 && words.size() <= 3 && IsStateText(words[0]) && IsStateText(words[1]);
    if (!states)
        table.Fail(std::to_string(kStateFrom) + "桁目からの「" + rest + "」は二つの状態(例 M0000 N0000)ではありません");
    RowWords row{{words[0], words[1]}, std::nullopt, ""};
    if (words.size() == 3) {
        row.pushText = words[2];
        row.pushDisp = WholeNumber(words[2]);
        if (!row.pushDisp || std::fabs(*row.pushDisp) > kLargestStepDisplacement_m)
            table.Fail("押し方向の変位「" + words[2] + "」は不正です");
        if (!IsPrinted(words[2], kRowPushDisp))
            table.Fail("押し方向の変位「" + words[2] + "」は" + PrintedFieldName(kRowPushDisp) +
                       "ではありません(書き出す形と違います)");
    }
    return row;
}

/// Reads the step table and the two steps of direction d into `data`.
void ReadDirection(const fs::path& folder, ResultsData& data, int d)
{
    KekkaRec& rec = data.KekkaData[d];
    ResultLines table(folder / KekkaFile(d));
    table.Next();
    const int16_t rows = table.Int(1, kField);
    data.Mu = table.Real(12, kField, kLargestDuctility);
    data.UseRFlag = table.Int(23, kField);
    if (data.UseRFlag < cal_codes::ThetaMethod.low || data.UseRFlag > cal_codes::ThetaMethod.high)
        table.Fail(std::string(cal_codes::ThetaMethod.what) + " " + std::to_string(data.UseRFlag) + " は不正です");
    data.KhCheck = table.Real(34, kField);
    data.WeightW = table.Real(45, kField);
    table.ExpectPrinted(std::vector<PrintedField>(kTableHead.begin(), kTableHead.end() - 1));
    data.End[d] = DirectionEnd::Unknown;  // files written before the engine recorded it end here
    if (!table.Trimmed(kEndColumn, kField).empty()) {
        table.ExpectPrinted(kTableHead);
        const int end = table.Int(kEndColumn, kField);
        if (end < 0 || end > kLastDirectionEnd)
            table.Fail("終了の種類 " + std::to_string(end) + " は不正です(0～" + std::to_string(kLastDirectionEnd) +
                       ")");
        data.End[d] = DirectionEndOf(end);
    }
    table.Ends(kEndColumn - 1 + kField);
    if (rows > kMaxStepRows) {
        table.Fail("ステップ数 " + std::to_string(rows) + " が " + std::to_string(kMaxStepRows) + " を超えています");
    }
    // The tables grow with the rows read, so that a count beyond the rows
    // present ends the file early before anything is sized by it.
    std::optional<int> piles;
    for (int r = 1; r <= rows; ++r) {
        table.Next();
        rec.Reserve(static_cast<std::size_t>(r) + 1);
        data.CurveSeg[d].Reserve(static_cast<std::size_t>(r) + 1);
        rec.Disp[r] = table.Real(1, kField, kLargestStepDisplacement_m);
        rec.Force[r] = table.Real(12, kField, kLargestStepForce_kN);
        rec.StepKh[r] = table.Real(23, kField);
        table.Int(34, kField);  // the iteration count: not used, but in its columns
        table.ExpectPrinted(kRowFixed);
        const RowWords words = StepRowWords(table);
        CheckStates(table, words.states, piles);
        rec.BendState[r] = words.states[0];
        rec.AxialState[r] = words.states[1];
        // A table written without it gives the size alone.
        rec.PushDisp[r] = words.pushDisp.value_or(rec.Disp[r]);
        if (words.pushDisp && std::fabs(*words.pushDisp) != rec.Disp[r])
            table.Fail("押し方向の変位 " + words.pushText + " の大きさが変位 " + table.Trimmed(1, kField) +
                       " と違います");
        // Each step raises the seismic coefficient by one increment (negative
        // in direction 1): a kh no larger in size than the step before's is a
        // line repeated or out of order.
        if (r > 1 && std::fabs(rec.StepKh[r]) <= std::fabs(rec.StepKh[r - 1]))
            table.Fail("ステップ " + std::to_string(r) + " の kh " + table.Trimmed(23, kField) +
                       " が前のステップより大きくありません(行が重複しているか、順序が違います)");
    }
    if (!table.AtEnd()) {
        table.Next();
        table.Fail("ステップ数 " + std::to_string(std::max<int>(rows, 0)) + " の後に行があります(「" +
                   table.Trimmed(1, 60) + "」)");
    }
    // A negative count reads no row and leaves StepCount 0: the window refuses it.
    data.StepRows[d] = std::max<int16_t>(rows, 0);
    rec.StepCount = rows < 0 ? 0 : static_cast<int16_t>(rows + 1);

    ResultLines steps(folder / RsltFile(d));
    steps.Next();
    // Steps of the table (0 .. its last), as the engine and the window write them.
    const int last = std::max(data.StepRows[d] - 1, 0);
    for (const int column : {1, 1 + kField}) {
        const int step = steps.Int(column, kField);
        steps.ExpectPrinted(kLimitSteps);
        if (step < 0 || step > last)
            steps.Fail("ステップ " + std::to_string(step) + " は " + KekkaFile(d) + " のステップ(0～" +
                       std::to_string(last) + ")にありません");
    }
    data.ElasticStep[d] = steps.Int(1, kField);
    data.UltStep[d] = steps.Int(1 + kField, kField);
    // The engine and the window keep the ultimate step at or after the elastic limit.
    if (data.UltStep[d] < data.ElasticStep[d])
        steps.Fail("終局のステップ " + std::to_string(data.UltStep[d]) + " が弾性限界のステップ " +
                   std::to_string(data.ElasticStep[d]) + " より前です");
    steps.Ends(2 * kField);
    // The engine writes the steps alone; the window's own form, left by its
    // last close, holds five lines more (rewritten when it closes).
    if (!steps.AtEnd()) {
        for (std::size_t line = 1; line < result_format::kCapacityLines.size(); ++line) {
            steps.Next();
            const std::vector<PrintedField> fields = PatternFields(result_format::kCapacityLines[line], kField);
            const int count = static_cast<int>(fields.size());
            for (int f = 0; f < count; ++f) steps.Real(1 + f * kField, kField);
            steps.ExpectPrinted(fields);
            steps.Ends(count * kField);
        }
        steps.ExpectEnd();
    }

    std::vector<int> bend, axial;
    for (int r = 1; r <= data.StepRows[d]; ++r) {
        bend.push_back(LargestStateDigit(rec.BendState[r]));
        axial.push_back(LargestStateDigit(rec.AxialState[r]));
    }
    data.Limits[d] = Find_PushoverLimits(bend, axial);
    // No limit reached: the engine's step 0 is a stand-in; the last step's
    // load is what the check can rest on (a lower bound of Py).
    if (data.StepRows[d] > 0 && Check_Basis(data.Limits[d]) == CheckBasis::NotReached)
        data.ElasticStep[d] = static_cast<int16_t>(last);

    for (int s = 0; s < kMarkerSlots; ++s) {
        data.MarkerX[s][d] = rec.PushDisp[1];
        data.MarkerY[s][d] = rec.Force[1];
    }
}

/// One segment per step row, from the origin on.
void SetCurveSegments(ResultsData& data, int d)
{
    CurveSegTab& seg = data.CurveSeg[d];
    for (int j = 0; j < data.StepRows[d]; ++j) {
        seg.SegFrom[j] = static_cast<int16_t>(j);
        seg.SegTo[j] = static_cast<int16_t>(j + 1);
        seg.SegStyle[j] = 0;
        seg.SegKind[j] = 0;
    }
    seg.SegCount = data.StepRows[d];
}

}  // namespace

void Calc_SlopeRatios(ResultsData& data, int d)
{
    KekkaRec& rec = data.KekkaData[d];
    const std::size_t elements = static_cast<std::size_t>(data.StepRows[d]) + 1;
    // Along the curve drawn, which a head against the push does not fold.
    const SlopeRatios slopes = Find_SlopeRatios(std::span<const double>(rec.Force.data(), elements),
                                                std::span<const double>(rec.PushDisp.data(), elements));
    std::copy(slopes.Ratio.begin() + 1, slopes.Ratio.end(), rec.SlopeRatio.begin() + 1);
    data.MinSlopeRatio[d] = slopes.Smallest.Ratio;
    data.MinSlopeStep[d] = static_cast<int16_t>(slopes.Smallest.Step);
    const bool noLimit = Direction_Basis(data, d) == CheckBasis::NotReached;
    if (!noLimit && data.MinSlopeStep[d] >= 0 && data.ElasticStep[d] > data.MinSlopeStep[d]) {
        data.ElasticStep[d] = data.MinSlopeStep[d];
    }
}

void Read_KekkaFiles(const fs::path& folder, ResultsData& data)
{
    // Read into a copy, so that a failure leaves the results as they were.
    ResultsData loaded;
    for (int d = 0; d < 2; ++d) {
        loaded.KekkaData[d] = data.KekkaData[d];
        loaded.CurveSeg[d] = data.CurveSeg[d];
    }
    for (int d = 0; d < 2; ++d) ReadDirection(folder, loaded, d);

    for (int d = 0; d < 2; ++d) {
        SetCurveSegments(loaded, d);
        Calc_SlopeRatios(loaded, d);
    }
    for (int d = 0; d < 2; ++d) {
        data.KekkaData[d] = std::move(loaded.KekkaData[d]);
        data.CurveSeg[d] = std::move(loaded.CurveSeg[d]);
        data.StepRows[d] = loaded.StepRows[d];
        data.ElasticStep[d] = loaded.ElasticStep[d];
        data.UltStep[d] = loaded.UltStep[d];
        data.Limits[d] = loaded.Limits[d];
        data.End[d] = loaded.End[d];
        data.MinSlopeRatio[d] = loaded.MinSlopeRatio[d];
        data.MinSlopeStep[d] = loaded.MinSlopeStep[d];
        for (int s = 0; s < kMarkerSlots; ++s) {
            data.MarkerX[s][d] = loaded.MarkerX[s][d];
            data.MarkerY[s][d] = loaded.MarkerY[s][d];
        }
    }
    data.Mu = loaded.Mu;
    data.UseRFlag = loaded.UseRFlag;
    data.KhCheck = loaded.KhCheck;
    data.WeightW = loaded.WeightW;
}

bool Load_KekkaFiles(const fs::path& folder, ResultsData& data)
{
    try {
        Read_KekkaFiles(folder, data);
        return true;
    } catch (const std::runtime_error& e) {  // ResultFileError, TextFileError
        Show_ResultLoadFailure(e);
    }
    return false;
}
