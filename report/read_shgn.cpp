// The reader of the generator's report summary "shgn.csv": line groups L1 to
// L73 and the closing line of the kh factors, in the order the generator
// writes them, one record per group. Every line is split at its commas and
// holds exactly the fields its writer prints there, each a number in the
// writer's spelling (no exponent); a field the report does not take is
// skipped by count. A field missing, added or not such a number, a file
// that ends before a group or holds a line after the last, or a count that
// is negative or larger than the file can hold, is a fatal input error
// naming the line.
#include "report/read_shgn.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "common/cal_codes.h"
#include "common/datafile.h"
#include "common/frame_codes.h"
#include "common/rounding.h"
#include "common/run_rules.h"
#include "platform/files.h"
#include "report/report_data.h"
#include "report/result_input.h"

namespace drosset {

namespace {

/// Any number the generator prints: digits with up to six decimals ("%f").
const PrintedField kWrittenNumber = PatternField("0.000000", 0);

/// The data lines of the file, consumed one group line at a time.
class ShgnLines {
public:
    explicit ShgnLines(const std::filesystem::path& path)
    {
        if (const std::string whyNot = UnreadableReason(path); !whyNot.empty())
            throw FatalInputError(MissingFileText("SHGN.CSV", whyNot));
        lines_.emplace(path, FieldLayout::Commas);
        physical_ = static_cast<int>(lines_->PhysicalLines());
    }

    /// Makes the next data line current, once every field of the current
    /// one has been taken: a field more is refused as a line out of shape.
    void Next()
    {
        current_.End();
        if (next_ >= lines_->size())
            throw FatalInputError(std::string(kShgnFile) + ": ファイルが途中で終わっています(" +
                                  std::to_string(physical_) + "行)");
        std::vector<std::string> fields = CommaFields(Text(next_));
        // The generator prints "%d" and "%.Nf" only: numbers without an exponent.
        LineFormat format(fields.size(), kWrittenNumber);
        current_ = Fields(std::move(fields), Where(lines_->LineNumber(next_)), Text(next_), std::move(format));
        lineNo_ = lines_->LineNumber(next_);
        ++next_;
    }

    /// The current line is the last one the generator writes.
    void ExpectEnd()
    {
        current_.End();
        if (next_ < lines_->size())
            throw FatalInputError(Where(lines_->LineNumber(next_)) + ": 「" + LineTextShown(Text(next_)) +
                                  "」は余分な行です(行が重複しているか、順序が違います)");
    }


    /// The next field of the current line as the C library converts it; a
    /// value of no real size is refused naming the line.
    int Int() { return current_.Int(); }
    double Real() { return current_.Real(); }
    std::optional<double> OptionalReal() { return current_.OptionalReal(); }
    /// A field the generator has added to its summary: in a summary that
    /// holds the first studied row (L37), written with all of them, it must
    /// be there; a summary written before them lacks it.
    std::optional<double> AddedReal() { return whole_ ? Real() : OptionalReal(); }
    void HoldsEveryAddedField(bool whole) { whole_ = whole; }
    /// A real that must be greater than 0.
    double Positive(const char* what)
    {
        const double value = Real();
        if (!(value > 0.0)) Refuse(value, what);
        return value;
    }
    void Skip(int fields = 1) { current_.Skip(fields); }

    /// A count of items that take at least one line each: refused when it is
    /// negative or more than the lines left in the file.
    int LineCount(double count, const char* what) const
    {
        if (count < 0 || count > static_cast<double>(lines_->size() - next_)) Refuse(count, what);
        return static_cast<int>(std::ceil(count));
    }

    /// A count of values on the next line: refused when negative or more
    /// than the fields that line holds.
    int NextLineFieldCount(int count, const char* what) const
    {
        const std::size_t fields = next_ < lines_->size() ? CommaFields(Text(next_)).size() : 0;
        if (count < 0 || static_cast<std::size_t>(count) > fields) Refuse(count, what);
        return count;
    }

    /// Refuses `value` of the current line: "<file> <n>行目: <what> <value> は不正です".
    [[noreturn]] void Refuse(double value, const char* what) const { RefuseAt(lineNo_, value, what); }
    [[noreturn]] void RefuseAt(int line, double value, const char* what) const
    {
        throw FatalInputError(std::string(kShgnFile) + " " + std::to_string(line) + "行目: " + what + " " +
                              FormatLine("%.10g", value) + " は不正です");
    }

    /// The current line holds no field the report has not taken.
    void LineEnds() { current_.End(); }

    /// A count that is refused only when negative.
    int NotNegative(int count, const char* what) const
    {
        if (count < 0) Refuse(count, what);
        return count;
    }
    /// A value that is refused only when negative.
    double NotNegative(double value, const char* what) const
    {
        if (!(value >= 0)) Refuse(value, what);
        return value;
    }

    /// The next field, 0 or 1; any other value is refused.
    int ZeroOrOne(const char* what)
    {
        const int value = Int();
        if (value != 0 && value != 1) Refuse(value, what);
        return value;
    }

    /// A value the run's rule `kept` refuses, named by its screen's field.
    void Require(bool kept, double value, const run_rules::ScreenField& field) const
    {
        if (!kept) Refuse(value, run_rules::Words(field).c_str());
    }

    /// The next field, a code of `range` (common/cal_codes.h); any other
    /// value is refused.
    int Code(const CodeRange& range)
    {
        const int value = Int();
        return InRange(value, range.low, range.high, range.what);
    }

    /// A value read earlier from `low` to `high`; any other is refused
    /// naming the current line.
    int InRange(int value, int low, int high, const char* what) const
    {
        return InRangeAt(lineNo_, value, low, high, what);
    }
    /// The same for a value of the earlier line `line`.
    int InRangeAt(int line, int value, int low, int high, const char* what) const
    {
        if (value < low || value > high) RefuseAt(line, value, what);
        return value;
    }
    /// The line number of the current line.
    int LineNo() const { return lineNo_; }

    /// A whole number from 1 to `last`; any other value is refused.
    int Numbering(double value, int last, const char* what) const
    {
        if (!(value >= 1 && value <= last) || value != std::floor(value)) Refuse(value, what);
        return static_cast<int>(value);
    }

private:
    std::string Text(std::size_t i) const { return std::string((*lines_)[i]); }

    static std::string Where(int lineNo) { return std::string(kShgnFile) + " " + std::to_string(lineNo) + "行目"; }

    std::optional<ResultLines> lines_;  // the data lines, "$" headings apart
    std::size_t next_ = 0;
    int physical_ = 0;
    Fields current_{{}, "", ""};
    int lineNo_ = 0;
    bool whole_ = false;
};

/// A count checked against the lines left only (ShgnLines::LineCount).
constexpr int kLinesLeftBound = std::numeric_limits<int>::max();

/// v[i], growing v so that the slot exists.
template <class T>
T& Slot(std::vector<T>& v, std::size_t i)
{
    if (v.size() <= i) v.resize(i + 1);
    return v[i];
}

// L1-L7: the general values.
void ReadGeneral(ShgnLines& in, CShgnBasic& b, int& roundRule, std::array<int, 2>& weightMode)
{
    in.Next();  // L1
    b.PierType = ToPierKind(in.ZeroOrOne("桟橋の種類")).value();
    b.BatterPileFlag = in.Code(cal_codes::BatterPileFlag);
    b.CalcMethod = in.InRange(
        in.Int(), Code(CalculationMethod::Frame), Code(CalculationMethod::Transfer), cal_codes::CalMethod.what);
    b.CalDirection = ToStudyDirection(in.ZeroOrOne("計算方向")).value();
    in.Skip(2);
    b.DivPitch = in.Real();
    in.Next();  // L2
    b.DesignLife = in.Int();
    b.ProtectLife = in.Int();
    b.ProtectRate = in.Real();
    const int layoutLine = in.LineNo();
    const int layoutA = in.Int();  // the frames of each direction: checked against the rows of L6
    const int layoutB = in.Int();
    roundRule = in.Code(cal_codes::RoundMethod);
    weightMode[0] = in.Code(cal_codes::KuiWeightMode);
    weightMode[1] = in.Code(cal_codes::KuiWeightMode);
    in.Next();  // L3
    in.Skip(3);
    b.KhDesign = in.Real();
    in.Next();  // L4
    // The deck's plan divides the loads among the frames: it has a size.
    b.DeckLength = in.Positive("桟橋の延長");
    b.DeckWidth = in.Positive("桟橋の幅");
    b.DeckTopLevel = in.Real();
    b.DeckBottomLevel = in.Real();
    b.ApSlabLength = in.Real();
    b.ApSlabSurchargeMode = in.Code(cal_codes::SlabMode);
    in.Code(cal_codes::SlabJoint);  // the slab's joints: not kept
    in.Code(cal_codes::SlabJoint);
    in.Next();  // L5
    b.DesignDepthFront = in.Real();
    b.DesignDepthBack = in.Real();
    b.SlopeStart = in.Real();
    b.SlopeEnd = in.Real();
    in.Skip();  // a field nothing is defined for
    in.Next();  // L6
    b.KuiCountPara =
        in.InRange(in.LineCount(in.Int(), "杭の数"), 1, cal_codes::kMaxPileLines, "法線平行方向の杭の列数");
    b.KuiCountPerp =
        in.InRange(in.LineCount(in.Int(), "杭の数"), 1, cal_codes::kMaxPileLines, "法線直角方向の杭の列数");
    // A frame of 法線平行方向 groups rows of 法線直角方向, and the reverse: at
    // least one frame, at most one per row.
    b.KuiLayoutA = in.InRangeAt(layoutLine, layoutA, 1, b.KuiCountPerp, "法線平行方向の検討位置の数");
    b.KuiLayoutB = in.InRangeAt(layoutLine, layoutB, 1, b.KuiCountPara, "法線直角方向の検討位置の数");
    in.Next();  // L7
    b.LoadWidth = in.Real();
}

// L8-L9: the RC slab section.
void ReadRcSlab(ShgnLines& in, CRcDeckData& rc)
{
    in.Next();  // L8
    rc.CrossSlope = in.Real();
    in.Skip();  // the pavement
    in.Next();  // L9
    rc.RcSlabWidth = in.Real();
    rc.RcSlabThick = in.Real();
    rc.RcSlabArea = in.Real();
    rc.RcSlabInertia = in.Real();
    rc.RcSlabModulus = in.Real();
    rc.RcSlabInertiaExp = FormatExponent(rc.RcSlabInertia);
    rc.RcSlabModulusExp = FormatExponent(rc.RcSlabModulus);
}

// L10-L32: cap beams, spans, the hollow girder, inter-girder concrete, curbs
// and the member sections. Returns the line of the counts of cap beams and
// spans (L12).
int ReadPcSections(ShgnLines& in, const CShgnBasic& b, CPcDeckData& pc, int girderNames)
{
    in.Next();  // L10
    pc.BeamDir = in.Int();
    in.Next();  // L11
    for (double& dim : pc.CapBeamDim) dim = in.Real();
    in.Next();  // L12
    const int countLine = in.LineNo();
    const int beams = in.Int();
    const int spans = in.Int();
    pc.CapBeamCount = in.LineCount(beams, "受梁の数");
    pc.SpanCount = spans;
    for (int i = 0; i < pc.CapBeamCount; ++i) {  // L13
        in.Next();
        pc.CapBeamH1.push_back(in.Real());
        pc.CapBeamH2.push_back(in.Real());
    }
    const int spanLines = in.LineCount(spans, "径間数");
    // A girder span lies between two cap beams: a beam at each end of every span.
    if (pc.CapBeamCount < spanLines + 1) in.RefuseAt(countLine, beams, "径間数に足りない受梁の数");
    for (int i = 0; i < spanLines; ++i) {  // L14
        in.Next();
        Slot(pc.SpanLength, i) = in.Real();
        Slot(pc.SpanP1, i) = in.Real();
        Slot(pc.SpanP2, i) = in.Real();
    }
    in.Next();  // L15
    pc.BeamUnitWeight = in.Real();
    in.Next();  // L16
    // The slot of the girder in the catalogue the report names it from.
    pc.HoroIndex = in.InRange(in.Code(cal_codes::HoroSectNo), 0, girderNames - 1, cal_codes::HoroSectNo.what);
    in.Next();  // L17
    for (double& dim : pc.HoroDim) dim = in.Real();
    in.Next();  // L18
    pc.GirderCount = in.Int();
    pc.HoroUnitWeight = in.Real();
    in.Skip();  // the girder's E
    in.Next();  // L19
    in.Skip();
    pc.HoroWeight = in.Real();
    for (int m = 0; m < 2; ++m) {  // L20
        in.Next();
        pc.HoroArea[m] = in.Real();
        pc.HoroYTop[m] = in.Real();
        in.Skip(2);
        pc.HoroInertia[m] = in.Real();
        in.Skip(2);
    }
    in.Next();  // L21
    pc.HoroVoidArea = in.Real();
    pc.PaveLength = in.Real();
    constexpr int kPartLines = 8, kPartFields = 5, kPartSumFields = 4;
    for (int i = 0; i < kPartLines; ++i) {  // L22: not kept
        in.Next();
        in.Skip(kPartFields);
    }
    in.Next();  // L23: not kept
    in.Skip(kPartSumFields);
    in.Next();  // L24
    pc.CastYTop = in.Real();
    pc.CastArea = in.Real();
    pc.CastInertia = in.Real();
    in.Next();  // L25
    pc.SlabWidth = in.Real();
    pc.InterArea = in.Real();
    pc.InterLoad = in.Real();
    in.Next();  // L26
    pc.InterTopWidth = in.Real();
    pc.InterBottomWidth = in.Real();
    pc.InterConvWidth = in.Real();
    in.Skip();
    in.Next();  // L27
    pc.InterDepth = in.Real();
    in.Skip(3);
    in.Next();  // L28
    pc.InterUnitWeight = in.Real();
    in.Skip();  // the fill concrete's E
    in.Next();  // L29
    for (int m = 0; m < 2; ++m) {
        pc.CurbWidth[m] = in.Real();
        pc.CurbShape[m] = in.Code(cal_codes::CurbPattern);
    }
    in.Next();  // L30
    pc.PaveThick = in.Real();
    pc.CurbUnitWeight = in.Real();
    pc.PaveUnitWeight = in.Real();
    in.Next();  // L31
    // Along a cap beam its pile-head, general and haunch sections; across
    // the beams the girder's, the beams' horizontal part and their vertical parts.
    const bool alongBeam = !run_rules::FrameCrossesBeams(pc.BeamDir, b.CalDirection);
    const int sections = in.InRange(in.LineCount(in.Int(), "断面の数"), alongBeam ? 3 : 2, kLinesLeftBound, "断面の数");
    for (int i = 0; i < sections; ++i) {  // L32
        in.Next();
        pc.SectB.push_back(in.Real());
        pc.SectT.push_back(in.Real());
        pc.SectA.push_back(in.Real());
        pc.SectI.push_back(in.Real());
        pc.SectE.push_back(in.Real());
        pc.SectIExp.push_back(FormatExponent(pc.SectI.back()));
        pc.SectEExp.push_back(FormatExponent(pc.SectE.back()));
    }
    return countLine;
}

// L33: the connecting slab.
void ReadConnectingSlab(ShgnLines& in, CShgnBasic& b)
{
    in.Next();
    b.ApSlabThick = in.Real();
    b.ApSlabUnitWeight = in.Real();
    b.ApPaveThick = in.Real();
    b.ApPaveUnitWeight = in.Real();
    b.ApSlabSlope = in.Real();
    b.ApSlabWeight = in.Real();
}

// L34-L35: the corrosion zones of the piles of the frame's first line.
void ReadCorrosionRows(ShgnLines& in, int piles, std::vector<CCorrosionRow>& rows)
{
    for (int p = 0; p < piles; ++p) {
        CCorrosionRow row;
        in.Next();  // L34
        const int zones = in.Int();
        row.HeadLevel = in.Real();
        row.TipLevel = in.Real();
        row.ZoneCount = in.LineCount(zones, "腐食区間の数");
        for (int k = 0; k < row.ZoneCount; ++k) {  // L35
            in.Next();
            row.ZoneLevel.push_back(in.Real());
            row.ZoneRate.push_back(in.Real());
            row.ZoneKind.push_back(in.Code(cal_codes::FskProtect));
            in.Skip();  // the thickness lost
        }
        rows.push_back(std::move(row));
    }
}

// L38-L46: one studied pile.
CKuiData ReadKui(ShgnLines& in)
{
    CKuiData kui;
    CKuiSection& s = kui.Section;
    in.Next();  // L38
    const int elementsLine = in.LineNo();
    const int elements = in.Int();
    const int zones = in.Int();
    in.Next();  // L39
    s.Diameter = in.Real();
    s.Length = in.Real();
    in.Skip(2);
    s.TiltAngle = in.Real();
    in.Require(run_rules::BatterWithinTable(s.TiltAngle), s.TiltAngle, run_rules::kPileBatter);
    s.PosX = in.Real();
    s.VirtualGround = in.Real();
    s.HeadExtension = in.Real();
    s.PosAcross = in.AddedReal();
    if (const std::optional<double> sideOn = in.OptionalReal()) s.SideOn = in.Numbering(*sideOn, 1, "面外の斜杭") == 1;
    in.Next();  // L40
    s.JointPos = in.Real();
    kui.ZoneCount = in.LineCount(zones, "断面区間の数");
    for (int z = 0; z < kui.ZoneCount; ++z) {  // L41
        in.Next();
        Slot(s.ZoneThick, z) = in.Real();
        Slot(s.ZoneArea, z) = in.Real();
        Slot(s.ZoneInertia, z) = in.Real();
        Slot(s.ZoneGrade, z) = in.Code(cal_codes::KuiType);
        in.LineEnds();
    }
    in.Next();  // L42
    // The pile stands in the ground: one soil row at least, the ground's.
    kui.LayerCount = in.InRange(in.LineCount(in.Int(), "土層の数"), 1, kLinesLeftBound, "土層の数");
    for (int j = 0; j < kui.LayerCount; ++j) {  // L43
        in.Next();
        kui.LayerTop.push_back(in.Real());
        kui.LayerN.push_back(in.Real());
        kui.LayerC0.push_back(in.Real());
        kui.LayerKz.push_back(in.Real());
        in.Skip();
        kui.LayerGamma.push_back(in.Real());
        kui.LayerPhi.push_back(in.Real());
        kui.LayerDelta.push_back(in.Real());
        in.Skip(2);  // Kh, E0
    }
    in.Next();  // L44
    kui.RowCount2 = in.LineCount(in.Int(), "土層の数");
    for (int j = 0; j < kui.RowCount2; ++j) {  // L45
        in.Next();
        kui.Row2Top.push_back(in.Real());
        kui.Row2Prop1.push_back(in.Real());
        kui.Row2Prop2.push_back(in.Real());
        kui.Row2Prop3.push_back(in.Real());
        in.Skip(2);
        // The soil beside N and the place below the tip: on every line of
        // the group, or on none in a summary written before them.
        std::optional<double> gamma;
        if (j == 0)
            gamma = in.AddedReal();
        else if (!kui.Row2Gamma.empty())
            gamma = in.Real();
        if (!gamma) {
            in.LineEnds();
            continue;
        }
        kui.Row2Gamma.push_back(*gamma);
        kui.Row2Phi.push_back(in.Real());
        kui.Row2Delta.push_back(in.Real());
        kui.Row2BelowTip.push_back(in.ZeroOrOne("杭先端以深の指定"));
    }
    // A pile of one element at least, from its head to its tip.
    kui.ElemCount = in.InRangeAt(elementsLine, in.LineCount(elements, "要素の数"), 1, kLinesLeftBound, "要素の数");
    for (int e = 0; e < kui.ElemCount; ++e) {  // L46
        in.Next();
        kui.ElemTop.push_back(in.Real());
        kui.ElemBottom.push_back(in.Real());
        kui.ElemLength.push_back(in.Real());
        kui.ElemDiameter.push_back(in.Real());
        kui.ElemThick.push_back(in.Real());
        kui.ElemArea.push_back(in.Real());
        kui.ElemInertia.push_back(in.Real());
        const std::optional<double> yield = in.AddedReal();
        if (yield) {
            kui.ElemYield.push_back(in.NotNegative(*yield, "降伏応力度"));
            kui.ElemYieldByGrade.push_back(in.Int() != 0);
        }
        in.LineEnds();
    }
    return kui;
}

// L47-L49: the RC deck rows and weight.
void ReadRcTail(ShgnLines& in, CRcDeckData& rc)
{
    in.Next();  // L47
    const int rows = in.LineCount(in.Int(), "床版の行数");
    for (int i = 0; i < rows; ++i) {  // L48
        in.Next();
        std::array<double, 4> row{};
        for (double& value : row) value = in.Real();
        in.LineEnds();
        rc.RcRow.push_back(row);
    }
    in.Next();  // L49
    rc.RcWeight = in.Real();
    in.Skip();  // the deck's inertia
}

// The four weights of the superstructure (L52, L64).
void ReadDeckWeights(ShgnLines& in, CPcDeckData& pc)
{
    pc.CapBeamWeight = in.Real();
    pc.SlabWeight = in.Real();
    pc.JointWeight = in.Real();
    pc.PaveWeight = in.Real();
}

// The first four values of a deck part (L59, L69).
void ReadPart(ShgnLines& in, CPcDeckData& pc)
{
    pc.PartA.push_back(in.Real());
    pc.PartB.push_back(in.Real());
    pc.PartC.push_back(in.Real());
    pc.PartD.push_back(in.Real());
}

/// The girder spans of a deck's loads (L53, L65): the spans of L12, on line `countLine`.
void SameSpanCount(const ShgnLines& in, const CPcDeckData& pc, int spans, int countLine)
{
    if (spans != pc.SpanCount)
        in.Refuse(spans,
                  ("径間数(" + std::to_string(countLine) + "行目では " + std::to_string(pc.SpanCount) + ")").c_str());
}

/// The examined frame's number as the generator writes it with the spans
/// (L53, L65): the frame among those of the study direction (L2), 0 first,
/// whatever the number of girder spans.
int ExaminedFrame(const ShgnLines& in, const CShgnBasic& b, int frame)
{
    return in.InRange(frame, 0, b.ExaminedFrames() - 1, "検討位置の番号");
}

// L50-L60: hollow-girder loads when the cap beams run in the examined direction.
void ReadPcAlongBeams(ShgnLines& in, const CShgnBasic& b, CPcDeckData& pc, int countLine)
{
    in.Next();  // L50
    pc.SuperTotal = in.Real();
    in.Skip();  // the deck's inertia
    in.Next();  // L51
    for (double& load : pc.LineLoad) load = in.Real();
    in.Next();  // L52
    ReadDeckWeights(in, pc);
    in.Next();  // L53
    in.Skip();
    const int beamIndex = in.Int();
    SameSpanCount(in, pc, in.Int(), countLine);
    pc.BeamIndex = ExaminedFrame(in, b, beamIndex);
    // The examined frame runs along a cap beam: one of the beams of L13.
    in.InRange(pc.BeamIndex, 0, pc.CapBeamCount - 1, "受梁の数を超える検討位置の番号");
    const int slots = pc.BeamIndex != 0 && pc.BeamIndex != pc.SpanCount ? 2 : 1;
    for (int slot = 0; slot < slots; ++slot) {
        in.Next();  // L54, L56
        Slot(pc.SpanP1, slot) = in.Real();
        Slot(pc.SpanP2, slot) = in.Real();
        Slot(pc.CalcSpan, slot) = in.Real();
        in.Next();  // L55, L57
        Slot(pc.HoroConvLoad, slot) = in.Real();
        Slot(pc.HoroInterLoad, slot) = in.Real();
        Slot(pc.SlabLoad, slot) = in.Real();
    }
    in.Next();  // L58
    pc.PartCount = in.Real();
    // A beam on two piles at least: two end parts, two haunches and its general part.
    constexpr int kFewestBeamParts = 5;
    const int parts = in.InRange(in.LineCount(pc.PartCount, "部材の数"), kFewestBeamParts, kLinesLeftBound, "部材の数");
    for (int i = 0; i < parts; ++i) {  // L59
        in.Next();
        ReadPart(in, pc);
        // The deck section of the part: a row of L32.
        pc.PartKind.push_back(in.InRange(in.Int(), 0, static_cast<int>(pc.SectB.size()) - 1, "部材の断面番号"));
        ++pc.PartKindCount[std::clamp(pc.PartKind.back(), 0, 2)];
    }
    // Parts 0 and 4 alike: the deck parts repeat uniformly.
    pc.PartsUniform = Element(pc.PartC, 0) == Element(pc.PartC, 4) ? 1 : 0;
    for (int m = 0; m < 2; ++m) {  // L60
        in.Next();
        in.Skip(3);
        pc.CurbWeight[m] = in.Real();
    }
}

// L61-L69: hollow-girder loads when the cap beams run across the examined direction.
void ReadPcAcrossBeams(ShgnLines& in, const CShgnBasic& b, CPcDeckData& pc, int countLine)
{
    in.Next();  // L61
    pc.SuperTotal = in.Real();
    in.Skip();  // the deck's inertia
    in.Next();  // L62
    const int rows = in.LineCount(in.Int(), "行数");
    pc.LineLoad[0] = in.Real();
    constexpr int kConnectorFields = 5;
    for (int i = 0; i < rows; ++i) {  // L63: not kept
        in.Next();
        in.Skip(kConnectorFields);
    }
    in.Next();  // L64
    ReadDeckWeights(in, pc);
    in.Next();  // L65
    const int beamIndex = in.Int();
    SameSpanCount(in, pc, in.Int(), countLine);
    pc.BeamIndex = ExaminedFrame(in, b, beamIndex);
    pc.HoroCountInWidth = in.Real();
    for (int i = 0; i < pc.SpanCount; ++i) {  // L66
        in.Next();
        Slot(pc.HoroConvLoad, i) = in.Real();
        Slot(pc.HoroInterLoad, i) = in.Real();
        Slot(pc.SlabLoad, i) = in.Real();
        Slot(pc.CalcSpan, i) = in.Real();
    }
    in.Next();  // L67
    pc.CurbWeight[0] = in.Real();
    pc.CurbWeight[1] = in.Real();
    in.Next();  // L68
    pc.PartCount = in.Real();
    pc.PaveLength = in.Real();
    const int parts = in.InRange(in.LineCount(pc.PartCount, "部材の数"), 1, kLinesLeftBound, "部材の数");
    for (int i = 0; i < parts; ++i) {  // L69
        in.Next();
        ReadPart(in, pc);
    }
}

// L70-L73: crane and the loads of the examined frame's load condition.
void ReadLoads(ShgnLines& in, CShgnBasic& b)
{
    in.Next();  // L70
    b.CraneHorizontal[0] = in.Real();
    b.CraneHorizontal[1] = in.Real();
    b.CraneWeight = in.Real();
    b.CraneKeptHorizontal = in.OptionalReal().value_or(0.0);  // written only where there is one
    in.Next();                                                // L71
    b.LoadCond = in.Int();
    // The case examined, or -1 where the first case of the direction is not examined.
    constexpr int kNoCase = -1;
    if (b.LoadCond != kNoCase && !cal_codes::IsExaminedCase(b.LoadCond, b.CalDirection))
        in.Refuse(b.LoadCond, cal_codes::kLoadCaseWhat);
    if (b.CalDirection == StudyDirection::Para) b.LoadCond -= cal_codes::kParallelCaseOffset;
    // The case's crane loads at rest, written only where there is one, in a
    // crane case (2 クレーン時, 3 クレーン + 地震時).
    const int caseLine = in.LineNo();
    const std::optional<double> atRest = in.OptionalReal();
    constexpr const char* kAtRestWhat = "休止時のクレーン荷重の数";
    if (atRest && (*atRest < 1 || *atRest != std::floor(*atRest) || b.LoadCond < 2 || b.LoadCond > 3))
        in.Refuse(*atRest, kAtRestWhat);
    if (b.LoadCond < 0) return;  // no load condition: no load lines
    in.Next();                   // L72
    b.ConcLoadTotal = in.Real();
    in.Skip();
    b.Surcharge = in.Real();
    b.ConcLoadCount = in.NotNegative(in.Int(), "集中荷重の数");
    if (atRest && *atRest > b.ConcLoadCount) in.RefuseAt(caseLine, *atRest, kAtRestWhat);
    b.CranesAtRest = atRest ? static_cast<int>(*atRest) : 0;
    b.LoadArm = in.AddedReal().value_or(0.0);
    if (b.ConcLoadCount == 0) return;
    const int loads = in.NextLineFieldCount(b.ConcLoadCount, "集中荷重の数");
    in.Next();  // L73
    for (int k = 0; k < loads; ++k) b.ConcLoad.push_back(in.Real());
}

}  // namespace

void ReadShgn(CReportData& job)
{
    ShgnLines in(job.Folder / kShgnFile);
    job.Basic = CShgnBasic{};
    int spanCountLine = 0;  // a PC deck's counts of cap beams and spans (L12)
    ReadGeneral(in, job.Basic, job.RoundRule, job.KuiWeightMode);
    if (job.Basic.PierType == PierKind::Rc) {
        job.RcDeck = std::make_unique<CRcDeckData>();
        ReadRcSlab(in, *job.RcDeck);
    } else {
        job.PcDeck = std::make_unique<CPcDeckData>();
        spanCountLine = ReadPcSections(in, job.Basic, *job.PcDeck, job.HoroNames.size());
    }
    if (job.Basic.ApSlabLength > 0) ReadConnectingSlab(in, job.Basic);
    ReadCorrosionRows(in, job.Basic.KuiPerRow(), job.CorrosionRows);

    in.Next();  // L36
    job.Basic.KuiLengthMode = in.Code(cal_codes::KuiLengthMode);
    in.Next();  // L37
    job.Basic.StudyRowSpan = in.LineCount(in.Int(), "検討杭列の数");
    // The first studied row, numbered across the frames of the direction: a
    // frame across the face line is a row along it.
    const int rows = job.Basic.CalDirection == StudyDirection::Perp ? job.Basic.KuiCountPara : job.Basic.KuiCountPerp;
    const std::optional<double> first = in.OptionalReal();
    if (first) job.Basic.StudyFirstRow = in.Numbering(*first, rows - job.Basic.StudyRowSpan, "検討杭列の番号");
    in.HoldsEveryAddedField(first.has_value());
    const double piles = (static_cast<double>(job.Basic.StudyRowSpan) + 1) * job.Basic.KuiPerRow();
    const int pileCount = in.LineCount(piles, "杭の数");
    for (int i = 0; i < pileCount; ++i) job.KuiList.push_back(ReadKui(in));

    if (job.Basic.PierType == PierKind::Rc)
        ReadRcTail(in, *job.RcDeck);
    else if (!run_rules::FrameCrossesBeams(job.PcDeck->BeamDir, job.Basic.CalDirection))
        ReadPcAlongBeams(in, job.Basic, *job.PcDeck, spanCountLine);
    else
        ReadPcAcrossBeams(in, job.Basic, *job.PcDeck, spanCountLine);
    ReadLoads(in, job.Basic);
    in.Next();  // the kh factors of the two directions: not kept
    in.Skip(2);
    in.ExpectEnd();
}

}  // namespace drosset
