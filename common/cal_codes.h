// Switches and codes of the project file (and the calculation file written
// from it): the values each one takes. A value outside its range is written
// by no program of ours; the readers refuse it naming the line.
#pragma once

#include <optional>
#include <string>

struct CodeRange {
    int low, high;
    const char* what;  // as the messages name the value
    constexpr bool Holds(int code) const { return code >= low && code <= high; }
};

/// The deck of the pier ("桟橋の種類"), numbered as the files number it.
enum class PierKind : int {
    Pc = 0,  // ＰＣ横桟橋: prestressed hollow girders on pile-cap beams, with curbs
    Rc = 1,  // ＲＣ横桟橋: a reinforced-concrete slab deck
};

/// The study direction ("計算方向"): the examined frame is a pile row across
/// the face line, or a pile column along it.
enum class StudyDirection : int {
    Perp = 0,  // 法線直角方向
    Para = 1,  // 法線平行方向
};

/// The code the files write.
constexpr int Code(PierKind kind) { return static_cast<int>(kind); }
constexpr int Code(StudyDirection direction) { return static_cast<int>(direction); }

/// The kind of a code read from a file; nothing for a code no program writes.
constexpr std::optional<PierKind> ToPierKind(int code)
{
    if (code < Code(PierKind::Pc) || code > Code(PierKind::Rc)) return std::nullopt;
    return static_cast<PierKind>(code);
}

/// The direction of a code read from a file; nothing for a code no program writes.
constexpr std::optional<StudyDirection> ToStudyDirection(int code)
{
    if (code < Code(StudyDirection::Perp) || code > Code(StudyDirection::Para)) return std::nullopt;
    return static_cast<StudyDirection>(code);
}

/// The slot of a pair kept per direction: [0] perpendicular, [1] parallel.
constexpr int Index(StudyDirection direction) { return direction == StudyDirection::Perp ? 0 : 1; }

/// Push d (0 first) of the frame in words: "海→陸", "陸→海" across the face
/// line, "左→右", "右→左" along it.
constexpr const char* PushWords(StudyDirection direction, int d)
{
    if (direction == StudyDirection::Perp) return d == 0 ? "海→陸" : "陸→海";
    return d == 0 ? "左→右" : "右→左";
}

namespace cal_codes {

// Header and conditions.
inline constexpr CodeRange PierType{0, 1, "桟橋の種類"};
inline constexpr CodeRange BatterPileFlag{0, 1, "桟橋の形状"};
inline constexpr CodeRange CalMethod{0, 2, "計算方法"};
inline constexpr CodeRange DesignMethod{0, 1, "設計方法"};
inline constexpr CodeRange CalDirection{0, 1, "計算方向"};
inline constexpr CodeRange ThetaMethod{0, 1, "θの算定方法"};
inline constexpr CodeRange SlabMode{0, 1, "連接版の考え方"};
inline constexpr CodeRange SlabJoint{0, 4, "連接版の結合条件"};
inline constexpr CodeRange RoundMethod{0, 1, "桁丸めの方法"};
inline constexpr CodeRange FskProtect{0, 1, "腐食範囲の防食"};
inline constexpr CodeRange FskLimitMode{0, 2, "腐食範囲の上限の与え方"};

/// The pier's piles (BatterPileFlag).
enum class PierPiles : int {
    Vertical = 0,  // 直杭式: every pile vertical
    Battered = 1,  // 斜杭式: battered piles among them
};

/// How the design seismic coefficient is found (SeisMethod).
enum class SeisRule : int {
    GivenKh = 0,   // the design kh as typed
    RegionKh = 1,  // the region's kh times the ground and importance factors
};

/// Where a corrosion zone's upper limit stands (FskLimitMode).
enum class CorrosionTop : int {
    Given = 0,          // the level typed
    VirtualGround = 1,  // 仮想地表面
    DeckBottom = 2,     // 上部工下端: the deck's underside
};

/// How the frame is analysed (CalMethod).
enum class AnalysisMethod : int {
    Frame = 0,             // frame
    TransferAndFrame = 1,  // transfer matrix + frame
    Transfer = 2,          // transfer matrix
};

/// Whether a load case is examined (CaseFlag, one per case).
enum class CaseUse : int {
    Skipped = 0,
    Examined = 1,
};

/// How the values are rounded (RoundMethod; JIS Z 8401).
enum class RoundRule : int {
    HalfUp = 0,    // 四捨五入, rule B
    HalfEven = 1,  // 五捨五入, rule A
};

/// How the connecting slab is taken (SlabMode).
enum class SlabRole : int {
    Member = 0,  // 部材として: a member of the frame
    Load = 1,    // 荷重として: its weight a load on the deck
};

/// theta of the capacity factor (ThetaMethod; UseRFlag of the result files).
enum class ThetaRule : int {
    Zero = 0,       // theta = 0
    FromRatio = 1,  // from the slope ratio r of the load-displacement curve
};

/// The code the files write.
constexpr int FileCode(RoundRule rule) { return static_cast<int>(rule); }
constexpr int FileCode(SlabRole role) { return static_cast<int>(role); }
constexpr int FileCode(ThetaRule rule) { return static_cast<int>(rule); }
constexpr int FileCode(PierPiles piles) { return static_cast<int>(piles); }
constexpr int FileCode(SeisRule rule) { return static_cast<int>(rule); }
constexpr int FileCode(CorrosionTop top) { return static_cast<int>(top); }
constexpr int FileCode(AnalysisMethod method) { return static_cast<int>(method); }
constexpr int FileCode(CaseUse use) { return static_cast<int>(use); }

// Superstructure.
inline constexpr CodeRange BeamDir{0, 1, "受梁の設置位置"};  // run_rules::CapBeamsAcrossFace reads it
inline constexpr CodeRange BeamSectMode{0, 2, "受梁水平部の断面"};
inline constexpr CodeRange HoroJoint{0, 1, "ホロー桁と受梁の結合"};
inline constexpr CodeRange HoroSectNo{0, 40, "ホロー桁の断面番号"};  // the catalogues' 41 slots
inline constexpr CodeRange CurbPattern{0, 1, "地覆の形状"};
inline constexpr CodeRange MemberAttr{0, 1, "部材の属性"};

/// How the horizontal part of a PC deck's cap beam is sectioned (BeamSectMode):
/// the depth its section takes.
enum class BeamSection : int {
    JointAndHead = 0,     // 連接部 + 杭頭部
    JointAndGeneral = 1,  // 連接部 + 一般部
    JointOnly = 2,        // 連接部
};

/// The code the files write.
constexpr int FileCode(BeamSection section) { return static_cast<int>(section); }

// Piles and driving.
inline constexpr CodeRange NLModel{-32768, 32767, "非線形モデル"};  // any 16-bit code
inline constexpr CodeRange KuiType{0, 1, "鋼材の種類"};
inline constexpr CodeRange KuiTipCond{0, 2, "杭先端の条件"};
inline constexpr CodeRange KuiLengthMode{0, 1, "杭頭の位置"};
inline constexpr CodeRange KuiHeadCut{0, 1, "杭頭の水平切断"};
inline constexpr CodeRange BucklingMethod{0, 1, "座屈長の考え方"};
inline constexpr CodeRange KuiTiltDir{0, 1, "斜杭の方向"};
inline constexpr CodeRange KuiSelfWeight{0, 1, "杭の自重"};
inline constexpr CodeRange RigidZone{0, 1, "剛域"};
inline constexpr CodeRange KuiWeightMode{0, 1, "支持力計算の杭重量"};
inline constexpr CodeRange DrivingMethod{0, 2, "杭の打設方法"};
inline constexpr CodeRange NakaboriCode{0, 1, "中堀杭の適用基準"};
inline constexpr CodeRange NakaboriMethod{0, 5, "中堀杭の施工方法"};

/// Where the pile heads stand (KuiLengthMode).
enum class PileHead : int {
    MidDeck = 0,     // 上部工厚の1/2: half the deck's thickness up into it
    DeckBottom = 1,  // 上部工下端: at the deck's underside
};

/// The pile weight a bearing check takes (KuiWeightMode, push and pull).
enum class PileWeightBasis : int {
    Sound = 0,     // 腐食前: before corrosion
    Corroded = 1,  // 腐食後: after corrosion
};

/// Where a pile's section values come from (CatalogFlag); a flag of 1 or
/// more is the catalogue's.
enum class PileSpec : int {
    Formula = 0,    // from the diameter and the wall thicknesses
    Catalogue = 1,  // the catalogue's rows, two lines of them in the files
};

/// The code the files write.
constexpr int FileCode(PileHead head) { return static_cast<int>(head); }
constexpr int FileCode(PileSpec values) { return static_cast<int>(values); }
constexpr int FileCode(PileWeightBasis basis) { return static_cast<int>(basis); }

/// How the piles are placed (DrivingMethod), numbered as the files number it.
enum class PileInstall : int {
    Driven = 0,           // 打込鋼管
    InnerExcavation = 1,  // 中堀鋼管: steel pipe placed by inner excavation (road-bridge code)
    Embedded = 2,         // 埋込み杭 (fishing-port design guide)
};

/// The tip treatment of a pile placed by inner excavation (NakaboriMethod),
/// each with its tip resistance in the engine.
enum class InnerTip : int {
    FinalDriving = 0,        // 最終打撃方式
    CementMilkSand = 1,      // セメントミルク噴出攪拌方式, sand at the tip
    CementMilkGravel = 2,    // the same, gravel at the tip
    ConcreteSandGravel = 3,  // コンクリート打設方式, sand and gravel
    ConcreteGoodGravel = 4,  // the same, good gravel
    ConcreteHardClay = 5,    // the same, hard cohesive soil
};

/// The skin friction of a pile placed by inner excavation (NakaboriCode).
enum class InnerFriction : int {
    SandNClayHalfC = 0,  // sand N (at most 50), clay 0.5 c
    Sand2NClay08C = 1,   // sand 2 N, clay 0.8 c
};

/// The support at a pile's tip (KuiTipCond).
enum class PileTipCondition : int {
    Pinned = 0,  // ピン
    Free = 1,    // 自由
    Fixed = 2,   // 固定
};

/// The plane a battered pile leans in (KuiTiltDir).
enum class BatterPlane : int {
    AcrossFace = 0,  // 法線直角方向: the plane of a frame across the face line
    AlongFace = 1,   // 法線方向: the plane of a frame along it
};

/// The code the files write.
constexpr int FileCode(PileTipCondition tip) { return static_cast<int>(tip); }
constexpr int FileCode(BatterPlane plane) { return static_cast<int>(plane); }
constexpr int FileCode(PileInstall install) { return static_cast<int>(install); }
constexpr int FileCode(InnerTip tip) { return static_cast<int>(tip); }
constexpr int FileCode(InnerFriction friction) { return static_cast<int>(friction); }

// Soil.
inline constexpr CodeRange NegFriction{0, 1, "負の周面摩擦力の検討"};
inline constexpr CodeRange PassiveFormula{0, 1, "受働土圧の式"};
inline constexpr CodeRange WallFrictionRule{0, 1, "壁面摩擦角の与え方"};
inline constexpr CodeRange SkinFriction{0, 1, "周面摩擦力の検討"};
inline constexpr CodeRange BearingLayer{0, 2, "支持層の区分"};
inline constexpr CodeRange KhMethodCode{1, 6, "横方向地盤反力係数の算定方法"};

/// The wall friction angle δ of the passive earth pressure (WallFrictionRule).
enum class WallFriction : int {
    Typed = 0,     // 直接入力: each layer's δ as typed
    PhiSixth = 1,  // δ = -φ / 6 of each layer
};

/// The code the files write.
constexpr int FileCode(WallFriction rule) { return static_cast<int>(rule); }

/// How a soil layer's horizontal subgrade reaction coefficient Kh is found,
/// numbered as the project and calculation files number it (1..6, the
/// screen's order). The frame-model file and the engine number it from 0
/// (FrameKhCode).
enum class KhMethod : int {
    Given = 1,         // 直接入力
    Times1500N = 2,    // Kh = 1500 N
    ChartN = 3,        // N -> Kh, read from a chart (横山の図)
    RoadBridgeN = 4,   // N -> Kh, the road-bridge code
    RoadBridgeE0 = 5,  // E0 -> Kh, the road-bridge code
    ClayQuN = 6,       // clay qu -> N -> Kh
};

/// The code the calculation file writes, KhMethodCode's range.
constexpr int FileCode(KhMethod method) { return static_cast<int>(method); }
/// The method of a code in KhMethodCode's range.
constexpr KhMethod KhMethodOfFileCode(int code) { return static_cast<KhMethod>(code); }
/// The 0-based code of the frame-model file.
constexpr int FrameKhCode(KhMethod method) { return static_cast<int>(method) - 1; }
/// The method of a frame-model file code; nothing for a code no program writes.
constexpr std::optional<KhMethod> KhMethodOfFrameCode(int code)
{
    if (code < FrameKhCode(KhMethod::Given) || code > FrameKhCode(KhMethod::ClayQuN)) return std::nullopt;
    return static_cast<KhMethod>(code + 1);
}

// External forces.
inline constexpr CodeRange MomentFlag{0, 1, "地震時のモーメント"};
inline constexpr CodeRange UpliftFlag{0, 1, "揚圧力の考慮"};
inline constexpr CodeRange CraneFlag{0, 1, "クレーン荷重"};
inline constexpr CodeRange CraneState{0, 1, "クレーンの状態"};
inline constexpr CodeRange BerthMode{0, 1, "接岸時の考え方"};

/// Whether a concentrated load is a crane's (CraneFlag).
enum class LoadSource : int {
    Other = 0,
    Crane = 1,  // クレーン荷重
};

/// The state of a crane whose load it is (CraneState).
enum class CraneDuty : int {
    AtRest = 0,   // 休止時
    Working = 1,  // 作業時
};

/// Whether a seismic case takes a moment at the deck (MomentFlag).
enum class SeismicMoment : int {
    Off = 0,
    On = 1,
};

/// How the berthing force is taken (BerthMode).
enum class Berthing : int {
    Normal = 0,    // 常時
    Abnormal = 1,  // 異常時
};

/// The code the files write.
constexpr int FileCode(LoadSource source) { return static_cast<int>(source); }
constexpr int FileCode(CraneDuty duty) { return static_cast<int>(duty); }
constexpr int FileCode(SeismicMoment moment) { return static_cast<int>(moment); }
constexpr int FileCode(Berthing berthing) { return static_cast<int>(berthing); }

// Counts of the project file: the input grids hold 20 rows.
inline constexpr int kMaxPileLines = 20;   // pile rows in each direction (the screens' limit)
inline constexpr int kMaxSoilLayers = 20;  // soil layers per pile
inline constexpr int kMaxLoads = 20;       // concentrated loads per load case

// The load case examined ("検討ケース番号", LoadCase). The external-force
// screen offers 地震時 (1) and クレーン設置時＋地震時 (3); 常時 (0) is read
// too (the main program opens it as the case its screen shows, and says
// so). The parallel study direction numbers them 6 on, and
// the project-file writer moves the code into the range of the direction
// written. No other case can be examined: the parallel direction has no
// traction or berthing case (4 + 6, 5 + 6 name no case at all).
inline constexpr const char* kLoadCaseWhat = "検討ケース番号";
inline constexpr int kParallelCaseOffset = 6;
inline constexpr int kExaminedCases[] = {0, 1, 3};

/// Whether `code` is a case examined in study direction `direction`.
constexpr bool IsExaminedCase(int code, StudyDirection direction)
{
    const int offset = direction == StudyDirection::Perp ? 0 : kParallelCaseOffset;
    for (int c : kExaminedCases)
        if (code == c + offset) return true;
    return false;
}

/// The codes of study direction `direction`, "0、1、3" or "6、7、9".
inline std::string ExaminedCaseList(StudyDirection direction)
{
    const int offset = direction == StudyDirection::Perp ? 0 : kParallelCaseOffset;
    std::string list;
    for (int c : kExaminedCases) list += (list.empty() ? "" : "、") + std::to_string(c + offset);
    return list;
}

}  // namespace cal_codes
