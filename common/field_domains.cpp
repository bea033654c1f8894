#include "common/field_domains.h"

#include "common/wall_friction.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

namespace field_domains {

namespace {

using run_rules::ScreenField;

constexpr bool kOpen = true, kShut = false;
constexpr double kSpellingError = 1e-9;  // relative error of a decimal read into a double, with room

// Screens' captions of fields that no run rule names yet.
constexpr ScreenField kSlabWidth{"基本条件画面", "「連接版 幅」"};
constexpr ScreenField kServiceLife{"基本条件画面（腐食）", "「耐用年数」"};
constexpr ScreenField kCathodicYears{"基本条件画面（腐食）", "「電気防食有効年数」"};
constexpr ScreenField kBeamDir{"上部工画面", "「受梁の設置位置」"};
constexpr ScreenField kUnitWeight[5]{{"上部工画面", "「受梁の単位体積重量」"},
                                     {"上部工画面", "「ホロー桁の単位体積重量」"},
                                     {"上部工画面", "「桁間コンクリートの単位体積重量」"},
                                     {"上部工画面", "「地覆コンクリートの単位体積重量」"},
                                     {"上部工画面", "「舗装の単位体積重量」"}};
constexpr ScreenField kApSlab[4]{{"上部工画面", "「連接版 厚さ」"},
                                 {"上部工画面", "「連接版 自重」"},
                                 {"上部工画面", "「連接版舗装厚」"},
                                 {"上部工画面", "「連接版舗装 自重」"}};
constexpr ScreenField kWaveFormula{"他外力画面", "「揚圧力の計算式」"};
constexpr ScreenField kNValue{"土質条件画面", "「N値(回)」"};
constexpr ScreenField kConcreteE{"基本条件画面", "「上部工コンクリートのヤング係数」"};
constexpr ScreenField kGirderE{"上部工画面", "「ホロー桁のヤング係数」"};
constexpr ScreenField kFillE{"上部工画面", "「桁間コンクリートのヤング係数」"};
constexpr ScreenField kYieldStress{"杭寸法画面", "「降伏応力度 (kN/m2)」"};
constexpr ScreenField kConcreteFck{"基本条件画面", "「上部工コンクリートの設計基準強度」"};
constexpr ScreenField kCtoNDenom{"基本条件画面", "「粘性土のN値換算 qu = N / X の X」"};

// Upper edges are the widest value the writer's pattern leaves a blank for
// in its 11-character field, or the screen's own bound where it has one.
const std::vector<Domain> kDomains{
    // The deck concrete's design strength (N/mm2): a concrete has one.
    {"ConcreteFck", kConcreteFck, 0.0, 9999999.9, kOpen, kShut, 1},
    {"MpFactor", run_rules::kMpFactor, 0.0, 99.99, kOpen, kShut, 2},
    // Ra takes sqrt(2μ - 1): a ductility of 0.5 or less has no capacity.
    {"AllowDuctility", run_rules::kAllowDuctility, 0.5, 99.99, kOpen, kShut, 2},
    {"ConvTol(*)", run_rules::kConvergence, 0.0, 99.99, kOpen, kShut, 2},
    {"IterLimit", run_rules::kConvergence, 1.0, 32767.0, kShut, kShut, 0},
    // The members are cut at this pitch (m): none is no pitch.
    {"DivPitch", run_rules::kConvergence, 0.0, 99.9, kOpen, kShut, 1},
    {"KhParam(0)", run_rules::kSeismicSettings[0], 0.0, 9.999, kOpen, kShut, 3},
    {"KhParam(1)", run_rules::kSeismicSettings[1], 0.0, 9.999, kOpen, kShut, 3},
    {"KhParam(2)", run_rules::kSeismicSettings[2], 0.0, 9.999, kOpen, kShut, 3},
    {"KhParam(3)", run_rules::kSeismicSettings[3], 0.0, 9.999, kOpen, kShut, 3},
    {"DeckLength", run_rules::kDeckLength, 0.0, 999.999, kOpen, kShut, 3},
    {"DeckWidth", run_rules::kDeckWidth, 0.0, 999.999, kOpen, kShut, 3},
    {"SlabWidth", kSlabWidth, 0.0, 999.999, kShut, kShut, 3},
    {"BeamDir", kBeamDir, 0.0, 1.0, kShut, kShut, 0},
    {"ServiceLife", kServiceLife, 0.0, 9999.0, kShut, kShut, 0},
    {"CathodicYears", kCathodicYears, 0.0, 9999.0, kShut, kShut, 0},
    // A corrosion rate only takes steel away (mm a year).
    {"KuiTable(*)(*).FskRate(*)", run_rules::kCorrosionRate, 0.0, 99.999, kShut, kShut, 3},
    // A clay layer's N from qu = N / X: X divides; at 0 the layer would get
    // N 0 and no subgrade reaction.
    {"CtoNDenom", kCtoNDenom, 0.0, 999999.99, kOpen, kShut, 2},
    {"Jobuko.UnitWeights(0)", kUnitWeight[0], 0.0, 99.999, kShut, kShut, 3},
    {"Jobuko.UnitWeights(1)", kUnitWeight[1], 0.0, 99.999, kShut, kShut, 3},
    {"Jobuko.UnitWeights(2)", kUnitWeight[2], 0.0, 99.999, kShut, kShut, 3},
    {"Jobuko.UnitWeights(3)", kUnitWeight[3], 0.0, 99.999, kShut, kShut, 3},
    {"Jobuko.UnitWeights(4)", kUnitWeight[4], 0.0, 99.999, kShut, kShut, 3},
    // The girder spacing divides by n - 1.
    {"Jobuko.HoroPerGirder", kGirderCount, 2.0, 99.0, kShut, kShut, 0},
    {"Jobuko.ApSlab(0)", kApSlab[0], 0.0, 99.999, kShut, kShut, 3},
    {"Jobuko.ApSlab(1)", kApSlab[1], 0.0, 99.999, kShut, kShut, 3},
    {"Jobuko.ApSlab(2)", kApSlab[2], 0.0, 99.999, kShut, kShut, 3},
    {"Jobuko.ApSlab(3)", kApSlab[3], 0.0, 99.999, kShut, kShut, 3},
    {"KuiTable(*)(*).Diameter", run_rules::kPileDiameter, 0.0, 9999.999, kOpen, kShut, 3},
    // A wall of 0 is one not given (no joint, no lower wall): the run rules say so.
    {"KuiTable(*)(*).Thick(0)", run_rules::kPileThick[0], 0.0, 999.999, kShut, kShut, 3},
    {"KuiTable(*)(*).Thick(1)", run_rules::kPileThick[1], 0.0, 999.999, kShut, kShut, 3},
    {"KuiTable(*)(*).NValue(*)", kNValue, 0.0, 999.99, kShut, kShut, 2},
    // 0: P = 2･γw･H, 1: P = 4･γw･H.
    {"Gaibu.WaveFormula", kWaveFormula, 0.0, 1.0, kShut, kShut, 0},

    // ---- Operands of the analysis' roots and divisions.
    // The yield curvature sy / E / (D/2) is taken under a root: 0 is the
    // steel grade's stress, a negative stress has no curvature.
    {"KuiTable(*)(*).YieldStress", kYieldStress, 0.0, 999999.99, kShut, kShut, 2},
    // The passive coefficient's root sin φ sin(φ - δ): a negative φ has no
    // friction; past 45° the root nears 1 at the steepest batter (the
    // relation PassiveHasValue below holds the rest).
    {"KuiTable(*)(*).Phi(*)", kFrictionAngle, 0.0, 45.0, kShut, kShut, 1},
    // The deck's and the girders' EI: none leaves the frame singular. The
    // fill concrete's share n = Ef / Eg may be none.
    {"ConcreteE", kConcreteE, 0.0, 99999.999, kOpen, kShut, 3},
    {"Jobuko.HoroE", kGirderE, 0.0, 99999.999, kOpen, kShut, 3},
    {"Jobuko.FillConcE", kFillE, 0.0, 99999.999, kShut, kShut, 3},
};

/// Whether `name` is `pattern` with each "(*)" an index of digits.
bool Matches(const char* pattern, const std::string& name)
{
    std::size_t n = 0;
    for (const char* p = pattern; *p != '\0'; ++p) {
        if (p[0] == '(' && p[1] == '*' && p[2] == ')') {
            if (n >= name.size() || name[n] != '(') return false;
            const std::size_t digits = ++n;
            while (n < name.size() && std::isdigit(static_cast<unsigned char>(name[n]))) ++n;
            if (n == digits || n >= name.size() || name[n] != ')') return false;
            ++n;
            p += 2;
            continue;
        }
        if (n >= name.size() || name[n] != *p) return false;
        ++n;
    }
    return n == name.size();
}

/// `text` less its blanks (a caption's row field is right-aligned in blanks).
std::string Trimmed(const std::string& text)
{
    std::string out;
    for (char c : text)
        if (c != ' ') out += c;
    return out;
}

/// The row numbers a caption names ("1,2" of "法線直角方向　杭 1,2  列目",
/// of "1,2", or "19", "20" of "19～20").
std::vector<int> RowsNamed(const std::string& caption)
{
    std::vector<int> rows;
    for (std::size_t k = 0; k < caption.size();) {
        if (!std::isdigit(static_cast<unsigned char>(caption[k]))) {
            ++k;
            continue;
        }
        const std::size_t first = k;
        while (k < caption.size() && std::isdigit(static_cast<unsigned char>(caption[k]))) ++k;
        constexpr std::size_t kLongestRow = 4;  // a longer number names no row of a pier
        rows.push_back(k - first > kLongestRow ? -1 : std::stoi(caption.substr(first, k - first)));
    }
    return rows;
}

std::string Fixed(double value, int decimals)
{
    char text[48];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

}  // namespace

const std::vector<Domain>& Domains() { return kDomains; }

const Domain* DomainOf(const std::string& name)
{
    for (const Domain& d : kDomains)
        if (Matches(d.name, name)) return &d;
    return nullptr;
}

double Step(const Domain& domain) { return std::pow(10.0, -domain.decimals); }

std::string Allowed(const Domain& domain)
{
    const std::string low = Fixed(domain.low, domain.decimals), high = Fixed(domain.high, domain.decimals);
    std::string words = low + (domain.lowOpen ? " を超え " : " 以上 ") + high + (domain.highOpen ? " 未満" : " 以下");
    words += domain.decimals == 0 ? "の整数" : "、小数 " + std::to_string(domain.decimals) + " 桁まで";
    return words;
}

bool Holds(const Domain& domain, double value)
{
    if (!std::isfinite(value)) return false;
    const double scaled = value / Step(domain);
    // A value the field's decimals carry is a whole number of steps, to
    // the rounding of its decimal spelling (a double's 16 digits): 900.0005
    // is no value of a field of three decimals.
    if (std::fabs(scaled - std::round(scaled)) > kSpellingError * std::max(1.0, std::fabs(scaled))) return false;
    const double low = domain.low, high = domain.high;
    if (domain.lowOpen ? !(value > low) : !(value >= low)) return false;
    return domain.highOpen ? value < high : value <= high;
}

std::string Refusal(const Domain& domain, double value, const std::string& item)
{
    char shown[48];
    std::snprintf(shown, sizeof shown, "%.10g", value);
    return item + run_rules::Words(domain.field) + " " + shown + " は扱えません（" + Allowed(domain) + "）";
}

double PassiveRootRatio(double phi, double delta, double psi)
{
    const double degree = std::acos(-1.0) / 180.0;  // [rad]
    const double f = phi * degree, dl = delta * degree, p = psi * degree;
    const double cp = std::cos(p), cpd = std::cos(p + dl);
    return std::sin(f) * std::sin(f - dl) / (cpd * cp);
}

std::string KhFinalBelowInitial(double initial, double final)
{
    return " " + Fixed(final, 3) + " が初期設計震度 " + Fixed(initial, 3) +
           " より小さく、荷重ステップがありません（初期設計震度以上）";
}

std::string NoPassiveCoefficient(double phi, double typedDelta, int wallFrictionRule, double tiltDeg)
{
    const double delta = WallFrictionUsed(wallFrictionRule, typedDelta, phi);
    if (PassiveHasValue(phi, delta, tiltDeg) && PassiveHasValue(phi, delta, -tiltDeg)) return "";
    std::string words = " φ " + Fixed(phi, 1) + " 度・δ " + Fixed(delta, 1) + " 度" +
                        (wallFrictionRule != 0 ? "（δ = -φ/6）" : "") + "、傾斜角 ±" + Fixed(std::fabs(tiltDeg), 1) +
                        " 度の杭では受働土圧係数が求まりません（";
    words += wallFrictionRule != 0 ? "内部摩擦角φを小さくして下さい）" : "壁面摩擦角δを φ 以下で 0 に近づけて下さい）";
    return words;
}

bool PassiveHasValue(double phi, double delta, double psi)
{
    const double degree = std::acos(-1.0) / 180.0;
    if (!(std::cos(psi * degree) > 0.0 && std::cos(psi * degree + delta * degree) > 0.0)) return false;
    const double ratio = PassiveRootRatio(phi, delta, psi);
    return ratio >= 0.0 && ratio < 1.0;
}

// ---- Relations between fields.

double GirderJoint(const GirderUnit& unit)
{
    if (unit.count < 2) return 0.0;
    const double n = unit.count;
    return (unit.breadth - (unit.curbs + 2.0 * unit.overhang) - n * unit.bottom) / (n - 1.0);
}

bool GirdersFitDeck(const GirderUnit& unit)
{
    // The file keeps the deck and curbs to the millimetre and the girder to
    // the millimetre: a gap far below one is the rounding of the sum.
    constexpr double kNoise_m = 1e-6;
    return unit.count < 2 || GirderJoint(unit) - 2.0 * unit.overhang > -kNoise_m;
}

int MostGirdersFitting(GirderUnit unit)
{
    const Domain& count = *DomainOf("Jobuko.HoroPerGirder");
    int most = 1;
    for (unit.count = static_cast<int>(count.low); unit.count <= static_cast<int>(count.high); ++unit.count)
        if (GirdersFitDeck(unit)) most = unit.count;
    return most;
}

std::string GirderFitWhy(const GirderUnit& unit)
{
    const double joint = GirderJoint(unit);
    return " " + std::to_string(unit.count) + " 本ではホロー桁（下幅 " + Fixed(unit.bottom, 3) + " m、張出し " +
           Fixed(unit.overhang, 3) + " m）が上部工の幅 " + Fixed(unit.breadth, 3) + " m（地覆 " + Fixed(unit.curbs, 3) +
           " m を除く）に収まりません（フランジの間 " + Fixed(joint - 2.0 * unit.overhang, 3) + " m、桁間の目地 " +
           Fixed(joint, 3) + " m）";
}

std::string FrameOutOfGround(const std::vector<FramePileGround>& piles)
{
    std::string named;
    for (const FramePileGround& pile : piles) {
        if (run_rules::PileInGround(pile.layerTops, pile.tip)) return {};
        named += "\n  " + pile.name;
    }
    if (piles.empty()) return {};
    return std::string(run_rules::kFrameOutOfGroundWords) + "。" + named + "\nこれらの杭の土層を入力して下さい（" +
           run_rules::kLayerTop.caption + "を杭先端より上に）。";
}

std::vector<ExamFrame> ExamFrames(const std::vector<double>& positions, int count, bool everyRowAtOnePlace)
{
    const auto at = [&](int r) { return r >= 0 && r < static_cast<int>(positions.size()) ? positions[r] : 0.0; };
    std::vector<ExamFrame> frames;
    if (everyRowAtOnePlace) {
        std::vector<bool> taken(static_cast<std::size_t>(std::max(count, 0)) + 1, false);
        for (int i = 1; i <= count; ++i) {
            if (taken[i]) continue;
            ExamFrame frame{i, 0, {}};
            for (int j = i; j <= count; ++j)
                if (at(j) == at(i)) {  // exact: a double row shares its frame
                    frame.rows.push_back(j);
                    taken[j] = true;
                }
            frame.groupFlag = frame.rows.size() > 1 ? 1 : 0;
            frames.push_back(frame);
        }
        return frames;
    }
    for (int t = 1; t <= count; ++t) {
        const bool pair = t < count && at(t) == at(t + 1);
        frames.push_back(pair ? ExamFrame{t, 1, {t, t + 1}} : ExamFrame{t, 0, {t}});
        if (pair) ++t;
    }
    return frames;
}

std::string FrameCaption(bool everyRowAtOnePlace, const std::vector<int>& rows)
{
    std::string list;
    for (int r : rows) list += (list.empty() ? "" : ",") + std::to_string(r);
    constexpr std::size_t kRowField = 20;
    if (list.size() < kRowField) list.insert(0, kRowField - list.size(), ' ');
    return std::string(everyRowAtOnePlace ? "法線直角方向　杭" : "法線平行方向　杭") + list + "  列目";
}

std::string ExamFrameFault(const ExamFrameGiven& given, const std::vector<ExamFrame>& frames, int rowCount,
                           bool everyRowAtOnePlace, bool& captionWrong)
{
    captionWrong = false;
    const std::string direction = everyRowAtOnePlace ? "（法線平行方向）" : "（法線直角方向）";
    const std::string count = std::to_string(frames.size());
    if (given.chosen < 0 || given.chosen >= static_cast<int>(frames.size()))
        return direction + " " + std::to_string(given.chosen + 1) + " 番目は扱えません（1～" + count +
               " 番目の検討位置）";
    if (given.count != static_cast<int>(frames.size()))
        return direction + "の数 " + std::to_string(given.count) + " が杭の列の位置から決まる " + count +
               " と異なります";
    const ExamFrame& frame = frames[static_cast<std::size_t>(given.chosen)];
    const std::string rows = Trimmed(FrameCaption(everyRowAtOnePlace, frame.rows));
    // One row of rows standing together may be examined alone (from the
    // side), never rows apart as one.
    if (given.firstRow0 + 1 != frame.firstRow || (given.groupFlag != 0 && frame.groupFlag == 0))
        return direction + " " + std::to_string(given.chosen + 1) + " 番目（杭 " + std::to_string(given.firstRow0 + 1) +
               " 列目から、組杭の指定 " + std::to_string(given.groupFlag) + "）が杭の列の位置から決まる「" + rows +
               "」と異なります（組杭は同じ位置に立つ杭の列だけです）";
    const std::vector<int> named = RowsNamed(given.caption);
    const bool pastPier = std::any_of(named.begin(), named.end(), [&](int r) { return r < 1 || r > rowCount; });
    if (pastPier || (!named.empty() && std::find(named.begin(), named.end(), frame.firstRow) == named.end())) {
        captionWrong = true;
        return direction + "の表示「" + Trimmed(given.caption) + "」が " + std::to_string(given.chosen + 1) +
               " 番目の検討位置「" + rows + "」の杭の列を指していません";
    }
    return {};
}

}  // namespace field_domains
