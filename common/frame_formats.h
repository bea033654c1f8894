// The line formats of the frame-model file (kFrameFile), one definition for
// the generator that prints them and the engine that checks them
// (common/printed_fields.h). The block heads are "code,count"
// (common/frame_blocks.h).
#pragma once

#include "common/cal_codes.h"

namespace frame_format {

// Codes of the file besides those the generator passes on from the
// calculation file (common/cal_codes.h).
inline constexpr CodeRange kKhMethodCode{0, 5, "横方向地盤反力係数の算定方法"};  // cal_codes::KhMethod less 1
inline constexpr CodeRange kSupportCode{0, 3, "節点の支持条件"};                 // free degrees of freedom
inline constexpr CodeRange kSupportSubCode{0, 2, "節点の支持条件の区分"};        // which one is held
inline constexpr CodeRange kEndRelease{0, 1, "部材端の結合条件"};                // 1: pinned
inline constexpr CodeRange kMemberType{0, 1, "部材の線形・非線形"};              // 1: nonlinear
inline constexpr CodeRange kDeckSection{0, 1, "上部工の断面"};                   // 0 pile row, 1 deck row
static_assert(kKhMethodCode.low == cal_codes::FrameKhCode(cal_codes::KhMethod::Given) &&
              kKhMethodCode.high == cal_codes::FrameKhCode(cal_codes::KhMethod::ClayQuN));

// Block Gaibu: the run settings, then the check's conditions.
inline constexpr char kRunSettings[] = "%d,%f,%d,%f,%d,%d,%d,%f,%f,%f,%f,%f,%d,%d,%d";
inline constexpr char kCheckSettings[] = "%.3f,%.3f,%.3f,%.3f,%.3f,%d,%.3f,%.3f";
// Block Zai: kind, D, t, A, I, modulus, unit weight, E, corrosion, yield,
// M-phi model, deck flag, three (M, phi) points, row index.
inline constexpr char kSection[] = "%d,%.3f,%.3f,%f,%f,%f,%.3f,%.3f,%.6f,%.3f,%d,%d,%.3f,%.8f,%.3f,%.8f,%.3f,%.8f,%d";
// Block Doso: N, E0, Kh, Kh method, cohesion, its gradient and base, unit
// weight, phi, wall friction, row index.
inline constexpr char kSoilLayer[] = "%.3f,%.3f,%.3f,%d,%.3f,%.3f,%.3f,%.3f,%.3f,%.3f,%d";
// Block Stten: X, Y, support, sub-code, H, V, M, row index.
inline constexpr char kNode[] = "%.6f,%.6f,%d,%d,%.3f,%.3f,%.3f,%d";
// Block CraneNodeWeight: node, weight.
inline constexpr char kCraneNodeWeight[] = "%d,%.3f";
// Block Buzai, two lines per member: ends, section, soil, rigid zones, type
// code, angle, member kind, end releases; then the line loads and their arm.
inline constexpr char kMember[] = "%d,%d,%d,%d,%.3f,%.3f,%d,%.3f,%d,%d,%d";
inline constexpr char kMemberLoads[] = "%.6f,%.6f,%.6f,%.6f,%.3f";
// Block Pile, two lines per chain: driving codes, drive values, tip code,
// member count, 1 (a pile's chain, or a superstructure's without drive
// values); then the member numbers ("%d" each).
inline constexpr char kPileChain[] = "%d,%d,%d,%.3f,%.3f,%.3f,%d,%d,1";
inline constexpr char kDeckChain[] = "%d,%d,%d,0,0,0,%d,%d,1";
inline constexpr char kChainMember[] = "%d";
// Block SideBatter: pile record, batter angle.
inline constexpr char kSideBatter[] = "%d,%.3f";

}  // namespace frame_format
