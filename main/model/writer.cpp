/*
 * Turns a project into the fixed-order text lines of its data file and writes them to disk.
 * WriteProject runs the section functions in file order on one LineWriter, which formats the
 * values, refuses those that do not fit, and keeps field names and raw values beside the lines.
 * Counts and mode flags come ahead of the lines whose number they decide, so a change in one
 * section shifts what follows. Building also changes the project: the saved spacings are refilled
 * and a catalogue flag can be cleared.
 */
#include "main/model/writer.h"

#include "common/field_names.h"
#include "main/model/catalog.h"
#include "main/model/exampositions.h"
#include "main/model/helpers.h"
#include "main/model/snapshot.h"
#include "platform/document_file.h"
#include "platform/textfile.h"
#include "platform/userio.h"
#include "platform/vbnumber.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>

namespace fs = std::filesystem;

// The message joins both parts as "field: problem", while the bare field name is kept apart in
// field_, so the two need not be split again.
ProjectFieldError::ProjectFieldError(const std::string& field, const std::string& problem)
    : std::runtime_error(field + ": " + problem),
      field_(field)
{
}

// Gives the version a form of its own: one sign place, the digits, one closing blank. 21200
// becomes " 21200 ", and a negative value has "-" in place of the first blank.
std::string DataVersionLine(float dataVersion)
{
    char digits[32];
    // The sign is taken off here because it is put back by hand below; left in, it would give "--"
    // for a negative version.
    const float magnitude = std::fabs(dataVersion);
    // to_chars picks the shortest digits that read back as the same float and ignores the locale,
    // so 21200 gets no ".0" and no decimal comma can appear. It writes no terminating zero, hence
    // the string is built up to the end pointer.
    const auto end = std::to_chars(digits, digits + sizeof digits, magnitude).ptr;
    return std::string(dataVersion < 0 ? "-" : " ") + std::string(digits, end) + " ";
}

namespace {

namespace fn = field_name;

constexpr int kHeadWidth = 3;  // number of a "$杭"/"$桁" block head
const char* const kCommentGap = "     ";


// Throws unless count lies between low and high, both ends included. The sections call it before
// they write a count and loop up to it, so a count outside its limit stops the build before it is
// used as an index.
void CheckCount(int count, int low, int high, const std::string& name)
{
    if (count < low || count > high)
        throw ProjectFieldError(
            name, std::to_string(count) + " は " + std::to_string(low) + "～" + std::to_string(high) + " の範囲外です");
}

// Collects the lines; every value is formatted and checked against its field.
class LineWriter {
public:
    /// One value field, right-aligned in `width` columns.
    LineWriter& V(double value, std::string_view fmt, const std::string& name, int width = kFieldWidth)
    {
        // Infinity and NaN have no digits the file could hold, so they are refused before
        // formatting. Both checks stand ahead of the first append, so a refused value leaves the
        // pending line and the recorded names as they were.
        if (!std::isfinite(value)) throw ProjectValueError(name, "数値ではありません", value);
        const std::string text = VbFormat(value, fmt);
        // One column stays free so that a value cannot touch the field to its left: a width of 10
        // takes at most 9 characters, sign and decimal point included.
        if (static_cast<int>(text.size()) > width - 1)
            throw ProjectValueError(
                name, "値 " + text + " が欄の幅（" + std::to_string(width - 1) + "文字）を超えています", value);
        current_ += Format_Right(value, fmt, width);
        // The name goes to the list of the pending line, while values_ runs on across the lines
        // without a break; both follow the order of the V calls.
        currentFields_.push_back(name);
        values_.emplace_back(name, value);
        // The pattern is copied, so the record does not depend on the lifetime of the text behind
        // fmt.
        if (formats_) formats_->push_back({name, std::string(fmt), width});
        return *this;
    }

    /// Ends a value line; `comment` is the text after the 5 blanks.
    void End(std::string_view comment = {})
    {
        // Without a comment the gap is left out too, so the line ends at its last value.
        if (!comment.empty()) current_.append(kCommentGap).append(comment);
        Push();
    }

    /// Ends a value line with a comment that brings its own blanks.
    void EndRaw(std::string_view tail)
    {
        current_.append(tail);
        Push();
    }

    /// A "$" heading alone on its line.
    void Head(std::string_view heading)
    {
        current_.append(heading);
        Push();
    }

    /// "$杭"/"$桁" followed by n right-aligned in 3.
    void Block(std::string_view head, int n)
    {
        // The number is part of the heading and bypasses V, so it is not recorded as a field. 7
        // comes out as two blanks and the digit.
        current_.append(head).append(Format_Right(n, "#0", kHeadWidth));
        Push();
    }

    /// A text alone on its line. Line breaks become blanks so the text stays
    /// one line; a character CP932 cannot hold is refused.
    void Text(std::string text, const std::string& name)
    {
        // Break characters are replaced one for one, so a CR LF pair turns into two blanks. In
        // UTF-8 neither byte occurs inside a longer character, so going through the text by char
        // splits nothing.
        for (char& c : text)
            if (c == '\r' || c == '\n') c = ' ';
        try {
            // The converted text is dropped: the call serves as a test, and the line still
            // receives the UTF-8 text. A failure is thrown again under the field's name so that
            // the message tells which text to correct.
            Utf8ToCp932(text);
        } catch (const std::exception& e) {
            throw ProjectFieldError(name, e.what());
        }
        // The assignment replaces a pending line instead of adding to it, so a value line before
        // it must already be closed with End or EndRaw. The name serves the error message and is
        // not recorded as a field.
        current_ = std::move(text);
        Push();
    }

    void Raw(std::string line)
    {
        // Takes the line as it stands, without a break or character check, and likewise replaces a
        // pending one.
        current_ = std::move(line);
        Push();
    }

    // The Take methods move their list out of the writer, so a list can be taken once, after the
    // last section has closed its line.
    std::vector<std::string> Take() { return std::move(lines_); }
    std::vector<std::vector<std::string>> TakeFields() { return std::move(fields_); }
    std::vector<std::pair<std::string, double>> TakeValues() { return std::move(values_); }
    /// Records each field's name and pattern into `formats` as it is written.
    void RecordFormats(std::vector<WrittenFormat>* formats) { formats_ = formats; }

private:
    // Closes a line by storing its text together with its list of names, so index n means the same
    // line in lines_ and fields_. Headings and texts store an empty list to keep the two in step.
    void Push()
    {
        lines_.push_back(std::move(current_));
        // A moved-from string holds an unspecified value, so clear() is needed for the next line
        // to begin empty; the same goes for the name list below.
        current_.clear();
        fields_.push_back(std::move(currentFields_));
        currentFields_.clear();
    }

    std::vector<std::string> lines_;
    std::string current_;
    std::vector<std::vector<std::string>> fields_;  // the model fields of each line
    std::vector<std::string> currentFields_;
    std::vector<std::pair<std::string, double>> values_;  // every value field as the model holds it
    // Not owned, and null unless formats are asked for. The vector must outlive the last V call.
    std::vector<WrittenFormat>* formats_ = nullptr;
};

// --- Catalogue look-ups --------------------------------------------------

bool SameAtThreeDecimals(double a, double b) { return std::llround(a * 1000.0) == std::llround(b * 1000.0); }

// The catalogue rows of a pile's two wall thicknesses; false when the
// catalogue holds no entry of its diameter or no row of either thickness.
bool FindCatalogueRows(const KuiDimRecord& dim, int& entry, int& row0, int& row1)
{
    const std::array<KuiCatEntry, kKuiCatalogSlots>& KuiCatalog = Catalogues().KuiCatalog();
    // KuiCatLast is used as the index of the last entry, not as a count, so the loop includes it.
    // The cap keeps it within the array, and a negative value means no pass.
    const int last = std::min<int>(Catalogues().KuiCatLast(), static_cast<int>(std::size(KuiCatalog)) - 1);
    for (int c = 0; c <= last; ++c) {
        const KuiCatEntry& e = KuiCatalog[c];
        // Comparing at three decimals absorbs small differences: 0.8 and 0.80004 both scale to 800
        // and match, whereas 0.0124 and 0.0126 give 12 and 13 and do not.
        if (!SameAtThreeDecimals(e.Diameter, dim.Diameter)) continue;
        const int rows = std::min<int>(e.RowCount, static_cast<int>(e.Thick.size()));
        // The first entry of matching diameter decides; later ones of the same diameter are not
        // tried. -1 marks a thickness that has not been found yet.
        row0 = row1 = -1;
        for (int r = 0; r < rows; ++r) {
            // The test for a negative row keeps the first match when a thickness is listed twice.
            // With rows 9, 12 and 14 and a pile of 12 above and 9 below the joint, row0 is 1 and
            // row1 is 0.
            if (row0 < 0 && SameAtThreeDecimals(e.Thick[r], dim.Thick[0])) row0 = r;
            if (row1 < 0 && SameAtThreeDecimals(e.Thick[r], dim.Thick[1])) row1 = r;
        }
        entry = c;
        // Both rows are required, because the caller writes two section lines; one match alone
        // counts as not found.
        return row0 >= 0 && row1 >= 0;
    }
    // No diameter matched here, and entry, row0 and row1 keep the caller's values.
    return false;
}

// Four section values of catalogue row r, each "#0.0".
void WriteCatalogueRow(LineWriter& w, const KuiCatEntry& e, int r, int entry)
{
    for (int p = 0; p < 4; ++p) {
        const auto& values = e.Prop.at(p);
        // A property list too short for row r yields 0.0, so the line still has its four values.
        w.V(r < static_cast<int>(values.size()) ? values[r] : 0.0, "#0.0", fn::Named(fn::kKuiCatalogProp, {entry, p}));
    }
    w.End();
}

// --- Sections ----------------------------------------------------------------

void WriteHeader(LineWriter& w, Project& p, float dataVersion)
{
    // The version line comes first and bypasses V, so it is absent from the recorded names and
    // values.
    w.Raw(DataVersionLine(dataVersion));
    w.Text(p.JobName, "JobName");
    w.V(Code(p.PierType), "0", fn::kPierType).End("$桟橋の種類     0:ＰＣ横桟橋     1:ＲＣ横桟橋");
    w.V(p.BatterPileFlag, "0", fn::kBatterPileFlag).End("$桟橋の形状     0:直杭式横桟橋     1:斜杭式横桟橋");
    w.V(p.CalMethod, "0", fn::kCalMethod).End("$計算方法     0:フレーム計算     1:伝達マトリックス+フレーム計算");
    w.V(p.DesignMethod, "0", fn::kDesignMethod).End("$設計方法     0:許容応力度法     1:限界状態設計法");
    w.V(Code(p.CalDirection), "0", fn::kCalDirection).End("$計算方向     0:法線直角方向     1:法線平行方向");
    w.V(p.ConcreteFck, "#0.0", fn::kConcreteFck)
        .V(p.MpFactor, "#0.00", fn::kMpFactor)
        .V(p.AllowDuctility, "#0.00", fn::kAllowDuctility)
        .V(p.ThetaMethod, "0", fn::kThetaMethod)
        .End("$上部工コンクリートの設計基準強度（N/mm2） , 全塑性モーメントの補正係数 , 許容塑性率 , θの算定方法");
    // This value and the three tolerances share one line: End comes after the loop, so the calls
    // keep adding to the pending line.
    w.V(p.ConcreteE, "#0.000", fn::kConcreteE);
    for (int i = 0; i < 3; ++i) w.V(p.ConvTol[i], "#0.00", fn::Named(fn::kConvTol, {i}));
    w.End("$上部工コンクリートのヤング係数（kN/mm2）及び各収束誤差");
    w.V(p.MaterialFactor, "0.00", fn::kMaterialFactor)
        .V(p.IterLimit, "#0", fn::kIterLimit)
        .V(p.DivPitch, "#0.0", fn::kDivPitch)
        .EndRaw("                $材料係数,収束打切り回数,分割ピッチ");
    // Eight lines of two values, so the elements with the same index in the two coefficient rows
    // stay side by side.
    for (int i = 0; i < 8; ++i)
        w.V(p.CoefRowA[i], "0.00", fn::Named(fn::kCoefRowA, {i}))
            .V(p.CoefRowB[i], "0.00", fn::Named(fn::kCoefRowB, {i}))
            .End();
    for (int i = 0; i < 4; ++i) w.V(p.StructFactor[i], "0.00", fn::Named(fn::kStructFactor, {i}));
    w.End("$構造物係数");
    // Four lines of three values. The third name is picked from an array because the four KhParam
    // elements have separate name constants instead of one indexed name.
    for (int r = 0; r < 4; ++r)
        w.V(p.KhRowFlag[r], "0", fn::Named(fn::kKhRowFlag, {r}))
            .V(p.KhRowValue[r], "0.00", fn::Named(fn::kKhRowValue, {r}))
            .V(p.KhParam[r], "#0.000", std::array{fn::kKhParam0, fn::kKhParam1, fn::kKhParam2, fn::kKhParam3}[r])
            .End();

    w.Head("$検討条件");
    for (int i = 0; i < 6; ++i) w.V(p.CaseFlag[i], "0", fn::Named(fn::kCaseFlag, {i})).End();
    // Receives the project alone, so it adds no line to the file.
    Derive_CaseIndex(p);
}

// Writes spacings 1 to count + 1 and refills saved with the same values. For 3 pile rows that is 4
// lines, and for 0 rows a single line from element 1; element 0 is not written. spans and saved
// must be different vectors, because saved is zeroed before spans is read.
void WriteSpacings(LineWriter& w, const std::vector<double>& spans, std::vector<double>& saved, int count,
                   const char* name)
{
    // The highest index read is count + 1, so count + 2 elements are needed. The test comes before
    // saved is touched, so a short list leaves the earlier saved spacings in place.
    if (static_cast<int>(spans.size()) < count + 2)
        throw ProjectFieldError(name, "要素数が杭の列数 + 2 より少なくなっています");
    saved.assign(static_cast<std::size_t>(count) + 2, 0.0);
    for (int i = 1; i <= count + 1; ++i) {
        saved[i] = spans[i];
        w.V(spans[i], field_pattern::kSpacing, fn::Named(name, {i})).End();
    }
}

// Line c / e: chosen frame, its first row less one, its group flag, frame count.
void WriteExamPos(LineWriter& w, const std::vector<ExamPosEntry>& frames, int16_t chosen, int16_t frameCount,
                  const char* noName, const char* firstRowName, const char* groupName, const char* countName,
                  std::string_view comment)
{
    // A chosen frame outside the pier (one the user has not chosen again)
    // is kept as it is: every reader names it, and the run check refuses it.
    // Its row and group flag are those of the first frame.
    const int entry = chosen + 1;
    // The chosen number counts from 0 and the frames from 1, so 2 means frames[3] and needs a list
    // of at least 4 elements. A negative number counts as outside, like one past the end.
    const bool inPier = chosen >= 0 && entry < static_cast<int>(frames.size());
    // Falling back to the first frame needs frames[1] to exist, hence the two elements.
    if (!inPier && frames.size() < 2)
        throw ProjectFieldError(noName, std::to_string(chosen) + " に当たる検討位置がありません");
    const ExamPosEntry& e = frames[inPier ? entry : 1];
    // The first row is written less one, so 1 in the model becomes 0 in the file, on the same zero
    // base as the chosen number.
    w.V(chosen, "#0", noName)
        .V(e.FirstRow - 1, "#0", fn::Named(firstRowName, {entry}))
        .V(e.GroupFlag, "#0", fn::Named(groupName, {entry}))
        .V(frameCount, "#0", countName)
        .End(comment);
}

void WriteConditions(LineWriter& w, Project& p)
{
    w.Head("$桟橋諸元");
    w.V(p.DeckLength, field_pattern::kDeckExtent, fn::kDeckLength).End("$平面形状　延長");
    w.V(p.DeckWidth, field_pattern::kDeckExtent, fn::kDeckWidth).End("$平面形状　幅");
    w.V(p.DeckTopLevel, field_pattern::kLevel, fn::kDeckTopLevel).End("$上部工天端高");
    w.V(p.DeckBottomLevel, field_pattern::kLevel, fn::kDeckBottomLevel).End("$上部工下端高");
    w.V(p.SlabWidth, "##0.000", fn::kSlabWidth).End("$連接版　幅");
    w.V(p.SlabMode, "0", fn::kSlabMode).End("$連接版の考え方");
    w.V(p.SlabJoint[0], "#0", fn::Named(fn::kSlabJoint, {0})).End("$連接版の結合条件（海側）");
    w.V(p.SlabJoint[1], "#0", fn::Named(fn::kSlabJoint, {1})).End("$連接版の結合条件（陸側）");
    w.V(p.DesignDepth[0], "##0.000", fn::Named(fn::kDesignDepth, {0})).End("$設計水深　前面");
    w.V(p.DesignDepth[1], "##0.000", fn::Named(fn::kDesignDepth, {1})).End("$設計水深　背面");
    w.V(p.SlopePos[0], "##0.000", fn::kSlopePos0).End("$法勾配始点位置");
    w.V(p.SlopePos[1], "##0.000", fn::kSlopePos1).End("$法勾配終点位置");
    w.V(p.SeaLevel, "##0.000", fn::kSeaLevel).End("$海面高度");

    const int P = p.KuiCountPara();
    const int Q = p.KuiCountPerp();
    // Both counts are tested before they are written or used, because the table checks, the
    // spacings and the corrosion blocks below depend on them.
    CheckCount(P, 0, kMaxKuiRows, fn::kKuiCountPara);
    CheckCount(Q, 0, kMaxKuiRows, fn::kKuiCountPerp);
    w.V(P, "0", fn::kKuiCountPara).End("$法線平行方向の杭の列数");
    w.V(Q, "0", fn::kKuiCountPerp).End("$法線直角方向の杭の列数");
    // Piles are indexed from 1, so P = 4 and Q = 3 need 5 rows of 4 elements. The pile, driving
    // and soil sections index the table by the same counts without testing it again, so this
    // function has to run before them. Row 0 is read too, for the corrosion settings, and this
    // test makes sure it exists even when P is 0.
    if (static_cast<int>(p.KuiTable.size()) < P + 1)
        throw ProjectFieldError("KuiTable", "行数が杭の列数より少なくなっています");
    for (const auto& row : p.KuiTable)
        if (static_cast<int>(row.size()) < Q + 1)
            throw ProjectFieldError("KuiTable", "列数が杭の列数より少なくなっています");

    w.Head("$法線平行方向の杭間隔");
    WriteSpacings(w, p.KuiSpanPara, p.KuiSpanParaSaved, P, fn::kKuiSpanPara);
    w.Head("$法線直角方向の杭間隔");
    WriteSpacings(w, p.KuiSpanPerp, p.KuiSpanPerpSaved, Q, fn::kKuiSpanPerp);

    w.V(p.BeamDir, "0", fn::kBeamDir).End("$受梁の設置位置");
    w.V(p.RoundMethod, "#0", fn::kRoundMethod)
        .V(p.LoadWidthMode, "0", fn::kLoadWidthMode)
        .V(p.LoadWidth, "#0.000", fn::kLoadWidth)
        .End("$桁丸めの方法　　　計算載荷幅の設定");
    // The indexes are crossed: this direction takes its frame count from ExamPosCount[1] but its
    // caption from number 0, and the other direction takes count 0 and caption 1.
    WriteExamPos(w,
                 p.ExamPosPara,
                 p.ExamPosParaNo,
                 p.ExamPosCount[1],
                 fn::kExamPosParaNo,
                 fn::kExamPosParaFirstRow,
                 fn::kExamPosParaGroupFlag,
                 fn::kExamPosCount1,
                 "$法線平行方向の検討位置");
    w.Text(FrameCaptionWritten(p, 0), "ExamPosParaRows");
    WriteExamPos(w,
                 p.ExamPosPerp,
                 p.ExamPosPerpNo,
                 p.ExamPosCount[0],
                 fn::kExamPosPerpNo,
                 fn::kExamPosPerpFirstRow,
                 fn::kExamPosPerpGroupFlag,
                 fn::kExamPosCount0,
                 "$法線直角方向の検討位置");
    w.Text(FrameCaptionWritten(p, 1), "ExamPosPerpRows");
    w.V(p.CathodicRate, field_pattern::kCathodicRate, fn::kCathodicRate).End("$電気防食率");
    w.V(p.ServiceLife, field_pattern::kYears, fn::kServiceLife).End("$耐用年数");
    w.V(p.CathodicYears, field_pattern::kYears, fn::kCathodicYears).End("$電気防食有効年数");

    w.Head("$腐食");
    // The settings are taken from row 0 of the table, one block per column. With Q = 3 there are
    // three blocks, however many pile rows the project has.
    for (int j = 1; j <= Q; ++j) {
        const KuiFskRecord& f = p.KuiTable[0][j].KuiFsk;
        w.Block("$杭", j);
        CheckCount(f.FskCount, 0, kMaxFskCount, fn::Named(fn::kPileFskCount, {0, j}));
        w.V(f.FskCount, "#0", fn::Named(fn::kPileFskCount, {0, j})).End("$杭の腐食設定数");
        // Settings are numbered from 1, so a count of 0 leaves the block with its heading and
        // count line.
        for (int k = 1; k <= f.FskCount; ++k)
            w.V(f.FskUpper[k], field_pattern::kFskUpper, fn::Named(fn::kPileFskUpper, {0, j, k}))
                .V(f.FskRate[k], field_pattern::kFskRate, fn::Named(fn::kPileFskRate, {0, j, k}))
                .V(f.FskProtect[k], "0", fn::Named(fn::kPileFskProtect, {0, j, k}))
                .V(f.FskLimitMode[k], "0", fn::Named(fn::kPileFskLimitMode, {0, j, k}))
                .End();
    }

    w.V(p.CtoNDenom, "#0.00", fn::kCtoNDenom).End("$粘性土C→N値計算時に使用する式の分母の値");
    w.V(p.SeisMethod, "0", fn::kSeisMethod).End("$地震における係数の算定方法");
    // A given coefficient takes one line and the other rules take three, so a reader must go by
    // the SeisMethod value on the line before to know how many follow.
    if (p.SeisMethod == FileCode(cal_codes::SeisRule::GivenKh)) {
        w.V(p.DesignKh, "0.000", fn::kDesignKh).End("$設計震度");
    } else {
        w.V(p.RegionKh, "0.000", fn::kRegionKh).End("$地域別震度");
        w.V(p.GroundFactor, "0.000", fn::kGroundFactor).End("$地盤種別係数");
        w.V(p.ImportanceFactor, "0.000", fn::kImportanceFactor).End("$重要度係数");
    }
}

void WritePcDeck(LineWriter& w, Project& p)
{
    const JobukoBlock& J = p.Jobuko;
    w.Head("$受梁");
    for (int k = 0; k <= 6; ++k) w.V(J.BeamDim[k], field_pattern::kBeamDim, fn::Named(fn::kJobukoBeamDim, {k})).End();
    // Rows are read from 1 to BeamCount, so the count must stay below the size of the table: 5
    // rows allow 0 to 4.
    if (J.BeamCount < 0 || J.BeamCount >= static_cast<int>(J.BeamRows.size()))
        throw ProjectFieldError(fn::kJobukoBeamCount, std::to_string(J.BeamCount) + " に当たる受梁の行がありません");
    w.V(J.BeamCount, "#0", fn::kJobukoBeamCount)
        .V(J.BeamSectMode, "#0", fn::kJobukoBeamSectMode)
        .V(J.HoroJoint, "#0", fn::kJobukoHoroJoint)
        .End();
    for (int j = 1; j <= J.BeamCount; ++j)
        w.V(J.BeamRows[j].H, "#0.000", fn::Named(fn::kJobukoBeamRowsH, {j}))
            .V(J.BeamRows[j].Width, "#0.000", fn::Named(fn::kJobukoBeamRowsWidth, {j}))
            .End();
    // UnitWeights is spread over the section: slot 0 here, 1 and 2 among the girder lines, 3 and 4
    // after the curbs.
    w.V(J.UnitWeights[0], "#0.000", fn::kJobukoUnitWeights0).End("$受梁の単位体積重量");

    w.Head("$ホロー桁");
    const std::array<HoroSection, kHoroCatalogSlots>& HoroCatalog = Catalogues().HoroCatalog();
    // HoroCount is a count, so one is taken off to get the last index, in contrast to KuiCatLast.
    // With an empty catalogue last is -1 and no section number passes the test below.
    const int last = std::min<int>(Catalogues().HoroCount(), static_cast<int>(std::size(HoroCatalog))) - 1;
    if (p.HoroSectNo < 0 || p.HoroSectNo > last)
        throw ProjectFieldError(fn::kHoroSectNo,
                                std::to_string(p.HoroSectNo) + " に当たるホロー桁がカタログにありません");
    w.V(p.HoroSectNo, "#0", fn::kHoroSectNo).End("$ホロー桁の使用断面形状");
    // The dimensions and properties written below come from the catalogue as it is now loaded; the
    // project itself contributes the section number.
    const HoroSection& S = HoroCatalog[p.HoroSectNo];
    // The order of the slots is not ascending. It decides which dimension lands in which of the
    // ten columns, so sorting the list would change the file layout.
    for (int slot : {0, 4, 5, 7, 12, 14, 15, 17, 11, 16})
        w.V(S.HoroDim[slot], "#0", fn::Named(fn::kHoroCatalogHoroDim, {p.HoroSectNo, slot}));
    w.End();
    // Two lines of eight values: columns 0 to 3 have two decimals, 4 to 7 have one. Pattern and
    // field name switch at the same column, so a recorded name goes with the precision written.
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < 8; ++c)
            w.V(S.HoroProp[r][c],
                c < 4 ? "##0.00" : "##0.0",
                fn::Named(c < 4 ? fn::kHoroCatalogHoroPropHead : fn::kHoroCatalogHoroPropTail, {p.HoroSectNo, r, c}));
        w.End();
    }
    w.V(J.UnitWeights[1], "#0.000", fn::kJobukoUnitWeights1).End("$ホロー桁の単位体積重量");
    w.V(J.HoroE, "#0.000", fn::kJobukoHoroE).End("$ホロー桁の弾性係数");
    w.V(J.HoroPerGirder, "#0", fn::kJobukoHoroPerGirder).End("$ホロー桁　一桁当たりの桁数");
    // Same rule as for the beams: rows count from 1, so the number of spans must be less than the
    // number of rows.
    if (p.HoroSpanCount < 0 || p.HoroSpanCount >= static_cast<int>(p.HoroLen.size()))
        throw ProjectFieldError(fn::kHoroSpanCount, std::to_string(p.HoroSpanCount) + " に当たる桁の行がありません");
    w.V(p.HoroSpanCount, "#0", fn::kHoroSpanCount).End("$ホロー桁　桁数");
    // A span takes nine lines, the head and eight values, so 3 spans take 27.
    for (int j = 1; j <= p.HoroSpanCount; ++j) {
        const HoroLenRow& L = p.HoroLen[j];
        w.Block("$桁", j);
        // GL first under "$桟橋支間長", SL second under "$桁長".
        w.V(L.GL, "#0.00", fn::Named(fn::kHoroLenGL, {j})).End("$桟橋支間長");
        w.V(L.SL, "#0.00", fn::Named(fn::kHoroLenSL, {j})).End("$桁長");
        w.V(L.KS, "#0.00", fn::Named(fn::kHoroLenKS, {j})).End("$計算支間長");
        w.V(L.L1, "#0.00", fn::Named(fn::kHoroLenL1, {j})).End("$横行間隔長L1");
        w.V(L.L2, "#0.00", fn::Named(fn::kHoroLenL2, {j})).End("$横行間隔長L2");
        w.V(L.P1, "#0.00", fn::Named(fn::kHoroLenP1, {j})).End();
        w.V(L.P2, "#0.00", fn::Named(fn::kHoroLenP2, {j})).End();
        w.V(L.P3, "#0.00", fn::Named(fn::kHoroLenP3, {j})).End();
    }
    w.V(J.UnitWeights[2], "#0.000", fn::kJobukoUnitWeights2).End("$桁間コンクリートの単位体積重量");
    w.V(J.FillConcE, "#0.000", fn::kJobukoFillConcE).End("$桁間コンクリートの弾性係数");

    w.Head("$地覆");
    w.V(J.CurbMode, "0", fn::kJobukoCurbMode).End();
    // s selects both the element of Curb and its heading: 0 is the sea side, 1 the land side.
    for (int s = 0; s < 2; ++s) {
        w.Head(s == 0 ? "$海側地覆" : "$岸側地覆");
        w.V(J.Curb[s].Width, "#0.000", fn::Named(fn::kJobukoCurbWidth, {s})).End();
        w.V(J.Curb[s].Pattern, "#0", fn::Named(fn::kJobukoCurbPattern, {s})).End();
    }
    w.V(J.CurbPaveThick, field_pattern::kPavement, fn::kJobukoCurbPaveThick).End("$舗装厚");
    w.V(J.UnitWeights[3], "#0.000", fn::kJobukoUnitWeights3).End("$地覆コンクリートの単位体積重量");
    w.V(J.UnitWeights[4], "#0.000", fn::kJobukoUnitWeights4).End("$舗装の単位体積重量");
}

void WriteRcDeck(LineWriter& w, const Project& p)
{
    const JobukoBlock& J = p.Jobuko;
    // Slots 1 and 2 hold the two directions; slot 0 is not written. A count of 0 leaves a
    // direction with its heading and count line.
    for (int d = 1; d <= 2; ++d) {
        const JijyuTable& T = J.Jijyu[d];
        w.Head(d == 1 ? "$ＲＣ床版自重（法線直角方向）" : "$ＲＣ床版自重（法線平行方向）");
        CheckCount(T.Count, 0, kMaxJijyuCount, fn::Named(fn::kJobukoJijyuCount, {d}));
        w.V(T.Count, "0", fn::Named(fn::kJobukoJijyuCount, {d})).End("$等分布荷重変化点");
        for (int k = 1; k <= T.Count; ++k)
            w.V(T.Upper[k], "##0.000", fn::Named(fn::kJobukoJijyuUpper, {d, k}))
                .V(T.Weight[k], "##0.000", fn::Named(fn::kJobukoJijyuWeight, {d, k}))
                .End();
    }
    w.V(J.Apron, field_pattern::kApron, fn::kJobukoApron).End("$エプロン");
    w.V(J.SlabThick, field_pattern::kSlabThick, fn::kJobukoSlabThick).End("$床板厚");
    w.V(J.PaveThick, "#0.000", fn::kJobukoPaveThick).End("$舗装厚");
}

void WriteConnectingSlab(LineWriter& w, const Project& p)
{
    // Follows either kind of deck, since WriteProject calls it outside the branch. The five values
    // have a line each, the last with one decimal instead of three.
    const auto& A = p.Jobuko.ApSlab;
    w.V(A[0], "#0.000", fn::kJobukoApSlab0).End("$連接版　厚さ");
    w.V(A[1], "#0.000", fn::kJobukoApSlab1).End("$連接版　自重");
    w.V(A[2], "#0.000", fn::kJobukoApSlab2).End("$連接版舗装厚");
    w.V(A[3], "#0.000", fn::kJobukoApSlab3).End("$連接版舗装　自重");
    w.V(A[4], "#0.0", fn::kJobukoApSlab4).End("$連接版　エプロン");
}

// The project is not const here because a pile's catalogue flag can be cleared on the way.
void WritePileDimensions(LineWriter& w, Project& p)
{
    w.Head("$杭寸法");
    w.V(p.KuiTipCond, "0", fn::kKuiTipCond)
        .V(p.KuiLengthMode, "0", fn::kKuiLengthMode)
        .End("$杭先端条件　　0:自由　1:ヒンジ　　　　　杭長の設定　　0:埋込長を考慮する　1:埋込長を考慮しない");
    w.V(p.KuiHeadCut, "0", fn::kKuiHeadCut).End("$杭頭部水平カット　　0:カットしない　1:カットする");
    w.V(p.BucklingMethod, "0", fn::kBucklingMethod)
        .V(p.StressCheckMethod, "0", fn::kStressCheckMethod)
        .End("$座屈長計算方法　　0:座屈長　1:座屈長＋1/β     応力照査方法");
    w.V(p.KuiTiltDir, "0", fn::kKuiTiltDir).End("$傾斜方向　　0:法線直角方向　1:法線方向");
    w.V(p.KuiSelfWeight, "0", fn::kKuiSelfWeight)
        .V(p.RigidZone, "0", fn::kRigidZone)
        .End("$杭自重の考慮　　0:考慮しない  1:考慮する     剛域の考慮　　0:考慮しない  1:考慮する");

    for (int i = 1; i <= p.KuiCountPara(); ++i) {
        for (int j = 1; j <= p.KuiCountPerp(); ++j) {
            KuiDimRecord& K = p.KuiTable[i][j].KuiDim;
            // The head carries the row number i, so the piles of one row share it: with 2 columns
            // the head of row 1 comes twice, and the position tells the column.
            w.Block("$杭", i);
            w.V(K.KuiType[0], "0", fn::Named(fn::kPileKuiType, {i, j, 0})).End("$杭種類（接合より上）");
            w.V(K.KuiType[1], "0", fn::Named(fn::kPileKuiType, {i, j, 1})).End("$杭種類（接合より下）");
            w.V(K.Length, field_pattern::kPileLength, fn::Named(fn::kPileLength, {i, j}))
                .V(K.NLModel, "0", fn::Named(fn::kPileNLModel, {i, j}))
                .End("$杭全長,鋼管杭の非線形モデル");
            w.V(K.EmbedLength, field_pattern::kPileLength, fn::Named(fn::kPileEmbedLength, {i, j}))
                .V(K.MpCorr, "#0.00", fn::Named(fn::kPileMpCorr, {i, j}))
                .End("$埋め込み長,全塑性モーメントの補正値");
            w.V(K.TiltAngle, field_pattern::kTiltAngle, fn::Named(fn::kPileTiltAngle, {i, j}))
                .V(K.YieldStress, "#0.00", fn::Named(fn::kPileYieldStress, {i, j}))
                .End("$傾斜角,降伏応力度");
            w.V(K.Diameter, field_pattern::kDiameter, fn::Named(fn::kPileDiameter, {i, j})).End("$杭径");
            // The thickness above the joint shares its line with the three moments, and the one
            // below shares the next with the three curvatures. End after each loop closes the
            // line.
            w.V(K.Thick[0], field_pattern::kThick, fn::Named(fn::kPileThick0, {i, j}));
            for (int m = 0; m < 3; ++m) w.V(K.Moment[m], "#0.00", fn::Named(fn::kPileMoment, {i, j, m}));
            w.End("$肉厚（接合より上）,各モーメント");
            w.V(K.Thick[1], field_pattern::kThick, fn::Named(fn::kPileThick1, {i, j}));
            for (int m = 0; m < 3; ++m) w.V(K.Curvature[m], "#0.00", fn::Named(fn::kPileCurvature, {i, j, m}));
            w.End("$肉厚（接合より下）,各曲率");
            w.V(K.EffThick[0], "##0.000", fn::Named(fn::kPileEffThick, {i, j, 0})).End("$押し抜き有効厚");
            w.V(K.EffThick[1], "##0.000", fn::Named(fn::kPileEffThick, {i, j, 1})).End("$引き抜き有効厚");
            w.V(K.SectChangePos, field_pattern::kPileLength, fn::Named(fn::kPileSectChangePos, {i, j}))
                .End("$断面変化位置");
            w.V(K.JointReduction, "##0.000", fn::Named(fn::kPileJointReduction, {i, j}))
                .End("$継手位置許容応力度低減率");
            w.V(K.RebarRatio[0], "#0.0000000", fn::Named(fn::kPileRebarRatio, {i, j, 0})).End("$押込み鉄筋比");
            w.V(K.RebarRatio[1], "#0.0000000", fn::Named(fn::kPileRebarRatio, {i, j, 1})).End("$引抜き鉄筋比");
            w.V(K.EdgeDist[0], "#0.000", fn::Named(fn::kPileEdgeDist, {i, j, 0}))
                .V(K.EdgeDist[1], "#0.000", fn::Named(fn::kPileEdgeDist, {i, j, 1}))
                .End("$法線平行方向有効縁端距離");
            w.V(K.EdgeDist[2], "#0.000", fn::Named(fn::kPileEdgeDist, {i, j, 2}))
                .V(K.EdgeDist[3], "#0.000", fn::Named(fn::kPileEdgeDist, {i, j, 3}))
                .End("$法線直角方向有効縁端距離");

            // A flag without a catalogue section to copy is cleared, in the
            // model and in the file, so the line count matches the flag.
            int entry = -1, row0 = -1, row1 = -1;
            // The search runs for a positive flag. If the flag is still positive afterwards,
            // entry, row0 and row1 are valid indexes, which the two row writes below rely on.
            if (K.CatalogFlag > 0 && !FindCatalogueRows(K, entry, row0, row1)) K.CatalogFlag = 0;
            w.V(K.CatalogFlag, "0", fn::Named(fn::kPileCatalogFlag, {i, j})).End();
            // With flag 0 the pile ends at its flag line; a positive flag adds three more, the
            // heading and one section row per thickness.
            if (K.CatalogFlag > 0) {
                w.Head("$杭諸元 - カタログ値");
                WriteCatalogueRow(w, Catalogues().KuiCatalog()[entry], row0, entry);
                WriteCatalogueRow(w, Catalogues().KuiCatalog()[entry], row1, entry);
            }
        }
    }
}

void WriteDriving(LineWriter& w, const Project& p)
{
    w.Head("$杭打設");
    w.V(p.KuiWeightMode[0], "0", fn::Named(fn::kKuiWeightMode, {0}))
        .End("$押し込み支持力計算で使用する杭重量の指定　　0:腐食前を使用　1:腐食後を使用");
    w.V(p.KuiWeightMode[1], "0", fn::Named(fn::kKuiWeightMode, {1}))
        .End("$引き抜き支持力計算で使用する杭重量の指定　　0:腐食前を使用　1:腐食後を使用");
    w.V(p.DrivingMethod, "0", fn::kDrivingMethod).End("$杭打設方法　　0:打込鋼管　1:中堀鋼管　2:埋め込み杭");
    w.V(p.NakaboriCode, "0", fn::kNakaboriCode)
        .End("$中堀鋼管での計算方法　　0:平成8年道路橋示方書　1:平成14年道路橋示方書");
    w.V(p.NakaboriMethod, "0", fn::kNakaboriMethod).End("$中堀鋼管における施工方法");

    for (int i = 1; i <= p.KuiCountPara(); ++i) {
        for (int j = 1; j <= p.KuiCountPerp(); ++j) {
            const KuiDrivingRecord& K = p.KuiTable[i][j].KuiDriving;
            w.Block("$杭", i);
            // The method decides how many lines follow the head: three for 0, five for 1, two for
            // 2. It is one setting for the project, so the blocks are alike and a reader takes
            // their length from the DrivingMethod line above.
            switch (p.DrivingMethod) {
            case 0:
                w.V(K.TipN, "##0.000", fn::Named(fn::kPileTipN, {i, j})).End("$杭先端位置でのＮ値");
                w.V(K.MeanN4D, "##0.000", fn::Named(fn::kPileMeanN4D, {i, j}))
                    .End("$杭先端から上方へ杭径の４倍の範囲内の平均Ｎ値");
                w.V(K.PlugRatio, "0.000", fn::Named(fn::kPilePlugRatio, {i, j})).End("$杭の閉塞率");
                break;
            case 1:
                w.V(K.EmbedRatio, "##0.000", fn::Named(fn::kPileEmbedRatio, {i, j})).End("$支持層の換算根入れ／杭径");
                w.V(K.TipNBlow, "##0.000", fn::Named(fn::kPileTipNBlow, {i, j})).End("$先端抵抗Ｎ値－最終打撃方式");
                w.V(K.TipNMilkSand, "##0.000", fn::Named(fn::kPileTipNMilkSand, {i, j}))
                    .End("$先端抵抗Ｎ値－セメントミルク噴出攪拌方式（先端砂層）");
                w.V(K.TipNMilkGravel, "##0.000", fn::Named(fn::kPileTipNMilkGravel, {i, j}))
                    .End("$先端抵抗Ｎ値－セメントミルク噴出攪拌方式（先端砂礫層）");
                w.V(K.TipQu, "##0.000", fn::Named(fn::kPileTipQu, {i, j}))
                    .End("$一軸圧縮強度－コンクリート打設方式（硬質粘性土層）");
                break;
            case 2:
                w.V(K.PlugEffect, "##0.000", fn::Named(fn::kPilePlugEffect, {i, j})).End("&開端杭の閉塞効力");
                w.V(K.TipNEmbed, "##0.000", fn::Named(fn::kPileTipNEmbed, {i, j})).End("&先端抵抗Ｎ値");
                break;
            default: break;  // no line after the head
            }
        }
    }
}

void WriteSoil(LineWriter& w, const Project& p)
{
    const DosoFactorsRecord& F = p.DosoFactors;
    w.Head("$土質条件");
    // Project fields and the factors in F share these three lines, so the calls alternate between
    // p and F; their order is the column order.
    w.V(p.NegFriction, "0", fn::kNegFriction)
        .V(F.KhCorr, "#0.00", fn::kDosoFactorsKhCorr)
        .V(F.PassiveFormula, "0", fn::kDosoFactorsPassiveFormula)
        .V(F.WallFrictionRule, "0", fn::kDosoFactorsWallFrictionRule)
        .End("$負の周面摩擦の検討　0:検討せず　1:検討する , 水平地盤反力係数の補正係数");
    w.V(p.KhAlpha[0], "0", fn::Named(fn::kKhAlpha, {0}))
        .V(F.LimitCorrSand, "#0.00", fn::kDosoFactorsLimitCorrSand)
        .End("$地盤反力係数の推定に用いる係数α( N値→Kh値) , 地盤反力度の上限値の補正係数（砂質土）");
    w.V(p.KhAlpha[1], "0", fn::Named(fn::kKhAlpha, {1}))
        .V(F.LimitCorrClay, "#0.00", fn::kDosoFactorsLimitCorrClay)
        .End("$地盤反力係数の推定に用いる係数α(E0値→Kh値) , 地盤反力度の上限値の補正係数（粘性土）");

    for (int i = 1; i <= p.KuiCountPara(); ++i) {
        for (int j = 1; j <= p.KuiCountPerp(); ++j) {
            const KuiDosoRecord& K = p.KuiTable[i][j].KuiDoso;
            // The two pile sections before this one put i in the head. Here the numbers 1 to the
            // column count start again for each row, so the row follows from the position.
            w.Head("$杭" + std::to_string(j));  // column number, unpadded
            CheckCount(K.DosoCount, 0, kMaxDosoCount, fn::Named(fn::kPileDosoCount, {i, j}));
            w.V(K.DosoCount, "#0", fn::Named(fn::kPileDosoCount, {i, j})).End("$土層数");
            w.V(K.SkinFriction, "0", fn::Named(fn::kPileSkinFriction, {i, j}))
                .End("$周面摩擦の検討の判定定数　0:検討せず　1:検討する");
            // A layer takes nine lines, so a pile with 2 layers takes 21: heading, count, skin
            // friction flag and 18 more. A pile without layers keeps the first three.
            for (int k = 1; k <= K.DosoCount; ++k) {
                w.V(K.DosoTop[k], field_pattern::kLevel, fn::Named(fn::kPileDosoTop, {i, j, k})).End("$層上限の標高");
                w.V(K.Cohesion[k], field_pattern::kCohesion, fn::Named(fn::kPileCohesion, {i, j, k}))
                    .V(K.UnitWeight[k], field_pattern::kSoilUnitWeight, fn::Named(fn::kPileUnitWeight, {i, j, k}))
                    .End("$粘着力（切片）, 単位体積重量");
                w.V(K.CohesionGrad[k], "##0.000", fn::Named(fn::kPileCohesionGrad, {i, j, k}))
                    .V(K.Phi[k], "#0.0", fn::Named(fn::kPilePhi, {i, j, k}))
                    .End("$粘着力勾配 , 内部摩擦角");
                w.V(K.CohesionBase[k], "##0.000", fn::Named(fn::kPileCohesionBase, {i, j, k}))
                    .V(K.WallFriction[k], "#0.0", fn::Named(fn::kPileWallFriction, {i, j, k}))
                    .End("$粘着力基準高 , 壁面摩擦角");
                w.V(K.BearingLayer[k], "##0.000", fn::Named(fn::kPileBearingLayer, {i, j, k}))
                    .End("$支持地盤の有無　　0:支持地盤でない　1:支持地盤である  2:負の周面摩擦の検討で使用しない");
                w.V(K.KhMethod[k], "0", fn::Named(fn::kPileKhMethod, {i, j, k}))
                    .End("$Kh値の計算方法　1:直接入力　2:Kh=1500･N　3:N値→Kh値(横山の図)　4:N値→Kh値(道路橋示方書)　5:"
                         "E0値→Kh値(道路橋示方書)　6:粘性土qu→N値→Kh値");
                w.V(K.NValue[k], field_pattern::kNValue, fn::Named(fn::kPileNValue, {i, j, k})).End("$Ｎ値");
                // Kh and E0 pass their own width. V checks and aligns by that same width, so these
                // two lines do not follow the column grid of the other layer lines.
                w.V(K.Kh[k], field_pattern::kKh, fn::Named(fn::kPileKh, {i, j, k}), kWideFieldWidth)
                    .End("$地盤反力係数");
                w.V(K.E0[k], field_pattern::kE0, fn::Named(fn::kPileE0, {i, j, k}), kWideFieldWidth).End("$変形係数");
            }
        }
    }
}

// Writes six lines for direction d, 0 perpendicular and 1 parallel to the quay line: state,
// position and force of the crane, then the same three for the crane with earthquake.
void WriteCraneLines(LineWriter& w, const GaibuBlock& G, int d)
{
    w.V(G.CraneState[d], "0", fn::Named(fn::kGaibuCraneState, {d})).End("$クレーンの状態");
    w.V(G.CranePosMode[d], "0", fn::Named(fn::kGaibuCranePosMode, {d}))
        .V(G.CranePos[d], "##0.000", fn::Named(fn::kGaibuCranePos, {d}))
        .End("$クレーン水平荷重作用位置");
    w.V(G.CraneH[d], "##0.000", fn::Named(fn::kGaibuCraneH, {d})).End("$クレーン水平荷重");
    w.V(G.CraneEqState[d], "0", fn::Named(fn::kGaibuCraneEqState, {d})).End("$クレーン＋地震時の状態");
    w.V(G.CraneEqPosMode[d], "0", fn::Named(fn::kGaibuCraneEqPosMode, {d}))
        .V(G.CraneEqPos[d], "##0.000", fn::Named(fn::kGaibuCraneEqPos, {d}))
        .End("$クレーン水平荷重作用位置");
    w.V(G.CraneEqH[d], "##0.000", fn::Named(fn::kGaibuCraneEqH, {d})).End("$クレーン水平荷重");
}

void WriteLoadCase(LineWriter& w, const GaibuBlock& G, int c)
{
    // Indexed by case number: 0 to 5 are perpendicular to the quay line, 6 to 9 parallel to it,
    // without a towing or berthing case. The texts of 6 to 9 repeat those of 0 to 3, so a heading
    // alone does not tell the direction.
    static const char* const kHeads[kLoadCaseCount] = {"$常時",
                                                       "$常時＋地震時",
                                                       "$クレーン作業時",
                                                       "$クレーン作業時＋地震時",
                                                       "$牽引時",
                                                       "$接岸時",
                                                       "$常時",
                                                       "$常時＋地震時",
                                                       "$クレーン作業時",
                                                       "$クレーン作業時＋地震時"};
    w.Head(kHeads[c]);
    w.V(G.Surcharge[c], "##0.000", fn::Named(fn::kGaibuSurcharge, {c}))
        .V(G.MomentFlag[c], "0", fn::Named(fn::kGaibuMomentFlag, {c}))
        .V(G.MomentHeight[c], "##0.000", fn::Named(fn::kGaibuMomentHeight, {c}))
        .End("$上載荷重(kN)");
    w.V(G.UpliftFlag[c], "0", fn::Named(fn::kGaibuUpliftFlag, {c})).End("$揚圧力の考慮    0:しない        1:する");
    w.Head("$集中荷重");
    // The loads are read from index 1 up to this count, so it is tested first. With 0 loads the
    // count line ends the case.
    CheckCount(G.LoadCount[c], 0, kMaxLoadCount, fn::Named(fn::kGaibuLoadCount, {c}));
    w.V(G.LoadCount[c], "#0", fn::Named(fn::kGaibuLoadCount, {c})).End();
    const ConcLoad& L = G.Loads[c];
    // A load is one line of six values: position, three load components and two crane fields.
    for (int k = 1; k <= G.LoadCount[c]; ++k)
        w.V(L.X[k], "##0.000", fn::Named(fn::kGaibuLoadsX, {c, k}))
            .V(L.V[k], "##0.000", fn::Named(fn::kGaibuLoadsV, {c, k}))
            .V(L.H[k], "##0.000", fn::Named(fn::kGaibuLoadsH, {c, k}))
            .V(L.M[k], "##0.000", fn::Named(fn::kGaibuLoadsM, {c, k}))
            .V(L.CraneFlag[k], "0", fn::Named(fn::kGaibuLoadsCraneFlag, {c, k}))
            .V(L.CraneState[k], "0", fn::Named(fn::kGaibuLoadsCraneState, {c, k}))
            .End();
}

void WriteExternalForces(LineWriter& w, Project& p)
{
    const GaibuBlock& G = p.Gaibu;
    w.Head("$他外力");
    // Comes before the case number is written, so the file gets the number as it stands after this
    // call. G refers into p, so a change made to that block would show in the lines below as well.
    Adjust_GaibuCaseNo(p);
    w.V(p.GaibuCaseNo, "0", fn::kGaibuCaseNo).End();
    w.V(G.SeaUnitWeight, "#0.00", fn::kGaibuSeaUnitWeight).End("$海水の単位体積重量");
    w.V(G.WaveHeight, "#0.00", fn::kGaibuWaveHeight).V(G.WaveFormula, "0", fn::kGaibuWaveFormula).End("$入射波高");

    w.Head("$法線直角方向");
    w.V(G.Traction, "##0.000", fn::kGaibuTraction).End("$牽引力");
    w.V(G.BerthForce, "##0.000", fn::kGaibuBerthForce)
        .V(G.BerthMode, "0", fn::kGaibuBerthMode)
        .End("$接岸力及び接岸時の考え方");
    WriteCraneLines(w, G, 0);
    for (int c = 0; c <= 5; ++c) WriteLoadCase(w, G, c);

    w.Head("$法線平行方向");
    WriteCraneLines(w, G, 1);
    // Case numbers run on across the directions, so the second block begins at 6 and the two loops
    // together cover the ten headings.
    for (int c = 6; c <= 9; ++c) WriteLoadCase(w, G, c);
}

// Three lines per row: the rigid lengths, the member lengths and three attributes. With 4 rows
// that is 1 + 12 = 13 lines. d selects the table, and its rows count from 1.
void WriteMemberRows(LineWriter& w, const BlockModelRecord& B, int d)
{
    CheckCount(B.Count[d], 0, kMaxBlockRows, fn::Named(fn::kBlockCount, {d}));
    w.V(B.Count[d], "#0", fn::Named(fn::kBlockCount, {d})).End();
    for (int k = 1; k <= B.Count[d]; ++k) {
        w.V(B.RigidLen[d][k][0], "#0.00", fn::Named(fn::kBlockRigidLen, {d, k, 0}))
            .V(B.RigidLen[d][k][1], "#0.00", fn::Named(fn::kBlockRigidLen, {d, k, 1}))
            .End();
        w.V(B.MemberLen[d][k][0], "#0.00", fn::Named(fn::kBlockMemberLen, {d, k, 0}))
            .V(B.MemberLen[d][k][1], "#0.00", fn::Named(fn::kBlockMemberLen, {d, k, 1}))
            .End();
        for (int a = 0; a < 3; ++a) w.V(B.MemberAttr[d][k][a], "#0", fn::Named(fn::kBlockMemberAttr, {d, k, a}));
        w.End();
    }
}

// Writes curve m as three lines, with M and phi of the same point side by side.
void WriteMphi(LineWriter& w, const BlockModelRecord& B, int m)
{
    for (int q = 0; q < 3; ++q)
        w.V(B.MphiM[m][q], "#0.000", fn::Named(fn::kBlockMphiM, {m, q}))
            .V(B.MphiPhi[m][q], "#0.000", fn::Named(fn::kBlockMphiPhi, {m, q}))
            .End();
}

void WritePlasticity(LineWriter& w, const Project& p)
{
    const BlockModelRecord& B = p.Jobuko.BlockModel;
    w.Head("$上部工　塑性");
    // An RC deck uses slot 0 alone, for its member rows and for its curve, and ends here. The
    // slots from 1 upward serve the other branch.
    if (p.PierType == PierKind::Rc) {
        WriteMemberRows(w, B, 0);
        WriteMphi(w, B, 0);
        return;
    }
    // Members use slot d, curves use d and d + 3, so the curves leave in the order 1, 4, 2, 5 and
    // then 3 after the loop. A reader has to fill the slots in this order, not in ascending order.
    for (int d = 1; d <= 2; ++d) {
        WriteMemberRows(w, B, d);
        WriteMphi(w, B, d);
        WriteMphi(w, B, d + 3);
    }
    WriteMphi(w, B, 3);
    // This limit also bounds the curve slot 6 + v used in the loop below.
    CheckCount(B.VertWidthCount, 0, kMaxVertWidths, fn::kBlockVertWidthCount);
    w.V(B.VertWidthCount, "#0", fn::kBlockVertWidthCount)
        .V(B.BeamAttr[0], "0", "Jobuko.BlockModel.BeamAttr(0)")
        .V(B.BeamAttr[1], "0", "Jobuko.BlockModel.BeamAttr(1)")
        .End();
    // Widths count from 0, unlike the member rows. Width v goes with curve 6 + v, so 2 widths use
    // slots 6 and 7, behind the fixed slots 1 to 5.
    for (int v = 0; v < B.VertWidthCount; ++v) {
        w.V(B.VertWidth[v], "#0.000", fn::Named(fn::kBlockVertWidth, {v})).End();
        WriteMphi(w, B, 6 + v);
    }
}

// The order of the calls is the file layout, and WriteConditions must precede the pile sections
// because it checks the table they index. An exception from a section leaves no partial list,
// though the project may already have been changed by then.
LineWriter WriteProject(Project& p, float dataVersion, std::vector<WrittenFormat>* formats = nullptr)
{
    LineWriter w;
    // Set before the first section, because V records a pattern at the moment it writes the value.
    w.RecordFormats(formats);
    WriteHeader(w, p, dataVersion);
    WriteConditions(w, p);
    if (p.PierType == PierKind::Pc) {
        WritePcDeck(w, p);
    } else {
        // Comes before WriteRcDeck, which receives the project as const and writes SlabThick as it
        // finds it.
        Derive_SlabThick(p);
        WriteRcDeck(w, p);
    }
    WriteConnectingSlab(w, p);
    WritePileDimensions(w, p);
    WriteDriving(w, p);
    WriteSoil(w, p);
    WriteExternalForces(w, p);
    WritePlasticity(w, p);
    return w;
}

}  // namespace

// Like the other three Build functions, this runs the complete write and keeps one of its results.
// It can therefore throw ProjectFieldError, and it leaves the same changes in p as a save would.
std::vector<std::string> Build_ProjectFileLines(Project& p, float dataVersion)
{
    return WriteProject(p, dataVersion).Take();
}

// Has one list per line, so entry n names the fields of line n that Build_ProjectFileLines gives
// for the same project. Headings and plain texts have an empty list.
std::vector<std::vector<std::string>> Build_ProjectFileFields(Project& p, float dataVersion)
{
    return WriteProject(p, dataVersion).TakeFields();
}

std::vector<std::pair<std::string, double>> Build_ProjectFileValues(Project& p, float dataVersion)
{
    return WriteProject(p, dataVersion).TakeValues();
}

std::vector<WrittenFormat> Build_ProjectFileFormats(Project& p, float dataVersion)
{
    // This vector outlives the writer that points to it. The returned writer is dropped, because
    // the patterns have been recorded by then.
    std::vector<WrittenFormat> formats;
    WriteProject(p, dataVersion, &formats);
    return formats;
}

// Flag 0 is the save made by the user, which also moves the program state on to the new path;
// other values write the file and leave that state alone. A failure is shown in a message box and
// returned as false.
bool Write_ProjectFile(const std::string& path, int16_t flag, Project& prj)
{
    // The error is kept as text until the inner block ends, so the BusyCursor object is gone
    // before the message box waits for the user.
    std::string failure;
    {
        BusyCursor busy;
        // The complete list is built before the path is opened, so a refused field leaves an
        // existing file as it was.
        try {
            // A project the user saves may be a link to where the projects are
            // kept; the calculation file of the program folder never is.
            const std::vector<std::string> lines = Build_ProjectFileLines(prj, App.DataVersion);
            if (flag == 0)
                WriteDocumentLines(path, lines);
            else
                WriteTextLines(path, lines);
        } catch (const ProjectFieldError& e) {
            // This error names a field and a problem but no file, so the path is put in front. Its
            // handler must stand before the one for std::exception, which would otherwise catch
            // it.
            failure = path + ": 書き込みを中止しました（" + std::string(e.what()) + "）";
        } catch (const std::exception& e) {
            failure = e.what();
        }
    }
    // Runs after a failed write as well as a successful one, and after the build, so it receives
    // prj with the changes made there.
    Save_Snapshot(prj);
    if (!failure.empty()) {
        Ui().MessageBox(failure, App.AppTitle, MsgButtons::Ok, MsgIcon::Exclamation);
        return false;
    }
    // A write with another flag ends here and leaves the data path, the caption and the modified
    // mark untouched.
    if (flag != 0) return true;

    // The path is split first because the caption below is made from App.DataFileName.
    Split_FilePath(path, App.DataDir, App.DataFileName);
    Set_Caption(ProjectCaption(App.DataFileName));
    // Reached after a successful save with flag 0, so a failed save keeps the project marked as
    // modified if it was.
    App.ModifiedSinceSave = 0;
    return true;
}
