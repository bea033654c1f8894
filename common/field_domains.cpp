/*
 * Finds the table row that governs a field name, tests values against it and words the refusals. A
 * lookup reduces the name to its skeleton, takes the rows that share it and lets the pattern match
 * decide. Precise and Holds both go through WrittenSteps, so a value's precision is settled before
 * its range. The second half holds relations that need several fields: passive pressure, girder
 * fit, piles in the ground and the examined frame. KhFinalBelowInitial and GirderFitWhy only word
 * a refusal, so their callers must have tested the condition first.
 */
#include "common/field_domains.h"

#include "common/field_names.h"
#include "common/wall_friction.h"
#include "platform/vbnumber.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <unordered_map>

namespace field_domains {

namespace {

constexpr double kSpellingError = 1e-9;  // relative error of a decimal read into a double, with room

/// The index of `name` at `n` ("(12)" gives 12), `n` moved past it; none
/// when no index of digits stands there.
std::optional<long> IndexAt(const std::string& name, std::size_t& n)
{
    if (n >= name.size() || name[n] != '(') return std::nullopt;
    const std::size_t digits = ++n;
    while (n < name.size() && std::isdigit(static_cast<unsigned char>(name[n]))) ++n;
    // At most six digits keep std::stol from overflowing, and "()" is no index. On this failure
    // `n` has already moved past the parenthesis, so the caller must give up on the name, as
    // Matches does.
    if (n == digits || n - digits > 6 || n >= name.size() || name[n] != ')') return std::nullopt;
    const long index = std::stol(name.substr(digits, n - digits));
    ++n;
    return index;
}

/// Whether `name` is `pattern` with each "(*)" an index of digits and each
/// "(a..b)" an index from a to b; a row's own name matches itself.
bool Matches(const char* pattern, const std::string& name)
{
    // A row's own name holds "(*)", which has no digits for IndexAt to read, so this equality is
    // what lets it find itself.
    if (name == pattern) return true;
    std::size_t n = 0;
    for (const char* p = pattern; *p != '\0'; ++p) {
        if (p[0] == '(' && p[1] == '*' && p[2] == ')') {
            if (!IndexAt(name, n)) return false;
            p += 2;
            continue;
        }
        // strstr searches the whole rest of the pattern, so the ".." must also stand before the
        // next ")". In "(1)(2..5)" the first parenthesis is a fixed index and is compared as plain
        // text.
        if (p[0] == '(' && std::isdigit(static_cast<unsigned char>(p[1])) && std::strstr(p, "..") != nullptr &&
            std::strchr(p, ')') > std::strstr(p, "..")) {
            char* end = nullptr;
            const long low = std::strtol(p + 1, &end, 10);
            // `end` stands on the first dot after the low bound, so the high bound starts two
            // characters on: "(1..3)" gives 1 and 3 and leaves `end` on the closing parenthesis.
            const long high = std::strtol(end + 2, &end, 10);
            const std::optional<long> index = IndexAt(name, n);
            if (!index || *index < low || *index > high) return false;
            p = end;  // at ')'
            continue;
        }
        if (n >= name.size() || name[n] != *p) return false;
        ++n;
    }
    // A name with text left over after the pattern is no match.
    return n == name.size();
}

/// `name` less its indices: "KuiTable(2)(3).Length" and "KuiTable(*)(*).Length"
/// both give "KuiTable().Length", the key the rows are found by.
std::string Skeleton(const std::string& name)
{
    std::string out;
    for (std::size_t n = 0; n < name.size(); ++n) {
        out += name[n];
        // The skip stops before the closing parenthesis, which the next turn copies. A range
        // "(1..3)" is dropped like digits, so its row shares the key of the names it covers; an
        // unclosed parenthesis drops the rest of the name.
        if (name[n] != '(') continue;
        while (n + 1 < name.size() && name[n + 1] != ')') ++n;
    }
    return out;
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
    // A range is not expanded: "1～3" gives 1 and 3, without 2.
    std::vector<int> rows;
    for (std::size_t k = 0; k < caption.size();) {
        if (!std::isdigit(static_cast<unsigned char>(caption[k]))) {
            ++k;
            continue;
        }
        const std::size_t first = k;
        while (k < caption.size() && std::isdigit(static_cast<unsigned char>(caption[k]))) ++k;
        constexpr std::size_t kLongestRow = 4;  // a longer number names no row of a pier
        // -1 lies below row 1, so ExamFrameFault takes an overlong number as past the pier. The
        // limit also keeps std::stoi from overflowing.
        rows.push_back(k - first > kLongestRow ? -1 : std::stoi(caption.substr(first, k - first)));
    }
    return rows;
}

/// "0", "0.0", "0.000": a pattern of `decimals`.
std::string WrittenPattern(int decimals)
{
    return decimals == 0 ? "0" : "0." + std::string(static_cast<std::size_t>(decimals), '0');
}

// For wording only; the range checks go through WrittenSteps. A text longer than 47 characters is
// cut to fit the buffer.
std::string Fixed(double value, int decimals)
{
    char text[48];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

}  // namespace

const Domain* FindDomain(const std::string& name)
{
    // Built on the first lookup. It keeps pointers into the vector Domains() returns, so that
    // vector must not change afterwards. A multimap, as rows for different index ranges can share
    // one skeleton.
    static const std::unordered_multimap<std::string, const Domain*> bySkeleton = [] {
        std::unordered_multimap<std::string, const Domain*> rows;
        for (const Domain& d : Domains()) rows.emplace(Skeleton(d.name), &d);
        return rows;
    }();
    const auto [first, last] = bySkeleton.equal_range(Skeleton(name));
    // The first match met is taken, so rows sharing a skeleton must not overlap in their indices.
    for (auto it = first; it != last; ++it)
        if (Matches(it->second->name, name)) return it->second;
    return nullptr;
}

const Domain& DomainOf(const std::string& name)
{
    if (const Domain* domain = FindDomain(name)) return *domain;
    throw std::logic_error("欄 " + name + " の値の範囲が表にありません");
}

double Step(const Domain& domain) { return std::pow(10.0, -domain.decimals); }

std::string Allowed(const Domain& domain)
{
    const std::string low = Fixed(domain.low, domain.decimals), high = Fixed(domain.high, domain.decimals);
    std::string words = low + (domain.lowOpen ? " を超え " : " 以上 ") + high + (domain.highOpen ? " 未満" : " 以下");
    words += domain.decimals == 0 ? "の整数" : "、小数 " + std::to_string(domain.decimals) + " 桁まで";
    return words;
}

std::optional<long long> WrittenSteps(const Domain& domain, double value)
{
    if (!std::isfinite(value)) return std::nullopt;
    // The writer's rounding: half away from zero on the 15-digit decimal form.
    const double written = AsWritten(value, WrittenPattern(domain.decimals));
    const double scaled = written * std::pow(10.0, domain.decimals);
    // The negated form makes a NaN fail too. The limit lies just under 2^53 (about 9.007e15), up
    // to which a double holds whole numbers exactly, and well inside the range of llround.
    if (!(std::fabs(scaled) < 9.0e15)) return std::nullopt;
    const long long steps = std::llround(scaled);
    // A value the field's decimals carry is its written value, to the
    // rounding of its decimal spelling (a double's 16 digits).
    const double error = std::fabs(value - written);
    // With three decimals 900.0005 is written 900.001: the error of 0.0005 is far above the
    // tolerance of 9e-7, so the value is refused. 0.1 + 0.2 with one decimal misses 0.3 by about
    // 6e-17 and passes. Step gives the scale when the written value is 0, where a relative
    // tolerance would vanish.
    if (error > kSpellingError * std::max(std::fabs(written), Step(domain))) return std::nullopt;
    return steps;
}

// A value that is not finite comes back unchanged, and Holds then refuses it.
double Rounded(const Domain& domain, double value)
{
    return std::isfinite(value) ? AsWritten(value, WrittenPattern(domain.decimals)) : value;
}

// Says nothing of the range: -5 is precise in a field that starts at 0.
bool Precise(const Domain& domain, double value) { return WrittenSteps(domain, value).has_value(); }

bool Holds(const Domain& domain, double value)
{
    const std::optional<long long> steps = WrittenSteps(domain, value);
    if (!steps) return false;
    const double per = std::pow(10.0, domain.decimals);
    // The edges become steps as well. An open low edge of 0.50 at two decimals is step 50, so 0.50
    // is refused and 0.51, step 51, is the first value taken. `anyValue` is not consulted here:
    // the edges count unless the caller skips the test.
    const long long low = std::llround(domain.low * per), high = std::llround(domain.high * per);
    if (domain.lowOpen ? !(*steps > low) : !(*steps >= low)) return false;
    return domain.highOpen ? *steps < high : *steps <= high;
}

std::string Described(const Domain& domain)
{
    std::string words = std::string(domain.name) + " | " + domain.field.screen + domain.field.caption + " | ";
    words += domain.anyValue ? "任意（小数 " + std::to_string(domain.decimals) + " 桁まで）" : Allowed(domain);
    if (domain.derived) words += "（導出値）";
    return words + " | " + domain.why;
}

std::string Refusal(const Domain& domain, double value, const std::string& item)
{
    char shown[48];
    // Ten significant digits, not the field's own decimals, keep the surplus decimals visible:
    // 900.0005 is shown as typed, not as 900.001.
    std::snprintf(shown, sizeof shown, "%.10g", value);
    return item + run_rules::Words(domain.field) + " " + shown + " は扱えません（" + Allowed(domain) + "）";
}

// Divides by both cosines without a guard; PassiveHasValue tests them before it calls. For φ 30, δ
// -5 and ψ 0 the ratio is 0.5 × 0.574 / 0.996 = 0.288.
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
    // Both signs of the batter are tested, as one can fail alone: φ 45, δ -20 and a tilt of 30
    // give a ratio of 0.75 at +30 but 1.15 at -30, where the coefficient has no value.
    if (PassiveHasValue(phi, delta, tiltDeg) && PassiveHasValue(phi, delta, -tiltDeg)) return "";
    std::string words = " φ " + Fixed(phi, 1) + " 度・δ " + Fixed(delta, 1) + " 度" +
                        (wallFrictionRule != 0 ? "（δ = -φ/6）" : "") + "、傾斜角 ±" + Fixed(std::fabs(tiltDeg), 1) +
                        " 度の杭では受働土圧係数が求まりません（";
    // With a rule other than 0 the words give δ as -φ/6, so the advice is to change φ; with rule 0
    // it is to change δ.
    words += wallFrictionRule != 0 ? "内部摩擦角φを小さくして下さい）" : "壁面摩擦角δを φ 以下で 0 に近づけて下さい）";
    return words;
}

bool PassiveHasValue(double phi, double delta, double psi)
{
    const double degree = std::acos(-1.0) / 180.0;
    // Must come before the ratio: two negative cosines have a positive product and could pass for
    // a valid one.
    if (!(std::cos(psi * degree) > 0.0 && std::cos(psi * degree + delta * degree) > 0.0)) return false;
    const double ratio = PassiveRootRatio(phi, delta, psi);
    // Below 0, as when δ exceeds a positive φ, the root is not real; at 1 or more, 1 - √r is zero
    // or negative. A NaN fails as well.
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
    // For a breadth of 10, curbs 0.8, overhang 0.2 and bottom 0.7, eight girders leave a joint of
    // 3.2 / 7 = 0.457 and a flange gap of 0.057, so they fit. Nine leave a joint of 0.3125, less
    // than the two overhangs of 0.4, and do not.
    return unit.count < 2 || GirderJoint(unit) - 2.0 * unit.overhang > -kNoise_m;
}

int MostGirdersFitting(GirderUnit unit)
{
    const Domain& count = DomainOf(field_name::kJobukoHoroPerGirder);
    int most = 1;
    // `unit` is a copy, so its count can serve as the loop variable without changing the caller's.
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
        // One pile in the ground is enough; the names gathered so far are then dropped.
        if (run_rules::PileInGround(pile.layerTops, pile.tip)) return {};
        named += "\n  " + pile.name;
    }
    if (piles.empty()) return {};
    return std::string(run_rules::kFrameOutOfGroundWords) + "。" + named + "\nこれらの杭の土層を入力して下さい（" +
           run_rules::kLayerTop.caption + "を杭先端より上に）。";
}

std::vector<ExamFrame> ExamFrames(const std::vector<double>& positions, int count, bool everyRowAtOnePlace)
{
    // Rows count from 1 and index `positions` directly, so element 0 is not read. A row past the
    // end counts as standing at 0.0, so rows without a position share one place.
    const auto at = [&](int r) { return r >= 0 && r < static_cast<int>(positions.size()) ? positions[r] : 0.0; };
    std::vector<ExamFrame> frames;
    if (everyRowAtOnePlace) {
        std::vector<bool> taken(static_cast<std::size_t>(std::max(count, 0)) + 1, false);
        for (int i = 1; i <= count; ++i) {
            if (taken[i]) continue;
            ExamFrame frame{i, 0, {}};
            // Rows 1 to 4 at 0, 5, 0, 5 give the frames {1, 3} and {2, 4}; `taken` keeps row 3
            // from opening a frame of its own.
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
        // Only the next row is looked at: 0, 5, 0, 5 gives four single rows, and three rows at one
        // place give a pair and a single.
        const bool pair = t < count && at(t) == at(t + 1);
        frames.push_back(pair ? ExamFrame{t, 1, {t, t + 1}} : ExamFrame{t, 0, {t}});
        // Steps over the pair's second row, which would otherwise open a frame too.
        if (pair) ++t;
    }
    return frames;
}

std::string FrameCaption(bool everyRowAtOnePlace, const std::vector<int>& rows)
{
    std::string list;
    for (int r : rows) list += (list.empty() ? "" : ",") + std::to_string(r);
    constexpr std::size_t kRowField = 20;
    // Rows 1 and 2 make "1,2", which gets 17 blanks. The list is digits and commas, so its size in
    // bytes is its width.
    if (list.size() < kRowField) list.insert(0, kRowField - list.size(), ' ');
    return std::string(everyRowAtOnePlace ? "法線直角方向　杭" : "法線平行方向　杭") + list + "  列目";
}

std::string ExamFrameFault(const ExamFrameGiven& given, const std::vector<ExamFrame>& frames, int rowCount,
                           bool everyRowAtOnePlace, bool& captionWrong)
{
    // Cleared first, as the refusals before the caption test return without setting it.
    captionWrong = false;
    const std::string direction = everyRowAtOnePlace ? "（法線平行方向）" : "（法線直角方向）";
    const std::string count = std::to_string(frames.size());
    // Must come before `frames` is indexed; with no frames, every choice is refused here. `chosen`
    // counts from 0, the words from 1.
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
    // Read from the caption as given, not trimmed: without its blanks "1 2" would become row 12.
    const std::vector<int> named = RowsNamed(given.caption);
    const bool pastPier = std::any_of(named.begin(), named.end(), [&](int r) { return r < 1 || r > rowCount; });
    // A caption without digits passes. With three rows on the pier and a frame starting at row 2,
    // "1,2,3" passes too, while "4" and "1,3" are refused.
    if (pastPier || (!named.empty() && std::find(named.begin(), named.end(), frame.firstRow) == named.end())) {
        captionWrong = true;
        return direction + "の表示「" + Trimmed(given.caption) + "」が " + std::to_string(given.chosen + 1) +
               " 番目の検討位置「" + rows + "」の杭の列を指していません";
    }
    return {};
}

}  // namespace field_domains
