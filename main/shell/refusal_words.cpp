/*
 * Rewrites a child program's message in steps, each of which may end the work.
 * RefusalInScreenWords first hands a not-finite result to NotFiniteInScreenWords, then swaps a
 * frame pile's number for its name and calls itself once more, then takes off the leading file
 * name. Only a line of TVK_WIN.CAL is looked up further: the field on it gives the screen through
 * FieldInScreenWords, and the comment on it gives the label through LineLabel. Whatever fits no
 * pattern passes through, with WithScreens adding screens to known phrases. No state is kept
 * between calls.
 */
#include "main/shell/refusal_words.h"

#include "main/model/inputcheck.h"

#include <array>
#include <optional>
#include <regex>
#include <string>
#include <string_view>

namespace {

// Goes only behind a refusal that begins with a screen and field, since 「この欄」 points back to that
// field; a message without one must not get it.
constexpr const char* kInputFix = "\n画面のこの欄を直して下さい。";

/// Screen of the model fields of a pile record, by the field's own name.
const char* PileFieldScreen(const std::string& name)
{
    // These names are compared whole, so a new member of the pile record that is in neither list
    // and fits no test below is reported as on 杭寸法画面. Add it here or to kSoil when its input
    // stands elsewhere.
    static constexpr std::array<std::string_view, 10> kDriving = {"TipN",
                                                                  "MeanN4D",
                                                                  "PlugRatio",
                                                                  "EmbedRatio",
                                                                  "TipNBlow",
                                                                  "TipNMilkSand",
                                                                  "TipNMilkGravel",
                                                                  "TipNEmbed",
                                                                  "TipQu",
                                                                  "PlugEffect"};
    static constexpr std::array<std::string_view, 14> kSoil = {"DosoCount",
                                                               "SkinFriction",
                                                               "DosoTop",
                                                               "Cohesion",
                                                               "UnitWeight",
                                                               "CohesionGrad",
                                                               "Phi",
                                                               "CohesionBase",
                                                               "WallFriction",
                                                               "BearingLayer",
                                                               "KhMethod",
                                                               "NValue",
                                                               "Kh",
                                                               "E0"};
    for (std::string_view n : kDriving)
        if (name == n) return "打設条件画面";
    for (std::string_view n : kSoil)
        if (name == n) return "土質条件画面";
    // "Fsk" is tested as a beginning, so all fields starting with it count as corrosion input,
    // while "Upper" and "Count" must match whole: "DosoCount" has already gone to the soil screen
    // through kSoil.
    if (name.rfind("Fsk", 0) == 0 || name == "Upper" || name == "Count") return "基本条件画面（腐食）";
    return "杭寸法画面";
}

/// Screen of a field outside the pile records, by its name's beginning.
const char* OtherFieldScreen(const std::string& field)
{
    if (field.rfind("Gaibu", 0) == 0) return "他外力画面";
    if (field.rfind("Jobuko", 0) == 0 || field.rfind("Beam", 0) == 0 || field.rfind("Horo", 0) == 0)
        return "上部工画面";
    // Whole names, unlike the beginnings tested around them: a longer name such as "KuiTipCond(1)"
    // would not match and would fall through to 基本条件画面.
    static constexpr std::array<std::string_view, 7> kPileSettings = {
        "KuiTipCond", "KuiLengthMode", "KuiHeadCut", "BucklingMethod", "KuiTiltDir", "KuiSelfWeight", "RigidZone"};
    for (std::string_view n : kPileSettings)
        if (field == n) return "杭寸法画面";
    if (field.rfind("Driving", 0) == 0 || field.rfind("Nakabori", 0) == 0) return "打設条件画面";
    return "基本条件画面";
}

/// The label of a value line: its comment after "$", up to the first
/// full-width blank (where the codes' legend begins); "," between the
/// labels of several fields becomes "・".
std::string LineLabel(const std::string& line)
{
    const std::size_t dollar = line.find('$');
    if (dollar == std::string::npos) return {};
    std::string label = line.substr(dollar + 1);
    const std::size_t legend = label.find("　");
    if (legend != std::string::npos) label.resize(legend);
    for (std::size_t at = label.find(','); at != std::string::npos; at = label.find(',', at))
        label.replace(at, 1, "・");
    while (!label.empty() && label.back() == ' ') label.pop_back();
    return label;
}

/// The child's own words for a screen's field, followed by the screen.
std::string WithScreens(std::string text)
{
    // Pairs of the child's phrase and the screen put behind it in brackets. No screen text
    // contains a phrase of the table, so an insertion cannot set off another one; keep that true
    // when adding a row.
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 16> kNamed = {{
        {"杭先端支持条件", "杭寸法画面"},
        {"上部工・連接版の結合条件", "基本条件画面の「連接版」"},
        {"鋼管の外径", "杭寸法画面の「杭径」"},
        {"腐食代", "基本条件画面の腐食"},
        {"杭の剛域", "杭寸法画面の「剛域の考慮」と「埋込み長」"},
        {"杭先端の N 値", "打設条件画面"},
        {"杭長", "杭寸法画面"},
        {"杭先端の地盤", "土質条件画面"},
        {"初期設計震度", "基本条件画面"},
        {"収束打切り回数", "基本条件画面"},
        {"杭径・肉厚", "杭寸法画面"},
        {"腐食速度", "基本条件画面の腐食"},
        {"鉛直荷重", "他外力画面"},
        {"伝達マトリックス", "基本条件画面の「水平保有耐力の算定方法」"},
        {"地中部の部材の上に地上部の部材がありません", "土質条件画面の第 1 層の「層上限の標高」"},
        {"Kh値の計算方法", "土質条件画面"},
    }};
    for (const auto& [words, screen] : kNamed) {
        // Only the first occurrence of a phrase gets its screen, but several different phrases in
        // one message each get theirs.
        const std::size_t at = text.find(words);
        if (at != std::string::npos) text.insert(at + words.size(), "（" + std::string(screen) + "）");
    }
    return text;
}

/// The analysis' refusal of a value computed from the input that is not
/// finite ("[杭 n: ]INPUT から計算した値が有限ではありません(FILE n行目)。…"):
/// its input and result-file line are the programs' own files, so a pile's
/// member names the pile (`framePiles`) and the screens' fields a member is
/// computed from; any other says to look over the input. None for other
/// refusals.
std::optional<std::string> NotFiniteInScreenWords(const std::string& text, const std::vector<std::string>& framePiles)
{
    static const std::regex notFinite(R"(^(?:杭 (\d+): )?.*から計算した値が有限ではありません\()");
    std::smatch m;
    if (!std::regex_search(text, m, notFinite)) return std::nullopt;
    // Without the "杭 n: " at the start there is no pile to name, so the general advice is the
    // whole answer.
    if (!m[1].matched) return std::string("解析で求めた値が有限ではありません。入力した値を見直して下さい");
    const std::size_t n = std::stoul(m[1].str());
    // Pile numbers count from 1 and the list from 0: with four names, "杭 2: " takes framePiles[1].
    // 0, or a number past the end such as 9, keeps the child's own wording, "杭 9 ", instead of
    // reading outside the list.
    const std::string pile = n >= 1 && n <= framePiles.size() ? framePiles[n - 1] : "杭 " + m[1].str() + " ";
    return pile + "の部材から計算した値が有限ではありません。この杭の「杭径」「肉厚」（杭寸法画面）、" +
           "腐食（基本条件画面）、土層（土質条件画面）の値を見直して下さい";
}

}  // namespace

std::string FieldInScreenWords(const std::string& field, const std::string& label)
{
    // The groups are the two indexes of the pile, the member's name and, if present, the member's
    // index: "KuiTable(1)(2).KhMethod(3)" gives 1, 2, KhMethod and 3. The closing ".*" lets a
    // field with more behind these still be placed by its pile.
    static const std::regex pile(R"(KuiTable\((\d+)\)\((\d+)\)\.([A-Za-z0-9]+)(?:\((\d+)\))?.*)");
    static const std::regex load(R"(Gaibu\.Loads\((\d+)\)\.[A-Za-z]+\((\d+)\))");
    const std::string quoted = label.empty() ? std::string() : "「" + label + "」";
    std::smatch m;
    if (std::regex_match(field, m, pile)) {
        const std::string name = m[3];
        const char* screen = PileFieldScreen(name);
        std::string item = PileWords(std::stoi(m[1].str()), std::stoi(m[2].str()));
        // The member's index is a layer number only for fields of the soil screen; for the others
        // it is dropped. The view compares the characters, as equal literals need not share one
        // address.
        if (std::string_view(screen) == "土質条件画面" && m[4].matched) item += "の第 " + m[4].str() + " 層";
        return std::string(screen) + ": " + item + quoted;
    }
    // For "Gaibu.Loads(2).X(3)" the words are load case 2, third load. Other "Gaibu" fields fall
    // to the last line and get the screen alone, without case or load.
    if (std::regex_match(field, m, load))
        return std::string("他外力画面: 荷重ケース ") + m[1].str() + " の " + m[2].str() + " 番目の荷重" + quoted;
    // With no label the raw field name stands in, so that something still follows the screen:
    // "BucklingMethod" gives "杭寸法画面: BucklingMethod".
    return std::string(OtherFieldScreen(field)) + ": " + (quoted.empty() ? field : quoted);
}

std::string RefusalInScreenWords(const std::string& text, const std::vector<std::string>& calLines,
                                 const std::vector<std::vector<std::string>>& calFields,
                                 const std::vector<std::string>& framePiles)
{
    // Must come before the pile step: such a message can also begin with "杭 n: ", and that step
    // would only exchange the name and leave the exchange file and its line in the text.
    if (std::optional<std::string> words = NotFiniteInScreenWords(text, framePiles)) return *words;
    // "杭 n: the refusal" of the analysis: pile n of the frame.
    static const std::regex framePile(R"(^(.*?)杭 (\d+): )");
    std::smatch pile;
    if (std::regex_search(text, pile, framePile)) {
        const std::size_t n = std::stoul(pile[2].str());
        if (n >= 1 && n <= framePiles.size())
            return RefusalInScreenWords(
                pile[1].str() + framePiles[n - 1] + ": " + pile.suffix().str(), calLines, calFields);
    }

    // "[folder/]FILE[ n行目]: the refusal"
    static const std::regex where(R"(^(?:[^\s:]*/)?([A-Za-z0-9_]+\.[A-Za-z0-9]+)(?: (\d+)行目)?: )");
    std::smatch m;
    if (!std::regex_search(text, m, where)) return WithScreens(text);
    const std::string file = m[1];
    // The screens are added to the refusal alone, before the field's words are put in front, so a
    // label like "Kh値の計算方法" does not get its screen a second time.
    const std::string rest = WithScreens(m.suffix());
    if (file != "TVK_WIN.CAL" || !m[2].matched) return rest;
    const std::size_t line = std::stoul(m[2].str());
    // Lines count from 1. Both lists are checked because their lengths may differ, and a line that
    // holds no model field has nothing to name; in these cases the refusal goes out without a
    // place.
    if (line == 0 || line > calLines.size() || line > calFields.size() || calFields[line - 1].empty()) return rest;
    // A line may hold several fields: the first one decides the screen and the pile, while the
    // label names them all, joined by "・".
    return FieldInScreenWords(calFields[line - 1].front(), LineLabel(calLines[line - 1])) + ": " + rest + kInputFix;
}
