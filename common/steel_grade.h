// The steel grades of a pipe pile and the yield stress each one gives.
#pragma once

/// Yield stress of a pile's steel grade by the grade code the files carry
/// (0 SKK400, any other SKK490), kN/m2.
constexpr double GradeYieldStress(int grade) { return grade != 0 ? 315000.0 : 235000.0; }

/// The yield stress a pile part is analysed with (kN/m2): the typed one, or
/// its grade's when 0 is typed.
constexpr double YieldStressInUse(double typed, int grade) { return typed == 0.0 ? GradeYieldStress(grade) : typed; }

/// The grade's value stands in for the typed one.
constexpr bool YieldStressByGrade(double typed) { return typed == 0.0; }
