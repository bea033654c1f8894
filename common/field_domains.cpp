#include "common/field_domains.h"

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
constexpr ScreenField kGirders{"上部工画面", "「桁本数」"};
constexpr ScreenField kApSlab[4]{{"上部工画面", "「連接版 厚さ」"},
                                 {"上部工画面", "「連接版 自重」"},
                                 {"上部工画面", "「連接版舗装厚」"},
                                 {"上部工画面", "「連接版舗装 自重」"}};
constexpr ScreenField kWaveFormula{"他外力画面", "「揚圧力の計算式」"};
constexpr ScreenField kNValue{"土質条件画面", "「N値(回)」"};

// Upper edges are the widest value the writer's pattern leaves a blank for
// in its 11-character field, or the screen's own bound where it has one.
const std::vector<Domain> kDomains{
    {"MpFactor", run_rules::kMpFactor, 0.0, 99.99, kOpen, kShut, 2},
    // Ra takes sqrt(2μ - 1): a ductility of 0.5 or less has no capacity.
    {"AllowDuctility", run_rules::kAllowDuctility, 0.5, 99.99, kOpen, kShut, 2},
    {"ConvTol(*)", run_rules::kConvergence, 0.0, 99.99, kOpen, kShut, 2},
    {"IterLimit", run_rules::kConvergence, 1.0, 32767.0, kShut, kShut, 0},
    // The members are cut at this pitch (m): none is no pitch.
    {"DivPitch", run_rules::kConvergence, 0.0, 99.9, kOpen, kShut, 1},
    {"KhParam(0)", run_rules::kSeismicCoefficient, 0.0, 9.999, kOpen, kShut, 3},
    {"KhParam(1)", run_rules::kSeismicCoefficient, 0.0, 9.999, kOpen, kShut, 3},
    {"KhParam(2)", run_rules::kSeismicCoefficient, 0.0, 9.999, kOpen, kShut, 3},
    {"KhParam(3)", run_rules::kSeismicCoefficient, 0.0, 9.999, kOpen, kShut, 3},
    {"DeckLength", run_rules::kDeckLength, 0.0, 999.999, kOpen, kShut, 3},
    {"DeckWidth", run_rules::kDeckWidth, 0.0, 999.999, kOpen, kShut, 3},
    {"SlabWidth", kSlabWidth, 0.0, 999.999, kShut, kShut, 3},
    {"BeamDir", kBeamDir, 0.0, 1.0, kShut, kShut, 0},
    {"ServiceLife", kServiceLife, 0.0, 9999.0, kShut, kShut, 0},
    {"CathodicYears", kCathodicYears, 0.0, 9999.0, kShut, kShut, 0},
    // A corrosion rate only takes steel away (mm a year).
    {"KuiTable(*)(*).FskRate(*)", run_rules::kCorrosionRate, 0.0, 99.999, kShut, kShut, 3},
    {"Jobuko.UnitWeights(0)", kUnitWeight[0], 0.0, 99.999, kShut, kShut, 3},
    {"Jobuko.UnitWeights(1)", kUnitWeight[1], 0.0, 99.999, kShut, kShut, 3},
    {"Jobuko.UnitWeights(2)", kUnitWeight[2], 0.0, 99.999, kShut, kShut, 3},
    {"Jobuko.UnitWeights(3)", kUnitWeight[3], 0.0, 99.999, kShut, kShut, 3},
    {"Jobuko.UnitWeights(4)", kUnitWeight[4], 0.0, 99.999, kShut, kShut, 3},
    // The girder spacing divides by n - 1.
    {"Jobuko.HoroPerGirder", kGirders, 2.0, 99.0, kShut, kShut, 0},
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

}  // namespace field_domains
