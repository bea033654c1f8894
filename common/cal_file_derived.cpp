#include "common/cal_file_derived.h"

#include "common/cal_file_rules.h"
#include "common/cal_lines.h"
#include "common/derived_values.h"
#include "common/run_rules.h"

#include <array>
#include <iterator>
#include <string>
#include <utility>

namespace cal_file_derived {

namespace {

using cal_file_rules::RefuseField;

constexpr run_rules::ScreenField kPileCatalogue{"杭寸法画面", "「カタログ値を用いる」の断面性能"};
constexpr run_rules::ScreenField kGirderSection{"上部工画面", "「ホロー桁の断面性能」"};

constexpr std::array<const char*, 4> kPileCatalogueValues = {
    "断面積 (cm2)", "断面二次モーメント (cm4)", "断面係数 (cm3)", "断面二次半径 (cm)"};
// The girder's section values that a section always has above 0: all but
// the prestress eccentricity ep, which may be 0.
constexpr std::array<int, 7> kGirderPositive = {0, 1, 2, 4, 5, 6, 7};
constexpr std::array<const char*, 8> kGirderValues = {"Ac", "yu", "yl", "ep", "I", "wu", "wl", "wp"};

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
    if (f.PierType == PierKind::Pc && lines.girderProps > 0) CheckGirderSection(in, f, lines.girderProps);
    CheckPileCatalogue(in, f, lines.catalogue);
}

}  // namespace cal_file_derived
