// Reader of the frame-model file: blocks headed by a two-value line
// "code,count", each block once, bodies of exactly count rows (two
// lines per member and per chain), each line with exactly the fields the
// generator writes there, rows of sections, soil layers and nodes ending in
// their own 0-based index, 0-based row indices into the blocks, "9999,0" as
// the last line.
#include "engine/read_frame.h"

#include "common/cal_codes.h"
#include "common/frame_blocks.h"
#include "common/frame_formats.h"
#include "common/load_steps.h"
#include "common/printed_fields.h"
#include "common/printf_text.h"
#include "common/run_rules.h"
#include "engine/fatal_error.h"
#include "platform/files.h"
#include "platform/line_ends.h"
#include "platform/number_text.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace tornquil {

namespace {

// The main program writes the iteration limit as a 16-bit integer.
constexpr int kMaxIterations = 32767;

// The lines of each block as the generator prints them: integers where it
// prints "%d", decimals without an exponent where it prints "%.Nf". Frames
// written by hand (the models of the tests, a user's edit) give a decimal
// with as many places as they like.
using LineFormat = std::vector<PrintedField>;
LineFormat FrameLine(const char* format)
{
    LineFormat fields = CommaFormatFields(format);
    for (PrintedField& field : fields)
        if (field.Spelling == FieldSpelling::Fixed) field.Spelling = FieldSpelling::Decimal;
    return fields;
}
const LineFormat kRunLine = FrameLine(frame_format::kRunSettings);
const LineFormat kCheckLine = FrameLine(frame_format::kCheckSettings);
const LineFormat kSectionLine = FrameLine(frame_format::kSection);
const LineFormat kSoilLine = FrameLine(frame_format::kSoilLayer);
const LineFormat kNodeLine = FrameLine(frame_format::kNode);
const LineFormat kNodeWeightLine = FrameLine(frame_format::kCraneNodeWeight);
const LineFormat kMemberLine = FrameLine(frame_format::kMember);
const LineFormat kLoadLine = FrameLine(frame_format::kMemberLoads);
const LineFormat kPileChainLine = FrameLine(frame_format::kPileChain);
const LineFormat kDeckChainLine = FrameLine(frame_format::kDeckChain);
const LineFormat kSideBatterLine = FrameLine(frame_format::kSideBatter);
const PrintedField kChainMemberField = FrameLine(frame_format::kChainMember).front();
constexpr int kHeadFields = 2;  // code, count
const PrintedField kHeadField = CommaFormatFields("%d").front();


/// Value k of a line as a code of `range`; another is refused naming the line.
int RangeCode(const CLineRecord& v, int k, const CodeRange& range)
{
    const int code = v.IntValue(k);
    if (code < range.low || code > range.high) {
        throw FatalInputError(LineText(v.LineNo) + range.what + " " + std::to_string(code) + " は扱えません(" +
                              std::to_string(range.low) + "～" + std::to_string(range.high) + ")");
    }
    return code;
}

// The blocks of the file (the generator writes them in this order).
constexpr FrameBlock kBlocks[] = {FrameBlock::Gaibu,
                                  FrameBlock::Zai,
                                  FrameBlock::Doso,
                                  FrameBlock::Stten,
                                  FrameBlock::CraneNodeWeight,
                                  FrameBlock::Buzai,
                                  FrameBlock::Pile,
                                  FrameBlock::SideBatter,
                                  FrameBlock::End};

// Bytes of a line or a field quoted in a message.
constexpr std::size_t kShownBytes = 60;

std::string Shown(std::string_view text)
{
    if (text.size() <= kShownBytes) return NumberTextShown(text);
    return NumberTextShown(text.substr(0, kShownBytes)) + "...";
}

/// The number of one field: its whole text a number as the generator prints
/// it, else the line is refused naming it.
double FieldValue(std::string_view field, int lineNo)
{
    const std::optional<double> value = WholeNumber(field);
    if (!value) throw FatalInputError(LineText(lineNo) + "数値 \"" + Shown(field) + "\" を扱えません");
    return *value;
}

/// Every comma-separated field of the line, as many as it has.
CLineRecord SplitLine(std::string_view line, int lineNo)
{
    CLineRecord rec;
    rec.LineNo = lineNo;
    for (const std::string_view field : SplitAtCommas(line)) rec.values.push_back(FieldValue(field, lineNo));
    return rec;
}

class LineSource {
public:
    /// Line ends of one kind only: another kind is refused at its line.
    explicit LineSource(std::string bytes)
    {
        if (StartsWithByteOrderMark(bytes)) throw FatalInputError(LineText(1) + kByteOrderMark);
        SplitText split = SplitLines(std::move(bytes));
        if (split.mixedLine > 0) throw FatalInputError(LineText(static_cast<int>(split.mixedLine)) + kMixedLineEnds);
        lines_ = std::move(split.lines);
        longLine_ = split.longLine > 0;
    }
    /// A line beyond the line limit ends the lines kept: refused when it is
    /// reached, so that what stands wrong before it is named first.
    bool AtEnd() const { return next_ >= lines_.size() && !longLine_; }
    /// Lines left to read; unknown (taken as many) past a line beyond the limit.
    size_t Remaining() const { return longLine_ ? SIZE_MAX : lines_.size() - next_; }
    int LineNo() const { return static_cast<int>(next_); }  // of the line read last
    CLineRecord Next()
    {
        if (longLine_ && next_ == lines_.size())
            throw FatalInputError(LineText(static_cast<int>(next_) + 1) + kLineTooLong);
        ++next_;
        return SplitLine(lines_[next_ - 1], LineNo());
    }
    /// The text of line `lineNo` (from 1), as a message quotes it.
    std::string Quoted(int lineNo) const { return "「" + Shown(Line(lineNo)) + "」"; }

    /// The next line of a block that still needs `rows` lines.
    CLineRecord Body(int rows)
    {
        if (AtEnd()) {
            throw FatalInputError(std::string(kFrameFile) + ": ブロックの途中でファイルが終わっています(あと" +
                                  std::to_string(rows) + "行が必要です)");
        }
        return Next();
    }
    /// The next line of a block, with exactly the fields of `format`, each
    /// spelled as the generator prints it (or those of `other`, a second
    /// form of the line).
    CLineRecord Row(int rows, const LineFormat& format, const char* what, const LineFormat* other = nullptr)
    {
        const CLineRecord v = Body(rows);
        ExpectFields(v, static_cast<int>(format.size()), what);
        if (other == nullptr || !Spelled(v.LineNo, *other)) ExpectSpelling(v.LineNo, format);
        return v;
    }
    /// Every field of line `lineNo` spelled as `field` prints.
    void ExpectEachSpelled(int lineNo, const PrintedField& field) const
    {
        ExpectSpelling(lineNo, LineFormat(static_cast<std::size_t>(CountFields(lineNo)), field));
    }
    /// Rows of sections, soil layers and nodes end in their own index.
    void ExpectIndex(const CLineRecord& v, int index, const char* what) const
    {
        if (v.Value(v.Count()) == index) return;
        throw FatalInputError(LineText(v.LineNo) + Quoted(v.LineNo) + "は" + what + " " + std::to_string(index) +
                              " の行ではありません(行が重複しているか、順序が違います)");
    }

private:
    // A line with another number of fields is no line of its place: a
    // field lost or added, or a line repeated, lost or moved.
    void ExpectFields(const CLineRecord& v, int fields, const char* what) const
    {
        if (v.Count() == fields) return;
        throw FatalInputError(LineText(v.LineNo) + Quoted(v.LineNo) + "は値が " + std::to_string(v.Count()) +
                              " 個の行です(" + what + "の行は " + std::to_string(fields) + " 個)");
    }

    std::vector<std::string_view> Fields(int lineNo) const { return SplitAtCommas(Line(lineNo)); }
    int CountFields(int lineNo) const { return static_cast<int>(Fields(lineNo).size()); }
    bool Spelled(int lineNo, const LineFormat& format) const
    {
        const std::vector<std::string_view> fields = Fields(lineNo);
        if (fields.size() != format.size()) return false;
        for (std::size_t k = 0; k < fields.size(); ++k)
            if (!IsPrinted(fields[k], format[k])) return false;
        return true;
    }
    // A value the generator cannot print there: another spelling ("1e5"),
    // another number of decimals, a fraction in a code.
    void ExpectSpelling(int lineNo, const LineFormat& format) const
    {
        const std::vector<std::string_view> fields = Fields(lineNo);
        for (std::size_t k = 0; k < fields.size() && k < format.size(); ++k) {
            if (IsPrinted(fields[k], format[k])) continue;
            throw FatalInputError(LineText(lineNo) + Quoted(lineNo) + "の値 " + std::to_string(k + 1) + " \"" +
                                  Shown(fields[k]) + "\" は" + PrintedFieldName(format[k]) +
                                  "ではありません(書き出す形と違います)");
        }
    }

    /// Line `lineNo` (from 1) of those kept.
    std::string_view Line(int lineNo) const
    {
        if (lineNo < 1 || static_cast<std::size_t>(lineNo) > lines_.size())
            throw std::out_of_range("line " + std::to_string(lineNo) + " of " + kFrameFile);
        return lines_[static_cast<std::size_t>(lineNo - 1)];
    }

    LineTable lines_;
    bool longLine_ = false;  // a line beyond kMaxInputLineBytes follows lines_
    size_t next_ = 0;
};

template <class T>
T* At(const std::vector<T*>& list, double value, const char* what, int lineNo)
{
    const int index = static_cast<int>(value);
    if (list.empty()) {
        // "節点番号" names a node: the file has none to point at.
        std::string noun(what);
        constexpr std::string_view kNumber = "番号";
        if (noun.size() > kNumber.size() && noun.ends_with(kNumber)) noun.resize(noun.size() - kNumber.size());
        throw FatalInputError(LineText(lineNo) + what + " " + std::to_string(index) + " の指す" + noun +
                              "がありません(ファイルに" + noun + "が一つもありません)");
    }
    if (index < 0 || index >= static_cast<int>(list.size())) {
        throw FatalInputError(LineText(lineNo) + what + " " + std::to_string(index) + " は範囲外です(0〜" +
                              std::to_string(static_cast<int>(list.size()) - 1) + ")");
    }
    return list[index];
}

template <class T>
std::vector<T*> Pointers(const std::vector<std::unique_ptr<T>>& owned)
{
    std::vector<T*> out;
    for (const auto& p : owned) out.push_back(p.get());
    return out;
}

/// The block heading "code,count" of a block not read before.
struct BlockHead {
    FrameBlock block;
    int count;
    int line;
};

BlockHead ReadBlockHead(LineSource& src, std::vector<FrameBlock>& seen)
{
    const CLineRecord head = src.Next();
    const int headLine = src.LineNo();
    if (head.Count() != kHeadFields) {
        throw FatalInputError(LineText(headLine) + src.Quoted(headLine) +
                              "はブロックの見出し行(ブロック番号,行数)ではありません");
    }
    const int code = head.IntValue(1);
    const FrameBlock block = static_cast<FrameBlock>(code);
    if (std::find(std::begin(kBlocks), std::end(kBlocks), block) == std::end(kBlocks))
        throw FatalInputError(LineText(headLine) + "不明なブロック番号 " + std::to_string(code) + " です");
    if (std::find(seen.begin(), seen.end(), block) != seen.end()) {
        throw FatalInputError(LineText(headLine) + "ブロック " + std::to_string(code) +
                              " が二度目です(行が重複しているか、順序が違います)");
    }
    seen.push_back(block);
    src.ExpectEachSpelled(headLine, kHeadField);
    const double countValue = head.Value(2);
    // Each row needs at least one line; a larger count cannot be in the file.
    if (block != FrameBlock::Gaibu && block != FrameBlock::End &&
        (countValue < 0.0 || countValue > static_cast<double>(src.Remaining()))) {
        throw FatalInputError(LineText(headLine) + "ブロック " + std::to_string(code) + " の行数 " +
                              std::to_string(static_cast<long long>(countValue)) + " は不正です");
    }
    return {block, static_cast<int>(countValue), headLine};
}

/// GAIBU: the run settings and the check's conditions, two lines.
void ReadRunSettings(LineSource& src, CFrameAnalysis& frame)
{
    JobValues& job = frame.Job;
    const CLineRecord a = src.Row(2, kRunLine, "計算条件");
    const std::optional<CalculationMethod> method = ToCalculationMethod(a.IntValue(1));
    if (!method) {
        throw FatalInputError(LineText(src.LineNo()) + "計算方法 " + std::to_string(a.IntValue(1)) +
                              " は扱えません(0、1 または 2)");
    }
    frame.CalcMethod = *method;
    frame.ElementPitch = a.Value(2);
    job.RoundRule = RangeCode(a, 3, cal_codes::RoundMethod);
    job.CtoNDenom = a.Value(4);
    job.DirCaption = ToStudyDirection(RangeCode(a, 5, cal_codes::CalDirection)).value();
    frame.MaxSteps = a.IntValue(6);
    frame.MaxIterations = a.IntValue(7);
    frame.KhStart = a.Value(8);
    frame.KhStep = a.Value(9);
    for (int q = 0; q < 3; ++q) job.SoilFactor[q] = a.Value(10 + q);
    job.KuiSelfWeight = RangeCode(a, 13, cal_codes::KuiSelfWeight);
    job.PassiveFormula = RangeCode(a, 14, cal_codes::PassiveFormula);
    job.WallFrictionRule = RangeCode(a, 15, cal_codes::WallFrictionRule);
    job.KhCurrent = frame.KhStart;
    if (frame.MaxSteps <= 0 || frame.MaxSteps > kMaxLoadSteps) {
        throw FatalInputError(LineText(src.LineNo()) + "荷重ステップ数 " + std::to_string(frame.MaxSteps) + " が 1～" +
                              std::to_string(kMaxLoadSteps) + " の範囲外です");
    }
    if (frame.MaxIterations <= 0 || frame.MaxIterations > kMaxIterations) {
        throw FatalInputError(LineText(src.LineNo()) + "収束計算の繰返し回数 " + std::to_string(frame.MaxIterations) +
                              " が 1～" + std::to_string(kMaxIterations) + " の範囲外です");
    }
    const CLineRecord b = src.Row(1, kCheckLine, "照査条件");
    for (int q = 0; q < 3; ++q) frame.Tolerance[q] = b.Value(1 + q);
    job.MpFactor = b.Value(4);
    frame.CheckMu = b.Value(5);
    frame.CheckRFlag = RangeCode(b, 6, cal_codes::ThetaMethod);
    frame.CheckKh = b.Value(7);
    frame.CheckWeight = b.Value(8);
}

/// Zai: the sections.
void ReadSections(LineSource& src, int count, CFrameAnalysis& frame)
{
    for (int k = 0; k < count; ++k) {
        const CLineRecord v = src.Row(count - k, kSectionLine, "断面");
        src.ExpectIndex(v, k, "断面");
        RangeCode(v, 12, frame_format::kDeckSection);
        auto zai = std::make_unique<CSectionData>(v, frame.Job);
        // The pipe formulas need D/2 > c; a row with given A and I and no
        // corrosion keeps them (a deck section carries D = 0).
        const bool pipeFormulas =
            zai->Kind == SectionKind::PipeFromDt || (zai->Kind == SectionKind::Catalogue && zai->Corrosion != 0.0);
        if (pipeFormulas && !(zai->Diameter / 2.0 - zai->Corrosion > 0.0)) {
            throw FatalInputError(LineText(src.LineNo()) + "鋼管の外径の半分が腐食代以下です");
        }
        if (!(zai->E > 0.0)) throw FatalInputError(LineText(src.LineNo()) + "ヤング係数が正ではありません");
        if (zai->NLCode == NonlinearModel::DirectInput) {
            for (int c = 0; c < 3; ++c) {
                zai->MomentPt[c] = v.Value(13 + 2 * c);
                zai->CurvPt[c] = v.Value(14 + 2 * c);
            }
            zai->Mp = zai->MomentPt[2];
        }
        frame.ZaiList.push_back(std::move(zai));
    }
}

/// Doso: the soil layers.
void ReadSoilLayers(LineSource& src, int count, CFrameAnalysis& frame)
{
    for (int k = 0; k < count; ++k) {
        const CLineRecord v = src.Row(count - k, kSoilLine, "土層");
        src.ExpectIndex(v, k, "土層");
        RangeCode(v, 4, frame_format::kKhMethodCode);
        frame.DosoList.push_back(std::make_unique<CSoilLayer>(v, frame.Job.WallFrictionRule));
    }
}

/// Stten: the nodes.
void ReadNodes(LineSource& src, int count, CFrameAnalysis& frame)
{
    for (int k = 0; k < count; ++k) {
        const CLineRecord v = src.Row(count - k, kNodeLine, "節点");
        src.ExpectIndex(v, k, "節点");
        CFrameNode* const node = frame.Nodes.Add(v.Value(1),
                                                 v.Value(2),
                                                 RangeCode(v, 3, frame_format::kSupportCode),
                                                 RangeCode(v, 4, frame_format::kSupportSubCode));
        node->Index = static_cast<int>(frame.SttenList.size());
        for (int q = 0; q < 3; ++q) node->Load[q] = v.Value(5 + q);
        frame.SttenList.push_back(node);
        frame.NodeList.push_back(node);
    }
}

/// The weights beside a crane on loaded nodes: each names a node read before.
void ReadCraneNodeWeights(LineSource& src, int count, CFrameAnalysis& frame)
{
    for (int k = 0; k < count; ++k) {
        const CLineRecord v = src.Row(count - k, kNodeWeightLine, "クレーン節点の重量");
        const double node = v.Value(1);
        if (!(node >= 0.0 && node < static_cast<double>(frame.SttenList.size())) || node != std::floor(node)) {
            throw FatalInputError(LineText(v.LineNo) + src.Quoted(v.LineNo) + "の節点 " + FormatLine("%.10g", node) +
                                  " はありません");
        }
        frame.SttenList[static_cast<std::size_t>(node)]->SharedWeight = v.Value(2);
    }
}

/// Buzai: the members, two lines each (ends and section, then line loads).
void ReadMembers(LineSource& src, const BlockHead& head, CFrameAnalysis& frame)
{
    const int count = head.count;
    if (count > kMaxPieces) {
        throw FatalInputError(LineText(head.line) + "部材の数 " + std::to_string(count) + " が上限 " +
                              FormatLine("%.0f", kMaxPieces) + " を超えます");
    }
    const auto zai = Pointers(frame.ZaiList);
    const auto doso = Pointers(frame.DosoList);
    for (int k = 0; k < count; ++k) {
        const CLineRecord v = src.Row(2 * (count - k), kMemberLine, "部材");
        const int line = src.LineNo();
        CFrameNode* ni = At(frame.SttenList, v.Value(1), "節点番号", line);
        CFrameNode* nj = At(frame.SttenList, v.Value(2), "節点番号", line);
        CSectionData* z = At(zai, v.Value(3), "断面番号", line);
        CSoilLayer* d = At(doso, v.Value(4), "土層番号", line);
        if (ni->X == nj->X && ni->Y == nj->Y) {
            throw FatalInputError(LineText(line) + "部材 " + std::to_string(frame.FileBuzaiList.size()) +
                                  " の長さが 0 です(両端の節点が同じ位置にあります)");
        }
        CFrameMember::Ends ends;
        ends.rigidI = v.Value(5);
        ends.rigidJ = v.Value(6);
        ends.hingeFlag = RangeCode(v, 7, frame_format::kMemberType);
        ends.angle = v.Value(8);
        ends.flag9 = v.CodeValue(9, ToMemberKind, "部材の種類", "0、1 または 2");
        ends.releaseI = RangeCode(v, 10, frame_format::kEndRelease);
        ends.releaseJ = RangeCode(v, 11, frame_format::kEndRelease);
        auto m = std::make_unique<CFrameMember>(ni, nj, z, d, ends, frame.Job);
        m->LineNo = line;
        if (!(m->ClearLength > 0.0)) {
            throw FatalInputError(LineText(line) + "部材 " + std::to_string(frame.FileBuzaiList.size()) +
                                  " の剛域を除いた長さが 0 以下です");
        }
        // A member in the ground takes the batter correction of Kh, which
        // covers the batters the pile screen accepts only.
        if (m->InSoil() && !run_rules::BatterWithinTable(ends.angle)) {
            throw FatalInputError(LineText(line) + "部材 " + std::to_string(frame.FileBuzaiList.size()) + " の傾斜角 " +
                                  FormatLine("%.10g", ends.angle) + " 度は扱えません(" +
                                  run_rules::Words(run_rules::kPileBatter) + "は ±" +
                                  FormatLine("%g", run_rules::kSteepestBatterDeg) + " 度まで)");
        }
        const CLineRecord loads = src.Row(2 * (count - k) - 1, kLoadLine, "部材荷重");
        m->LoadI1 = loads.Value(1);
        m->LoadJ1 = loads.Value(2);
        m->LoadI2 = loads.Value(3);
        m->LoadJ2 = loads.Value(4);
        m->LoadArm = loads.Value(5);
        frame.FileBuzaiList.push_back(std::move(m));
    }
}

/// Pile: the chains, two lines each (the chain, then its members' numbers).
void ReadChains(LineSource& src, int count, CFrameAnalysis& frame)
{
    const auto members = Pointers(frame.FileBuzaiList);
    for (int k = 0; k < count; ++k) {
        const CLineRecord v = src.Row(2 * (count - k), kPileChainLine, "杭・部材列", &kDeckChainLine);
        RangeCode(v, 2, cal_codes::NakaboriMethod);
        RangeCode(v, 3, cal_codes::NakaboriCode);
        const int r = static_cast<int>(frame.PileList.size());
        auto pile = std::make_unique<CPile>(v, frame.Job);
        const int m = v.IntValue(8), f = v.IntValue(9);
        if (m <= 0) {
            throw FatalInputError(LineText(src.LineNo()) + "杭・部材列 " + std::to_string(r) + " の部材数 " +
                                  std::to_string(m) + " は不正です");
        }
        const CLineRecord list = src.Body(2 * (count - k) - 1);
        src.ExpectEachSpelled(list.LineNo, kChainMemberField);
        if (list.Count() != m) {
            throw FatalInputError(LineText(src.LineNo()) + "部材番号が " + std::to_string(list.Count()) +
                                  " 個あります(部材数は " + std::to_string(m) + ")");
        }
        for (int q = 1; q <= m; ++q) {
            CFrameMember* member = At(members, list.Value(q), "部材番号", src.LineNo());
            if (member->PileIndex >= 0) {
                throw FatalInputError(LineText(src.LineNo()) + "部材 " + std::to_string(list.IntValue(q)) +
                                      " は二つの杭・部材列に含まれています");
            }
            pile->AddFileBuzai(member);
            member->PileIndex = r;
            member->PileLineFlag = f;
            member->IsPile = pile->IsPileChain() ? 1 : 0;
        }
        frame.PileList.push_back(std::move(pile));
    }
}

/// The piles battered out of the frame's plane: each names a pile chain read
/// before, once, with a batter that leaves it a length (under 90 degrees).
void ReadSideBatters(LineSource& src, int count, CFrameAnalysis& frame)
{
    constexpr double kRightAngle = 90.0;  // degrees
    for (int k = 0; k < count; ++k) {
        const CLineRecord v = src.Row(count - k, kSideBatterLine, "面外の斜杭");
        const double record = v.Value(1);
        const double angle = v.Value(2);
        const bool named = record >= 0.0 && record < static_cast<double>(frame.PileList.size()) &&
                           record == std::floor(record) &&
                           frame.PileList[static_cast<std::size_t>(record)]->IsPileChain();
        if (!named) {
            throw FatalInputError(LineText(v.LineNo) + src.Quoted(v.LineNo) + "の杭 " + FormatLine("%.10g", record) +
                                  " はありません");
        }
        CPile& pile = *frame.PileList[static_cast<std::size_t>(record)];
        if (pile.SideBatter != 0.0) {
            throw FatalInputError(LineText(v.LineNo) + src.Quoted(v.LineNo) + "の杭 " + FormatLine("%.10g", record) +
                                  " は二度目です");
        }
        if (!(std::fabs(angle) < kRightAngle) || angle == 0.0) {
            throw FatalInputError(LineText(v.LineNo) + src.Quoted(v.LineNo) + "の傾斜角 " + FormatLine("%.10g", angle) +
                                  " は扱えません(0 でなく ±90 度未満)");
        }
        pile.SideBatter = angle;
    }
}

/// Every member belongs to exactly one chain; the model has a pile.
void CheckChains(const CFrameAnalysis& frame)
{
    for (size_t k = 0; k < frame.FileBuzaiList.size(); ++k) {
        if (frame.FileBuzaiList[k]->PileIndex < 0) {
            throw FatalInputError(std::string(kFrameFile) + ": 部材 " + std::to_string(k) +
                                  " はどの杭・部材列にも含まれていません");
        }
    }
    bool anyPile = false;
    for (size_t r = 0; r < frame.PileList.size(); ++r) {
        const CPile& pile = *frame.PileList[r];
        if (!pile.IsPileChain()) continue;
        anyPile = true;
        if (pile.DrivingMethod != FileCode(cal_codes::PileInstall::Driven) &&
            pile.DrivingMethod != FileCode(cal_codes::PileInstall::InnerExcavation)) {
            throw FatalInputError(LineText(pile.LineNo) + "杭 " + std::to_string(r) + " の打設方法 " +
                                  std::to_string(pile.DrivingMethod) + " は扱えません(0 または 1)");
        }
    }
    if (!anyPile) throw FatalInputError(std::string(kFrameFile) + ": 杭がありません");
}

}  // namespace

void ReadFrameFile(CFrameAnalysis& job)
{
    std::string whyNot;
    std::optional<std::string> bytes = ReadFileBytes(job.Folder / kFrameFile, &whyNot, kMaxFrameFileLines);
    if (!bytes) throw FatalInputError(std::string(kFrameFile) + ": " + whyNot);
    LineSource src(std::move(*bytes));

    bool ended = false;
    std::vector<FrameBlock> seen;
    while (!src.AtEnd() && !ended) {
        const BlockHead head = ReadBlockHead(src, seen);
        switch (head.block) {
        case FrameBlock::Gaibu: ReadRunSettings(src, job); break;
        case FrameBlock::Zai: ReadSections(src, head.count, job); break;
        case FrameBlock::Doso: ReadSoilLayers(src, head.count, job); break;
        case FrameBlock::Stten: ReadNodes(src, head.count, job); break;
        case FrameBlock::CraneNodeWeight: ReadCraneNodeWeights(src, head.count, job); break;
        case FrameBlock::Buzai: ReadMembers(src, head, job); break;
        case FrameBlock::Pile: ReadChains(src, head.count, job); break;
        case FrameBlock::SideBatter: ReadSideBatters(src, head.count, job); break;
        case FrameBlock::End: ended = true; break;
        default:
            throw FatalInputError(LineText(head.line) + "不明なブロック番号 " +
                                  std::to_string(static_cast<int>(head.block)) + " です");
        }
    }
    if (!ended) throw FatalInputError(std::string(kFrameFile) + ": 終わりの行 \"9999,0\" がありません");
    if (!src.AtEnd()) {
        const CLineRecord after = src.Next();
        throw FatalInputError(LineText(after.LineNo) + src.Quoted(after.LineNo) +
                              "は終わりの行 \"9999,0\" の後にあります");
    }
    CheckChains(job);
}

}  // namespace tornquil
