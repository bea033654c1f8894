// One table of directions for the results window's check and for the
// report's chapters 7 and 8: what ended each direction against where its
// bounds of Py lie beside the demand. Both read the same hand-made step
// table (each in its own files) and must reach the same verdict and say the
// same words.
//
// Step k (0-based) is at kh 0.1 (k + 1) with load 1000 kh [kN]; W 400 kN and
// mu 1.5, so Ra = 1.414214 Py. Five steps without a limit: the last load
// 500 kN gives the lower bound 707.107 kN, the next load 600 kN the upper
// bound 848.528 kN. Demands: 1000 (both bounds short of it), 800 (between
// them), 100 (covered).
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "common/pushover_limits.h"

namespace direction_end_cases {

struct EndCase {
    const char* why;
    int end;                        // the engine's end code; -1: a file written without it
    std::vector<std::string> bend;  // state string of each step ("M" + one digit per pile)
    double checkKh;                 // demand = checkKh x 400 kN
    int useRatio;                   // the capacity includes θ
    CapacityVerdict verdict;
    std::vector<std::string> words;   // each in one of the direction's notes
    std::vector<std::string> absent;  // in none of them
};

inline void PrintTo(const EndCase& c, std::ostream* os) { *os << c.why; }

constexpr double kWeight = 400.0;  // W [kN]
constexpr double kMu = 1.5;
constexpr double kFactor = 1.414214;  // sqrt(2 mu - 1) to 6 decimals

/// The seismic coefficient and the load of step k.
inline double StepKh(std::size_t k) { return 0.1 * static_cast<double>(k + 1); }
inline double StepLoad(std::size_t k) { return 1000.0 * StepKh(k); }

inline const std::string kUpperBound = "第6ステップ（kh = 0.600）の荷重を支えられず Py ≦ 600.000 kN（上限値）";
inline const std::string kUpperBoundCheck = "Ra ≦ 1.414214 × 600.000 = 848.528 < kh W = ";
inline const std::string kNotJudged = "解析範囲内では照査できません";
inline const std::string kThetaZero = "弾性限界に達していないため θ = 0 として算定";
inline const std::string kIncrement = "基本条件の「設計震度の増分値」を小さくしてください";

inline std::vector<EndCase> EndCases()
{
    using enum CapacityVerdict;
    const std::vector<std::string> elastic(5, "M00");
    const std::string widen = kWidenSetting;
    return {
        EndCase{"displacement limit, upper bound short of the demand: N.G. with its check by hand",
                3,
                elastic,
                2.5,
                0,
                Ng,
                {kUpperBound, kUpperBoundCheck},
                {kNotJudged, widen}},
        EndCase{"a step that did not converge bounds Py as well",
                1,
                elastic,
                2.5,
                0,
                Ng,
                {kUpperBound, kUpperBoundCheck, "の次で収束せず計算終了"},
                {kNotJudged}},
        EndCase{
            "a singular frame bounds Py as well", 4, elastic, 2.5, 0, Ng, {kUpperBound, "骨組が不安定"}, {kNotJudged}},
        EndCase{"displacement limit, bounds on both sides of the demand: the advice names the end",
                3,
                elastic,
                2.0,
                0,
                NotJudged,
                {kNotJudged + "（杭頭変位が 3.0 m を超え計算終了）", kIncrement},
                {widen, kUpperBound}},
        EndCase{"no convergence between the bounds: the increment or the iteration limit",
                1,
                elastic,
                2.0,
                0,
                NotJudged,
                {kNotJudged + "（収束せず計算終了）", "「設計震度の増分値」を小さく、「収束打切り回数」を大きく"},
                {widen}},
        EndCase{"singular between the bounds",
                4,
                elastic,
                2.0,
                0,
                NotJudged,
                {kNotJudged + "（骨組が不安定となり計算終了）", kIncrement},
                {widen}},
        EndCase{"the final kh reached: a lower bound only, the final kh to widen",
                2,
                elastic,
                2.5,
                0,
                NotJudged,
                {kNotJudged, widen, "最終設計震度に到達"},
                {kUpperBound, kThetaZero}},
        EndCase{"a cancelled run bounds nothing",
                5,
                elastic,
                2.5,
                0,
                NotJudged,
                {kNotJudged + "（計算が中止されました）", "計算を中止せずに実行してください"},
                {widen, kUpperBound}},
        EndCase{"a file written before the end code: as the final kh",
                -1,
                elastic,
                2.5,
                0,
                NotJudged,
                {kNotJudged, widen},
                {kUpperBound}},
        EndCase{"displacement limit, the lower bound covers the demand",
                3,
                elastic,
                0.25,
                0,
                Ok,
                {"下限値", "杭頭変位が 3.0 m を超え計算終了"},
                {kNotJudged, kUpperBound}},
        EndCase{"one step only: no increment to bound the next load",
                3,
                {"M00"},
                2.5,
                0,
                NotJudged,
                {kNotJudged + "（杭頭変位が 3.0 m を超え計算終了）"},
                {kUpperBound}},
        EndCase{"θ in the capacity: the analysed range leaves it open above, θ = 0 without a limit",
                3,
                elastic,
                2.5,
                1,
                NotJudged,
                {kNotJudged + "（杭頭変位が 3.0 m を超え計算終了）", kThetaZero},
                {kUpperBound}},
        EndCase{"a true elastic limit judges as before, without a bound",
                3,
                {"M00", "M10", "M20", "M22", "M22"},
                2.5,
                0,
                Ng,
                {"第3ステップで弾性限界に達しました"},
                {kUpperBound, kNotJudged}},
    };
}

}  // namespace direction_end_cases
