// One table of step files for the results window and for the report's
// chapters 4, 7 and 8: which step the check uses and what chose it (the
// limit the words name, the smallest slope ratio before it, or the user in
// the results window). Both read the same hand-made curve, each from its
// own files, and must name the same step with the same words.
//
// Step k (0-based) is at kh 0.1 (k + 1); W 400 kN, mu 1.5.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace check_step_cases {

struct CheckStepCase {
    const char* why;
    std::vector<double> disp_m;       // along the push, per step
    std::vector<double> load;         // [kN] per step
    std::vector<std::string> bend;    // state string of each step ("M" + one digit per pile)
    int userStep;                     // chosen on the check panel; -1: none
    int userUltimate;                 // set on the pile-state panel; -1: none
    int checkStep, ultimateStep;      // as the window leaves them
    std::vector<std::string> words;   // each in one of the direction's notes
    std::vector<std::string> absent;  // in none of them
    const char* checkMark;            // the legend's name of ☆; "" where the table has none
    const char* ultimateMark;         // of ★
};

inline void PrintTo(const CheckStepCase& c, std::ostream* os) { *os << c.why; }

constexpr double kWeight = 400.0;  // W [kN]
constexpr double kMu = 1.5;

inline double StepKh(std::size_t k) { return 0.1 * static_cast<double>(k + 1); }

/// The step the engine names as the elastic limit (0 where none, its
/// stand-in) and the ultimate step (the last where none).
inline int EngineFirst(const std::vector<std::string>& bend)
{
    for (std::size_t k = 0; k < bend.size(); ++k)
        if (bend[k].find_first_of("23") != std::string::npos) return static_cast<int>(k);
    return 0;
}
inline int EngineUltimate(const std::vector<std::string>& bend)
{
    for (std::size_t k = 0; k < bend.size(); ++k)
        if (bend[k].find('3') != std::string::npos) return static_cast<int>(k);
    return static_cast<int>(bend.size()) - 1;
}

inline const std::string kChecked = "：照査は";

inline std::vector<CheckStepCase> Cases()
{
    // Straight to step 4, then softer: the smallest ratio (0.250) at step 4.
    const std::vector<double> kneeDisp = {0.01, 0.02, 0.03, 0.04, 0.06, 0.09};
    const std::vector<double> kneeLoad = {100, 200, 300, 400, 450, 480};
    // Softer from step 2 on, straight after: the smallest ratio (0.250) at step 2.
    const std::vector<double> earlyDisp = {0.01, 0.02, 0.04, 0.06, 0.08, 0.10};
    const std::vector<double> earlyLoad = {100, 200, 250, 300, 350, 400};
    const std::vector<std::string> yieldAt4 = {"M00", "M00", "M00", "M20", "M21", "M32"};
    const std::vector<std::string> yieldAt5 = {"M00", "M00", "M00", "M10", "M21", "M32"};
    const std::vector<std::string> elastic = {"M00", "M00", "M10", "M10", "M11", "M11"};
    return {
        CheckStepCase{"knee at the named limit: the limit is checked, nothing more to say",
                      kneeDisp,
                      kneeLoad,
                      yieldAt4,
                      -1,
                      -1,
                      3,
                      5,
                      {"第4ステップで弾性限界に達しました"},
                      {kChecked, "勾配変化", "結果画面"},
                      "弾性限界",
                      "終局状態"},
        CheckStepCase{"the smallest ratio before the named limit: the window checks there, the words say why",
                      earlyDisp,
                      earlyLoad,
                      yieldAt5,
                      -1,
                      -1,
                      1,
                      5,
                      {"第5ステップで弾性限界に達しました：照査は勾配変化が最小（0.250）の第2ステップ"},
                      {"結果画面"},
                      "照査ステップ",
                      "終局状態"},
        CheckStepCase{"the user's step: neither the limit nor the smallest ratio",
                      kneeDisp,
                      kneeLoad,
                      yieldAt4,
                      4,
                      -1,
                      4,
                      5,
                      {"第4ステップで弾性限界に達しました：照査は結果画面で指定した第5ステップ"},
                      {"勾配変化"},
                      "照査ステップ",
                      "終局状態"},
        CheckStepCase{"the user's ultimate step, the check at the named limit",
                      kneeDisp,
                      kneeLoad,
                      yieldAt4,
                      -1,
                      4,
                      3,
                      4,
                      {"第4ステップで弾性限界に達しました", "終局状態は結果画面で指定した第5ステップです"},
                      {kChecked},
                      "弾性限界",
                      "終局状態（結果画面で指定）"},
        CheckStepCase{"no elastic limit: the last step, a lower bound; the smallest ratio caps nothing",
                      earlyDisp,
                      earlyLoad,
                      elastic,
                      -1,
                      -1,
                      5,
                      5,
                      {"弾性限界に達していません（kh = 0.600 まで）", "Py は最終ステップの荷重（下限値）"},
                      {kChecked, "勾配変化"},
                      "",
                      "終局状態"},
        CheckStepCase{"no elastic limit, the user's step: its load is the lower bound",
                      earlyDisp,
                      earlyLoad,
                      elastic,
                      2,
                      -1,
                      2,
                      5,
                      {"弾性限界に達していません（kh = 0.600 まで）：照査は結果画面で指定した第3ステップ",
                       "Py は第3ステップの荷重（下限値）"},
                      {"勾配変化", "最終ステップの荷重"},
                      "照査ステップ",
                      "終局状態"},
        CheckStepCase{"one row: no ratio to compare, the first step's limit",
                      {0.01},
                      {100},
                      {"M20"},
                      -1,
                      -1,
                      0,
                      0,
                      {"第1ステップで弾性限界に達しています", "終局状態に達していません"},
                      {kChecked},
                      "弾性限界",
                      "終局状態"},
    };
}

}  // namespace check_step_cases
