#include "main/model/domaincheck.h"

#include "common/field_domains.h"
#include "common/field_relations.h"
#include "common/run_rules.h"
#include "main/model/exampositions.h"
#include "main/model/writer.h"

#include <cstdio>
#include <map>
#include <optional>
#include <regex>
#include <utility>

namespace {

/// The indices of a writer's name ("KuiTable(2)(3).NValue(4)" gives 2, 3, 4).
std::vector<int> IndicesOf(const std::string& name)
{
    std::vector<int> indices;
    static const std::regex index("\\(([0-9]+)\\)");
    for (auto it = std::sregex_iterator(name.begin(), name.end(), index); it != std::sregex_iterator(); ++it)
        indices.push_back(std::stoi((*it)[1]));
    return indices;
}

/// The pile, corrosion row, soil layer, row or load a field stands for,
/// as the screens name it.
std::string ItemOf(const std::string& name)
{
    const std::vector<int> at = IndicesOf(name);
    const auto row = [&](std::size_t k) { return "第 " + std::to_string(at[k]) + " 行の"; };
    if (name.rfind("KuiTable(", 0) != 0) {
        if (name.rfind("Gaibu.Loads(", 0) == 0 && at.size() == 2) return "集中荷重の" + row(1);
        if (name.rfind("Jobuko.Jijyu(", 0) == 0 && at.size() == 2) return row(1);
        if (name.rfind("Jobuko.BeamRows(", 0) == 0 && at.size() == 1) return "受梁 " + std::to_string(at[0]) + " の";
        if (name.rfind("HoroLen(", 0) == 0 && at.size() == 1) return "桁 " + std::to_string(at[0]) + " の";
        return "";
    }
    if (at.size() < 2) return "";
    if (at[0] == 0) return "杭 " + std::to_string(at[1]) + " 列目の" + (at.size() >= 3 ? row(2) : "");
    const std::string pile = run_rules::PileWords(at[0], at[1]) + "の";
    static const std::regex layerField(
        R"(\.(DosoTop|Cohesion|UnitWeight|CohesionGrad|Phi|CohesionBase|WallFriction|BearingLayer|KhMethod|NValue|Kh|E0)\()");
    if (at.size() == 3 && std::regex_search(name, layerField)) return pile + "第 " + std::to_string(at[2]) + " 層の";
    return pile;
}

std::string Shown(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.10g", value);
    return text;
}

/// The walls of each pile in use: under half the diameter.
void CheckWalls(const std::vector<std::pair<std::string, double>>& values, std::vector<std::string>& refusals)
{
    struct Walls {
        double diameter = 0.0, joint = 0.0;
        std::array<double, 2> thick{};
    };
    std::map<std::string, Walls> piles;  // by "KuiTable(i)(j)"
    for (const auto& [name, value] : values) {
        const std::size_t dot = name.find(").");
        if (name.rfind("KuiTable(", 0) != 0 || dot == std::string::npos) continue;
        Walls& w = piles[name.substr(0, dot + 1)];
        const std::string field = name.substr(dot + 2);
        if (field == "Diameter") w.diameter = value;
        if (field == "Thick(0)") w.thick[0] = value;
        if (field == "Thick(1)") w.thick[1] = value;
        if (field == "SectChangePos") w.joint = value;
    }
    for (const auto& [pile, w] : piles)
        for (int part = 0; part < (w.joint > 0 ? 2 : 1); ++part)
            if (w.diameter > 0 && !field_domains::WallLeavesBore(w.thick[part], w.diameter)) {
                const std::vector<int> at = IndicesOf(pile);
                refusals.push_back(run_rules::PileWords(at[0], at[1]) + "の" +
                                   run_rules::Words(run_rules::kPileThick[part]) + " " + Shown(w.thick[part]) +
                                   " mm が" + run_rules::Words(run_rules::kPileDiameter) + " " + Shown(w.diameter) +
                                   " mm の半分以上で、杭の内側が残りません");
            }
}

/// The relations that keep the analysis' operands in their domains: a
/// final kh no lower than the initial, and a passive coefficient for each
/// soil layer on its pile's batter. A 0 of an empty box is left to the
/// run check's own rules.
void CheckOperandRelations(const std::vector<std::pair<std::string, double>>& values,
                           std::vector<std::string>& refusals)
{
    std::map<std::string, double> value;
    for (const auto& [name, v] : values) value[name] = v;
    const double initial = value["KhParam(0)"], final = value["KhParam(1)"];
    if (initial != 0.0 && final != 0.0 && !field_domains::KhFinalReachable(initial, final))
        refusals.push_back(run_rules::Words(field_domains::kKhFinal) +
                           field_domains::KhFinalBelowInitial(initial, final));
    const int rule = static_cast<int>(value["DosoFactors.WallFrictionRule"]);
    static const std::regex phi(R"((KuiTable\(\d+\)\(\d+\))\.Phi\((\d+)\))");
    for (const auto& [name, v] : values) {
        std::smatch m;
        if (!std::regex_match(name, m, phi)) continue;
        const std::string pile = m[1], layer = "(" + m[2].str() + ")";
        const std::string why = field_domains::NoPassiveCoefficient(
            v, value[pile + ".WallFriction" + layer], rule, value[pile + ".TiltAngle"]);
        if (!why.empty())
            refusals.push_back(
                ItemOf(name) +
                run_rules::Words(rule != 0 ? field_domains::kFrictionAngle : field_domains::kWallFriction) + why);
    }
}

/// The girders of a PC deck, from the values as the file carries them;
/// none where the file carries no girder.
std::optional<field_domains::GirderUnit> GirderUnitIn(const std::vector<std::pair<std::string, double>>& values)
{
    std::map<std::string, double> v;
    for (const auto& [name, value] : values) {
        // The catalogue girder's slots 0 and 4: its bottom width d0 and overhang d1 (mm).
        const std::size_t dim = name.find(".HoroDim(");
        v[name.rfind("HoroCatalog(", 0) == 0 && dim != std::string::npos ? name.substr(dim + 1) : name] = value;
    }
    if (v.count("Jobuko.HoroPerGirder") == 0 || v.count("HoroDim(0)") == 0 || v.count("HoroDim(4)") == 0)
        return std::nullopt;
    constexpr double kMmPerM = 1.0e3;
    return field_domains::GirderUnit{run_rules::CapBeamsAcrossFace(static_cast<int>(v["BeamDir"])) ? v["DeckWidth"]
                                                                                                   : v["DeckLength"],
                                     v["Jobuko.Curb(0).Width"] + v["Jobuko.Curb(1).Width"],
                                     v["HoroDim(0)"] / kMmPerM,
                                     v["HoroDim(4)"] / kMmPerM,
                                     static_cast<int>(v["Jobuko.HoroPerGirder"])};
}

/// The girders of a PC deck fit it (field_domains::GirdersFitDeck); a
/// refusal when they do not.
void CheckGirderFit(const std::vector<std::pair<std::string, double>>& values, std::vector<std::string>& refusals)
{
    const std::optional<field_domains::GirderUnit> unit = GirderUnitIn(values);
    if (unit && !field_domains::GirdersFitDeck(*unit))
        refusals.push_back(run_rules::Words(field_domains::kGirderCount) + field_domains::GirderFitWhy(*unit));
}

/// The places and orders between fields (common/field_relations.h).
void CheckRelations(const std::vector<std::pair<std::string, double>>& values, bool emptyTaken,
                    std::vector<std::string>& refusals)
{
    const std::vector<std::string> broken = field_relations::RelationRefusals(values, emptyTaken);
    refusals.insert(refusals.end(), broken.begin(), broken.end());
}

}  // namespace

std::vector<std::string> DomainRefusals(const Project& prj, bool emptyTaken)
{
    std::vector<std::string> refusals;
    Project copy = prj;  // the writer derives on the way
    // The examined frame is one of the pier's: its lists are rebuilt from the
    // pile rows, which would take an index past them for the first frame.
    const std::array<int16_t, 2> counts{copy.KuiCountPara(), copy.KuiCountPerp()};
    const auto frames = ExamFrameItems(copy, counts);
    const std::array<int16_t, 2> chosen{copy.ExamPosParaNo, copy.ExamPosPerpNo};
    for (std::size_t d = 0; d < frames.size(); ++d)
        if (!frames[d].empty() && (chosen[d] < 0 || chosen[d] >= static_cast<int>(frames[d].size())))
            refusals.push_back(run_rules::Words(run_rules::kExaminedFrame) + "（" +
                               (d == 0 ? "法線平行方向" : "法線直角方向") + "） " + std::to_string(chosen[d] + 1) +
                               " 番目は扱えません（1～" + std::to_string(frames[d].size()) + " 番目の検討位置）");
    if (!refusals.empty()) return refusals;
    Build_ExamPositions(copy, counts);
    std::vector<std::pair<std::string, double>> values;
    try {
        values = Build_ProjectFileValues(copy, 0.0F);
    } catch (const ProjectFieldError&) {
        return {};  // a value no writer can write: the save and the run say so themselves
    }
    for (const auto& [name, value] : values) {
        const field_domains::Domain& domain = field_domains::DomainOf(name);
        // A derived value is the derivation's, which checks it where it is made.
        if (domain.derived) continue;
        if (!(emptyTaken && value == 0.0) && !field_domains::Holds(domain, value))
            refusals.push_back(field_domains::Refusal(domain, value, ItemOf(name)));
    }
    CheckWalls(values, refusals);
    CheckOperandRelations(values, refusals);
    CheckGirderFit(values, refusals);
    CheckRelations(values, emptyTaken, refusals);
    return refusals;
}

std::optional<ImpreciseValue> FirstImpreciseValue(const Project& prj)
{
    Project copy = prj;  // the writer derives on the way
    if (copy.KuiCountPara() > 0 && copy.KuiCountPerp() > 0)
        Build_ExamPositions(copy, {copy.KuiCountPara(), copy.KuiCountPerp()});
    std::vector<std::pair<std::string, double>> values;
    try {
        values = Build_ProjectFileValues(copy, 0.0F);
    } catch (const ProjectFieldError&) {
        return std::nullopt;  // the save and the run say so themselves
    }
    for (const auto& [name, value] : values) {
        const field_domains::Domain& domain = field_domains::DomainOf(name);
        if (domain.derived || field_domains::Precise(domain, value)) continue;
        char shown[40];
        std::snprintf(shown, sizeof shown, "%.15g", value);
        return ImpreciseValue{value,
                              ItemOf(name) + run_rules::Words(domain.field) + " " + shown + " は小数 " +
                                  std::to_string(domain.decimals) + " 桁までの欄です（" +
                                  field_domains::Allowed(domain) + "）"};
    }
    return std::nullopt;
}

std::optional<field_domains::GirderUnit> GirderUnitOf(Project prj)
{
    try {
        return GirderUnitIn(Build_ProjectFileValues(prj, 0.0F));  // the writer derives on the way
    } catch (const ProjectFieldError&) {
        return std::nullopt;  // a value no writer can write: the save and the run say so themselves
    }
}
