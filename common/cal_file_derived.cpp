#include "common/cal_file_derived.h"

#include "common/cal_file_rules.h"
#include "common/cal_lines.h"
#include "common/derived_values.h"
#include "common/run_rules.h"

#include <array>
#include <string>

namespace cal_file_derived {

namespace {

using cal_file_rules::RefuseField;
using derived_values::Written;

constexpr const char* kSlabPattern = "#0.000";  // Jobuko.SlabThick, m
constexpr const char* kSpanPattern = "#0.00";   // HoroLen, m

constexpr run_rules::ScreenField kSlabThick{"上部工画面", "「床版厚」"};
constexpr run_rules::ScreenField kSpanColumns[3]{{"上部工画面", "「受梁－桁長諸元」の「GL」"},
                                                 {"上部工画面", "「受梁－桁長諸元」の「SL」"},
                                                 {"上部工画面", "「受梁－桁長諸元」の「KS」"}};
constexpr run_rules::ScreenField kSpanCount{"上部工画面", "「受梁－桁長諸元」の区間の数"};
constexpr run_rules::ScreenField kPileCatalogue{"杭寸法画面", "「カタログ値を用いる」の断面性能"};
constexpr run_rules::ScreenField kGirderSection{"上部工画面", "「ホロー桁の断面性能」"};
constexpr run_rules::ScreenField kPierForm{"杭寸法画面", "「傾斜角」から決まる桟橋の形状"};

constexpr std::array<const char*, 4> kPileCatalogueValues = {
    "断面積 (cm2)", "断面二次モーメント (cm4)", "断面係数 (cm3)", "断面二次半径 (cm)"};
// The girder's section values that a section always has above 0: all but
// the prestress eccentricity ep, which may be 0.
constexpr std::array<int, 7> kGirderPositive = {0, 1, 2, 4, 5, 6, 7};
constexpr std::array<const char*, 8> kGirderValues = {"Ac", "yu", "yl", "ep", "I", "wu", "wl", "wp"};

std::string Differs(const std::string& written, const std::string& derived, const char* unit, const char* from)
{
    return " " + written + unit + " が" + from + "から導かれる " + derived + unit +
           " と異なります（この値は入力せず、画面が導きます）";
}

void CheckBatterFlag(const CalLines& in, const CalFile& f, int lineNo)
{
    std::vector<double> angles;
    for (const cal::Pile& pile : f.Piles) angles.push_back(pile.Spec.TiltAngle);
    const int derived = derived_values::BatterPileFlagOf(angles);
    if (lineNo > 0 && derived != f.BatterPileFlag)
        RefuseField(in,
                    lineNo,
                    "",
                    kPierForm,
                    " " + std::to_string(f.BatterPileFlag) + " が杭の傾斜角から導かれる " + std::to_string(derived) +
                        "（" + (derived != 0 ? "斜杭式" : "直杭式") + "）と異なります");
}

void CheckSlab(const CalLines& in, const CalFile& f, int lineNo)
{
    const std::string written = Written(f.Rc.SlabThick, kSlabPattern);
    const std::string derived =
        Written(derived_values::RcSlabThick(f.DeckTopLevel, f.DeckBottomLevel, f.Rc.PaveThick), kSlabPattern);
    if (written != derived)
        RefuseField(in, lineNo, "", kSlabThick, Differs(written, derived, " m", "上部工天端高・上部工下端高・舗装厚"));
}

void CheckSpans(const CalLines& in, const CalFile& f, const DerivedLines& lines)
{
    const bool across = run_rules::CapBeamsAcrossFace(f.BeamDir);
    std::vector<double> byRow(1, 0.0);
    const std::vector<double>& positions = across ? f.KuiPosPara : f.KuiPosPerp;
    byRow.insert(byRow.end(), positions.begin(), positions.end());
    const int rows = across ? f.KuiCountPara : f.KuiCountPerp;
    const derived_values::SpanLengths derived = derived_values::GirderSpanLengths(byRow, rows, across);
    const cal::PcDeck& pc = f.Pc;
    const int count = static_cast<int>(pc.Spans.size());
    if (lines.spanCount > 0 && count != derived.count && derived.count >= 0)
        RefuseField(in,
                    lines.spanCount,
                    "",
                    kSpanCount,
                    " " + std::to_string(count) + " が杭列の位置から導かれる " + std::to_string(derived.count) +
                        " と異なります（この値は入力せず、画面が導きます）");
    const auto beam = [&](int k) {
        return k >= 1 && k <= static_cast<int>(pc.BeamRows.size())
                   ? derived_values::CapBeam{pc.BeamRows[k - 1][0], pc.BeamRows[k - 1][1]}
                   : derived_values::CapBeam{};
    };
    for (int s = 1; s <= count && s <= static_cast<int>(lines.spans.size()); ++s) {
        const std::array<double, 8>& span = pc.Spans[s - 1];  // GL SL KS ...
        const double SL = derived.Known(s) ? derived.SL[s] : span[1];
        const derived_values::GirderSpan g = derived_values::GirderSpanOf(SL, beam(s), beam(s + 1));
        const std::array<double, 3> want = {g.GL, SL, g.KS};
        const std::string item = "区間 " + std::to_string(s) + " の";
        for (int c = 0; c < 3; ++c) {
            const std::string written = Written(span[c], kSpanPattern), wanted = Written(want[c], kSpanPattern);
            if (written != wanted)
                RefuseField(in,
                            lines.spans[s - 1] + c,
                            item,
                            kSpanColumns[c],
                            Differs(written, wanted, " m", c == 1 ? "杭列の位置" : "杭列の位置と受梁の幅・高さ"));
        }
    }
}

void CheckGirderSection(const CalLines& in, const CalFile& f, int lineNo)
{
    // The dimensions (mm) on the line before the section values.
    for (std::size_t k = 0; k < f.Pc.HoroDim.size(); ++k)
        if (!(f.Pc.HoroDim[k] > 0.0))
            RefuseField(in,
                        lineNo - 1,
                        "",
                        kGirderSection,
                        "の寸法 " + cal_file_rules::Shown(f.Pc.HoroDim[k]) +
                            " mm は断面の寸法ではありません（カタログの寸法は 0 より大きい値です）");
    for (int line = 0; line < 2; ++line)
        for (int k : kGirderPositive)
            if (!(f.Pc.HoroProp[line][k] > 0.0))
                RefuseField(in,
                            lineNo + line,
                            "",
                            kGirderSection,
                            std::string("の") + (line == 0 ? "総断面" : "純断面") + "の " + kGirderValues[k] + " " +
                                cal_file_rules::Shown(f.Pc.HoroProp[line][k]) +
                                " は断面の値ではありません（カタログの値は 0 より大きい値です）");
}

void CheckPileCatalogue(const CalLines& in, const CalFile& f, const std::vector<int>& lines)
{
    for (std::size_t p = 0; p < f.Piles.size() && p < lines.size(); ++p) {
        const cal::PileSpec& s = f.Piles[p].Spec;
        if (lines[p] == 0) continue;
        for (int part = 0; part < 2; ++part)
            for (int k = 0; k < 4; ++k)
                if (!(s.Catalog[part][k] > 0.0))
                    RefuseField(in,
                                lines[p] + part,
                                cal_file_rules::PileWordsAt(f, p) + "の",
                                kPileCatalogue,
                                std::string("（") + (part == 0 ? "接合より上" : "接合より下") + "）の " +
                                    kPileCatalogueValues[k] + " " + cal_file_rules::Shown(s.Catalog[part][k]) +
                                    " は断面の値ではありません（カタログの値は 0 より大きい値です）");
    }
}

}  // namespace

void CheckDerivedValues(const CalLines& in, const CalFile& f, const DerivedLines& lines)
{
    CheckBatterFlag(in, f, lines.batterFlag);
    if (f.PierType == PierKind::Rc) {
        if (lines.slabThick > 0) CheckSlab(in, f, lines.slabThick);
    } else {
        if (lines.girderProps > 0) CheckGirderSection(in, f, lines.girderProps);
        CheckSpans(in, f, lines);
    }
    CheckPileCatalogue(in, f, lines.catalogue);
}

}  // namespace cal_file_derived
