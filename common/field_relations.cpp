/*
 * Checks relations that no single field's range can express: positions on the deck, the order of
 * layers and corrosion levels, years of protection, the pile joint and the rise of the M-φ points.
 * Each relation is one function that returns its first fault, an index and a reason, or nothing.
 * RelationRefusals gathers a project's named values and collects the refusals of all relations;
 * the Require functions apply the same relations while the calculation file is read and refuse at
 * a line of it. Lengths and levels are compared in whole steps of kPlaceDecimals, so values
 * written alike count as equal.
 */
#include "common/field_relations.h"

#include "common/cal_lines.h"
#include "common/cal_record.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <regex>

namespace field_relations {

namespace {

constexpr int kYearDecimals = 0;

std::string Fixed(double value, int decimals)
{
    char text[48];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

std::string Metres(double value) { return Fixed(value, kPlaceDecimals) + " m"; }

const char* DeckExtentWords(bool alongFace) { return alongFace ? "上部工の延長" : "上部工の幅"; }
const char* DirectionWords(bool alongFace) { return alongFace ? "法線平行方向" : "法線直角方向"; }

/// The load cases as the external-force screen's list names them.
std::string CaseWords(int c)
{
    static const char* const kNames[] = {
        "常時", "地震時", "クレーン設置時", "クレーン設置時＋地震時", "牽引時", "接岸時"};
    const bool along = c >= cal_codes::kParallelCaseOffset;
    // Cases from kParallelCaseOffset on repeat the same six names for the other direction. The
    // reduced number must lie in 0 to 5, as it indexes kNames directly.
    const int named = along ? c - cal_codes::kParallelCaseOffset : c;
    return std::string(DirectionWords(along)) + "の「" + kNames[named] + "」";
}

// The row counts from 1, so callers add one to a Fault's index. The same holds for the layer, row
// and point of LayerItem, SelfWeightItem, CorrosionItem and PointItem.
std::string RowItem(bool alongFace, int row)
{
    return std::string(DirectionWords(alongFace)) + " " + std::to_string(row) + " 列目の";
}
std::string LayerItem(const std::string& pile, int layer) { return pile + "の第 " + std::to_string(layer) + " 層の"; }
// `k` is shown as given, with nothing added.
std::string LoadItem(int c, int k) { return CaseWords(c) + "の集中荷重 " + std::to_string(k) + " の"; }
std::string SelfWeightItem(bool alongFace, int row)
{
    return std::string(DirectionWords(alongFace)) + "の第 " + std::to_string(row) + " 行の";
}
std::string CorrosionItem(int column, int row)
{
    return "杭 " + std::to_string(column) + " 列目の第 " + std::to_string(row) + " 行の";
}
std::string PointItem(const std::string& pile, int point) { return pile + "の点" + std::to_string(point) + "の"; }

}  // namespace

// 12.3456 at three decimals gives 12346. Surplus decimals are rounded away, not refused as in
// field_domains::WrittenSteps. The value must be finite and fit a long long once scaled.
long long Steps(double value, int decimals) { return std::llround(value * std::pow(10.0, decimals)); }

// The parts are joined without a separator, so each `why` opens with its own blank, particle or
// bracket.
std::string Refusal(const std::string& item, const ScreenField& field, const std::string& why)
{
    return item + run_rules::Words(field) + why;
}

std::optional<Fault> RowsOutOfPlace(const std::vector<double>& positions, double extent, bool alongFace)
{
    const long long edge = Steps(extent, kPlaceDecimals);
    long long before = 0;  // the deck's near edge
    for (std::size_t r = 0; r < positions.size(); ++r) {
        const long long at = Steps(positions[r], kPlaceDecimals);
        const int row = static_cast<int>(r) + 1;
        // Equal steps pass, so two rows may stand at one place. On a deck of 10 m the positions 0,
        // 2.5, 2.5, 2.4 fault at index 3.
        if (at < before)
            return Fault{static_cast<int>(r),
                         "で杭の列の位置 " + Metres(positions[r]) + " が" +
                             (r == 0 ? std::string("上部工の端 0.000 m")
                                     : std::to_string(row - 1) + " 列目の位置 " + Metres(positions[r - 1])) +
                             " より手前です（杭の列は 1 列目から順に並べ、列間隔は 0 以上にして下さい）"};
        // A row exactly on the far edge still passes.
        if (at > edge)
            return Fault{static_cast<int>(r),
                         "で杭の列の位置 " + Metres(positions[r]) + " が" + DeckExtentWords(alongFace) + " " +
                             Metres(extent) + " を超えています（杭の列は上部工の上に置いて下さい）"};
        before = at;
    }
    return std::nullopt;
}

// Strictly lower: tops that agree in their written decimals count as out of order, so a layer of
// no thickness is refused.
bool LayerBelow(double top, double aboveTop) { return Steps(top, kPlaceDecimals) < Steps(aboveTop, kPlaceDecimals); }

std::string LayersWhy(int above, double aboveTop, int below, double belowTop)
{
    return "（第 " + std::to_string(above) + " 層 " + Metres(aboveTop) + "、第 " + std::to_string(below) + " 層 " +
           Metres(belowTop) + "）が上から順に下がっていません（層は上から順に、下の層ほど低い標高で入力して下さい）";
}

std::optional<Fault> LayersOutOfOrder(const std::vector<double>& tops)
{
    // Starts at the second layer, so an empty list or a single layer is in order. The index is the
    // lower layer's, from 0, while the words count from 1: tops 3, 1, 1.5 fault at index 2 and
    // name layers 2 and 3.
    for (std::size_t k = 1; k < tops.size(); ++k)
        if (!LayerBelow(tops[k], tops[k - 1]))
            return Fault{static_cast<int>(k),
                         LayersWhy(static_cast<int>(k), tops[k - 1], static_cast<int>(k) + 1, tops[k])};
    return std::nullopt;
}

std::optional<Fault> LoadOffDeck(double x, double extent, bool alongFace)
{
    const long long at = Steps(x, kPlaceDecimals);
    // Both edges of the deck count as on it.
    if (at >= 0 && at <= Steps(extent, kPlaceDecimals)) return std::nullopt;
    // There is just one position to judge, so the index carries nothing; ProtectedBeyondLife and
    // JointOffPile give 0 for the same reason.
    return Fault{0,
                 " " + Metres(x) + " が上部工の外です（0 から" + DeckExtentWords(alongFace) + " " + Metres(extent) +
                     " までの位置にして下さい）"};
}

std::optional<Fault> SelfWeightOutOfPlace(const std::vector<double>& bounds, double extent, bool alongFace)
{
    const long long edge = Steps(extent, kPlaceDecimals);
    long long before = 0;
    for (std::size_t k = 0; k < bounds.size(); ++k) {
        const long long at = Steps(bounds[k], kPlaceDecimals);
        // Only a fall is refused; two equal bounds pass.
        if (at < before)
            return Fault{static_cast<int>(k),
                         " " + Metres(bounds[k]) + " が" +
                             (k == 0 ? std::string("上部工の端 0.000 m")
                                     : "第 " + std::to_string(k) + " 行の " + Metres(bounds[k - 1])) +
                             " より小さくなっています（範囲上限は昇順に入力して下さい）"};
        // The far edge itself is refused, unlike in RowsOutOfPlace. On a deck of 20 m the bounds
        // 5, 12 pass, while 5, 20 fault at index 1.
        if (at >= edge)
            return Fault{static_cast<int>(k),
                         " " + Metres(bounds[k]) + " が" + DeckExtentWords(alongFace) + " " + Metres(extent) +
                             " に達しています（範囲上限は上部工の中に置いて下さい）"};
        before = at;
    }
    return std::nullopt;
}

std::optional<Fault> CorrosionOutOfOrder(const std::vector<std::pair<int, double>>& rows)
{
    constexpr int kTypedLevel = 0;
    // The last row with a typed level; empty until one is met, so the first typed level has
    // nothing to be compared with.
    std::optional<std::size_t> above;
    for (std::size_t k = 0; k < rows.size(); ++k) {
        // Rows of other modes are passed over and do not become `above`. Modes 0, 1, 0 with levels
        // 2, 9, 3 compare the third row with the first, and 3 above 2 faults at index 2.
        if (rows[k].first != kTypedLevel) continue;
        if (above && Steps(rows[k].second, kPlaceDecimals) > Steps(rows[*above].second, kPlaceDecimals))
            return Fault{static_cast<int>(k),
                         " " + Metres(rows[k].second) + " が第 " + std::to_string(*above + 1) + " 行の範囲上限 " +
                             Metres(rows[*above].second) +
                             " より高い位置です（腐食の範囲は上から順に、下の行ほど低い標高で入力して下さい）"};
        above = k;
    }
    return std::nullopt;
}

std::optional<Fault> ProtectedBeyondLife(double protectedYears, double lifeYears)
{
    // Compared in whole years, and equal years pass: 30 years of protection in a life of 30 is
    // accepted.
    if (Steps(protectedYears, kYearDecimals) <= Steps(lifeYears, kYearDecimals)) return std::nullopt;
    return Fault{0,
                 " " + Fixed(protectedYears, 0) + " 年が「耐用年数」 " + Fixed(lifeYears, 0) +
                     " 年を超えています（腐食代が負になります。耐用年数以下にして下さい）"};
}

std::optional<Fault> JointOffPile(double joint, double length)
{
    const long long at = Steps(joint, kPlaceDecimals);
    // Needs its own test, as the comparison with the length below would let a negative joint pass.
    // Zero passes both tests, and so does a joint at the full length.
    if (at < 0) return Fault{0, " " + Metres(joint) + " は扱えません（0 は接合なし、接合は杭頭から下の正の位置です）"};
    if (at <= Steps(length, kPlaceDecimals)) return std::nullopt;
    return Fault{0,
                 " " + Metres(joint) + " が「杭全長」 " + Metres(length) +
                     " を超え、接合が杭の中にありません（杭全長以下にして下さい）"};
}

std::string MphiRiseWhy(int lower, double lowerValue, int upper, double upperValue)
{
    return "（点" + std::to_string(lower) + " " + Fixed(lowerValue, kMphiDecimals) + "、点" + std::to_string(upper) +
           " " + Fixed(upperValue, kMphiDecimals) + "）が点1から点3へ増えていません（増えるように入力して下さい）";
}

std::string MphiPositiveWhy(double value)
{
    return " " + Fixed(value, kMphiDecimals) + " は扱えません（正の値を入力して下さい）";
}

// Strict at the written decimals: values that differ only beyond kMphiDecimals do not rise.
bool MphiRises(double lower, double upper) { return Steps(lower, kMphiDecimals) < Steps(upper, kMphiDecimals); }

std::optional<MphiFault> MphiOutOfOrder(const std::array<double, 3>& moments, const std::array<double, 3>& curvatures)
{
    const std::array<const std::array<double, 3>*, 2> lines{&moments, &curvatures};
    for (int line = 0; line < 2; ++line) {
        const std::array<double, 3>& v = *lines[static_cast<std::size_t>(line)];
        // The strict comparison with 0 demands a positive first point; the rise after it then
        // keeps the other two positive.
        if (!MphiRises(0.0, v[0])) return MphiFault{line, {0, MphiPositiveWhy(v[0])}};
        // Moments 100, 180, 180 fault at index 2, and the words name points 2 and 3.
        for (std::size_t p = 1; p < v.size(); ++p)
            if (!MphiRises(v[p - 1], v[p]))
                return MphiFault{
                    line,
                    {static_cast<int>(p), MphiRiseWhy(static_cast<int>(p), v[p - 1], static_cast<int>(p) + 1, v[p])}};
    }
    return std::nullopt;
}

// ---- Open and the run check: the writer's values.

namespace {

/// The writer's values of a project, gathered by the relation they enter.
struct NamedValues {
    // Holds every value under its full name, indexed or not; a name given twice keeps its last
    // value. Reading an absent name with [] adds it as 0, which is why the checks take NamedValues
    // by non-const reference.
    std::map<std::string, double> scalar;                 // DeckLength, ServiceLife, …
    // Values stand in order of arrival. The index in a name is not used to place them, so the
    // input must come in the file's order.
    std::map<std::string, std::vector<double>> sequence;  // "KuiSpanPara", "KuiTable(1)(2).DosoTop", …
    std::map<std::string, std::vector<std::pair<int, double>>> corrosion;  // "KuiTable(0)(j)": (mode, level)
    std::vector<std::pair<int, int>> piles;                                // (i, j) in file order
    std::vector<std::pair<int, int>> soils;                                // (i, j) in file order
    std::vector<std::pair<int, int>> loads;                                // (case, k) in file order
};

NamedValues Gather(const std::vector<std::pair<std::string, double>>& values)
{
    // The first group is greedy, so only the last index comes off: "Jobuko.Jijyu(2).Upper(3)"
    // gives "Jobuko.Jijyu(2).Upper".
    static const std::regex indexed(R"(^(.*)\((\d+)\)$)");
    static const std::regex pile(R"(^KuiTable\((\d+)\)\((\d+)\)\.(\w+)(\((\d+)\))?$)");
    static const std::regex load(R"(^Gaibu\.Loads\((\d+)\)\.X\((\d+)\)$)");
    NamedValues v;
    std::map<std::string, int> pendingMode;  // the limit mode of a corrosion row, before its level
    for (const auto& [name, value] : values) {
        v.scalar[name] = value;
        std::smatch m;
        if (std::regex_match(name, m, load)) {
            v.loads.emplace_back(std::stoi(m[1]), std::stoi(m[2]));
        } else if (std::regex_match(name, m, pile)) {
            const int i = std::stoi(m[1]), j = std::stoi(m[2]);
            const std::string field = m[3], owner = "KuiTable(" + m[1].str() + ")(" + m[2].str() + ")";
            if (field == "DosoTop") {
                // The sequence is empty only before its first top, so each pile enters `soils`
                // once.
                if (v.sequence[owner + ".DosoTop"].empty()) v.soils.emplace_back(i, j);
                v.sequence[owner + ".DosoTop"].push_back(value);
            } else if (field == "Length") {
                // Length is what marks a pile: CheckPiles tests the joint and the M-φ points only
                // of piles that gave one.
                v.piles.emplace_back(i, j);
            } else if (field == "FskUpper") {
                // The mode stands at 0, a typed level, until the row's FskLimitMode arrives.
                v.corrosion[owner].emplace_back(0, value);
            } else if (field == "FskLimitMode" && !v.corrosion[owner].empty()) {
                // The mode goes to the row added last, so it must come after its own row's level.
                // A mode with no row before it is ignored.
                v.corrosion[owner].back().first = static_cast<int>(value);
            }
        } else if (name.rfind("KuiSpanPara(", 0) == 0 || name.rfind("KuiSpanPerp(", 0) == 0 ||
                   (name.rfind("Jobuko.Jijyu(", 0) == 0 && name.find(".Upper(") != std::string::npos)) {
            // The key is the name less its last index, so the spans of one direction, or the
            // bounds of one table, gather in one sequence.
            if (std::regex_match(name, m, indexed)) v.sequence[m[1]].push_back(value);
        }
    }
    return v;
}

void CheckRows(NamedValues& v, bool emptyTaken, std::vector<std::string>& refusals)
{
    for (const bool along : {true, false}) {
        // A copy, as the resize below must not shorten the gathered sequence.
        std::vector<double> rows = v.sequence[along ? "KuiSpanPara" : "KuiSpanPerp"];
        // A negative count becomes 0 first, as it has no value as std::size_t.
        const auto count = static_cast<std::size_t>(std::max(0.0, v.scalar[along ? "KuiCountPara" : "KuiCountPerp"]));
        // std::min lets the list only shrink; a count above the positions given would otherwise
        // add rows at 0, which would fault as standing before their neighbours.
        rows.resize(std::min(rows.size(), count));  // the line after the rows is the deck's far edge
        const double extent = v.scalar[along ? "DeckLength" : "DeckWidth"];
        if (emptyTaken && extent == 0.0) continue;  // no deck typed yet: the input check names it
        if (const std::optional<Fault> fault = RowsOutOfPlace(rows, extent, along))
            refusals.push_back(Refusal(RowItem(along, fault->index + 1), kRowSpacing, fault->why));
    }
}

void CheckCorrosionAndYears(NamedValues& v, std::vector<std::string>& refusals)
{
    if (const std::optional<Fault> fault = ProtectedBeyondLife(v.scalar["CathodicYears"], v.scalar["ServiceLife"]))
        refusals.push_back(Refusal("", kCathodicYears, fault->why));
    // Gather collects levels under any first index; only those under 0 are checked, the second
    // index giving the pile column for the words.
    static const std::regex column(R"(^KuiTable\(0\)\((\d+)\)$)");
    // The map runs in string order, so column 10 is reported before column 2.
    for (const auto& [owner, rows] : v.corrosion) {
        std::smatch m;
        if (!std::regex_match(owner, m, column)) continue;
        if (const std::optional<Fault> fault = CorrosionOutOfOrder(rows))
            refusals.push_back(Refusal(CorrosionItem(std::stoi(m[1]), fault->index + 1), kCorrosionUpper, fault->why));
    }
}

void CheckSelfWeights(NamedValues& v, bool emptyTaken, std::vector<std::string>& refusals)
{
    // Table 1 across the face line, 2 along it: the study direction's table
    // alone reaches the frame and the pages.
    const bool along = static_cast<int>(v.scalar["CalDirection"]) != 0;
    // find, not [], so that a table that was not given ends the check without adding an empty one.
    const auto found = v.sequence.find(along ? "Jobuko.Jijyu(2).Upper" : "Jobuko.Jijyu(1).Upper");
    const double extent = v.scalar[along ? "DeckLength" : "DeckWidth"];
    if (found == v.sequence.end() || (emptyTaken && extent == 0.0)) return;
    if (const std::optional<Fault> fault = SelfWeightOutOfPlace(found->second, extent, along))
        refusals.push_back(Refusal(SelfWeightItem(along, fault->index + 1), kSelfWeightBound, fault->why));
}

void CheckPiles(NamedValues& v, bool emptyTaken, std::vector<std::string>& refusals)
{
    for (const auto& [i, j] : v.piles) {
        const std::string owner = "KuiTable(" + std::to_string(i) + ")(" + std::to_string(j) + ").";
        const std::string words = run_rules::PileWords(i, j);
        if (const std::optional<Fault> fault =
                JointOffPile(v.scalar[owner + "SectChangePos"], v.scalar[owner + "Length"]))
            refusals.push_back(Refusal(words + "の", kJointPlace, fault->why));
        // Ends this pile's turn for other models, so a check that holds for every pile must stand
        // above it.
        if (static_cast<int>(v.scalar[owner + "NLModel"]) != kTypedMphiModel) continue;
        std::array<double, 3> moments{}, curvatures{};
        for (int p = 0; p < 3; ++p) {
            moments[static_cast<std::size_t>(p)] = v.scalar[owner + "Moment(" + std::to_string(p) + ")"];
            curvatures[static_cast<std::size_t>(p)] = v.scalar[owner + "Curvature(" + std::to_string(p) + ")"];
        }
        // All six values must be 0 to count as not typed; a single filled one brings on the full
        // test.
        const bool empty = moments == std::array<double, 3>{} && curvatures == std::array<double, 3>{};
        if (emptyTaken && empty) continue;  // points not typed yet: the run check names them
        if (const std::optional<MphiFault> fault = MphiOutOfOrder(moments, curvatures))
            refusals.push_back(
                Refusal(PointItem(words, fault->fault.index + 1), kPileMphi[fault->line], fault->fault.why));
    }
    // A pile without layer tops is not in this list and gets no refusal for its layers.
    for (const auto& [i, j] : v.soils) {
        const std::string owner = "KuiTable(" + std::to_string(i) + ")(" + std::to_string(j) + ").DosoTop";
        if (const std::optional<Fault> fault = LayersOutOfOrder(v.sequence[owner]))
            refusals.push_back(Refusal(LayerItem(run_rules::PileWords(i, j), fault->index + 1), kLayerTop, fault->why));
    }
}

void CheckLoads(NamedValues& v, bool emptyTaken, std::vector<std::string>& refusals)
{
    const int examined = static_cast<int>(v.scalar["GaibuCaseNo"]);
    for (const auto& [c, k] : v.loads) {
        if (c != examined) continue;  // only the examined case's loads reach the frame and the pages
        // The case number also gives the direction, so the extent follows from the case and not
        // from CalDirection as in CheckSelfWeights.
        const bool along = c >= cal_codes::kParallelCaseOffset;
        const double x = v.scalar["Gaibu.Loads(" + std::to_string(c) + ").X(" + std::to_string(k) + ")"];
        const double extent = v.scalar[along ? "DeckLength" : "DeckWidth"];
        if (emptyTaken && extent == 0.0) continue;
        if (const std::optional<Fault> fault = LoadOffDeck(x, extent, along))
            refusals.push_back(Refusal(LoadItem(c, k), kLoadPlace, fault->why));
    }
}

}  // namespace

// Each check appends in the order of the calls, so one run reports every relation that fails,
// though only the first fault of each sequence. `emptyTaken` lets a deck extent of 0 and points
// that are all 0 pass as not typed yet; the years and corrosion levels have no such exception.
std::vector<std::string> RelationRefusals(const std::vector<std::pair<std::string, double>>& values, bool emptyTaken)
{
    NamedValues v = Gather(values);
    std::vector<std::string> refusals;
    CheckRows(v, emptyTaken, refusals);
    CheckCorrosionAndYears(v, refusals);
    CheckSelfWeights(v, emptyTaken, refusals);
    CheckPiles(v, emptyTaken, refusals);
    CheckLoads(v, emptyTaken, refusals);
    return refusals;
}

// ---- The calculation-file reader.

void RequireRowInPlace(const CalLines& in, const CalFile& f, const std::vector<double>& positions, int count,
                       bool alongFace)
{
    if (static_cast<int>(positions.size()) > count) return;  // the far edge's line
    const std::optional<Fault> fault = RowsOutOfPlace(positions, alongFace ? f.DeckLength : f.DeckWidth, alongFace);
    // The whole list is checked each time, but only a fault in its last position is refused, as
    // that is the one the current line holds. The deck's extent must already be in `f`.
    if (fault && fault->index + 1 == static_cast<int>(positions.size()))
        in.RefuseLine(in.LineNo(), Refusal(RowItem(alongFace, fault->index + 1), kRowSpacing, fault->why));
}

void RequireLayerInOrder(const CalLines& in, const std::vector<cal::SoilLayer>& layers, std::size_t read,
                         const std::string& pile)
{
    std::vector<double> tops;
    // Only the first `read` layers are taken; the entries after them have not been read yet and
    // would be judged by values that are not the file's.
    for (std::size_t k = 0; k < read && k < layers.size(); ++k) tops.push_back(layers[k].Top);
    const std::optional<Fault> fault = LayersOutOfOrder(tops);
    // Refuses only when the layer just read is at fault, so that LineNo() points at its line.
    if (fault && fault->index + 1 == static_cast<int>(tops.size()))
        in.RefuseLine(in.LineNo(), Refusal(LayerItem(pile, fault->index + 1), kLayerTop, fault->why));
}

// Called for one load at a time. The examined case and the deck's extents must be in `f` before
// the loads are read.
void RequireLoadOnDeck(const CalLines& in, const CalFile& f, int c, int k, double x)
{
    if (c != f.LoadCase) return;  // only the examined case's loads reach the frame and the pages
    const bool along = c >= cal_codes::kParallelCaseOffset;
    if (const std::optional<Fault> fault = LoadOffDeck(x, along ? f.DeckLength : f.DeckWidth, along))
        in.RefuseLine(in.LineNo(), Refusal(LoadItem(c, k), kLoadPlace, fault->why));
}

void RequireSelfWeightInPlace(const CalLines& in, const CalFile& f, int d,
                              const std::vector<cal::SelfWeightPoint>& points, std::size_t read)
{
    // `d` of 1 is the table along the face line; any other counts as the one across it.
    const bool along = d == 1;
    if (along != (f.CalDirection == StudyDirection::Para)) return;  // the study direction's table alone is read
    std::vector<double> bounds;
    for (std::size_t k = 0; k < read && k < points.size(); ++k) bounds.push_back(points[k].Position);
    const std::optional<Fault> fault = SelfWeightOutOfPlace(bounds, along ? f.DeckLength : f.DeckWidth, along);
    // As with the layers, only the bound just read is refused. CalDirection and the deck's extents
    // must be read before the tables.
    if (fault && fault->index + 1 == static_cast<int>(bounds.size()))
        in.RefuseLine(in.LineNo(), Refusal(SelfWeightItem(along, fault->index + 1), kSelfWeightBound, fault->why));
}

void RequireCorrosionInOrder(const CalLines& in, int column, const std::vector<cal::CorrosionRow>& rows,
                             std::size_t read)
{
    std::vector<std::pair<int, double>> levels;
    // A row's LimitMode must be filled as well as its Upper before this call, as the mode decides
    // whether the level is compared at all.
    for (std::size_t k = 0; k < read && k < rows.size(); ++k) levels.emplace_back(rows[k].LimitMode, rows[k].Upper);
    const std::optional<Fault> fault = CorrosionOutOfOrder(levels);
    // Only the row just read is refused. A row of another mode cannot fault, so reading one
    // passes.
    if (fault && fault->index + 1 == static_cast<int>(levels.size()))
        in.RefuseLine(in.LineNo(), Refusal(CorrosionItem(column, fault->index + 1), kCorrosionUpper, fault->why));
}

// To be called once both years are read: with ServiceLife still at 0, a protection of 20 years
// would be refused.
void RequireProtectedWithinLife(const CalLines& in, const CalFile& f)
{
    if (const std::optional<Fault> fault = ProtectedBeyondLife(f.CathodicYears, f.ServiceLife))
        in.RefuseLine(in.LineNo(), Refusal("", kCathodicYears, fault->why));
}

// Needs both the joint's place and the pile's length in `s`; the refusal falls on the current
// line, whichever of the two it holds.
void RequireJointOnPile(const CalLines& in, const cal::PileSpec& s, const std::string& pile)
{
    if (const std::optional<Fault> fault = JointOffPile(s.SectChangePos, s.Length))
        in.RefuseLine(in.LineNo(), Refusal(pile + "の", kJointPlace, fault->why));
}

void RequireMphiInOrder(const CalLines& in, const cal::PileSpec& s, int momentLine, const std::string& pile)
{
    if (s.NLModel != kTypedMphiModel) return;
    // One call judges both lines of points after they are read. A fault in the moments is refused
    // at `momentLine`, which the caller has kept, and one in the curvatures at the current line.
    if (const std::optional<MphiFault> fault = MphiOutOfOrder(s.Points.M, s.Points.Phi))
        in.RefuseLine(fault->line == 0 ? momentLine : in.LineNo(),
                      Refusal(PointItem(pile, fault->fault.index + 1), kPileMphi[fault->line], fault->fault.why));
}

}  // namespace field_relations
