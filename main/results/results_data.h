// The results of the last calculation as the results window works on them:
// the step table of each load direction, the steps the user picks, the
// capacity-check values, the curve segments and marker slots of the
// load-displacement graphs, the moments of every pile and of the deck at
// every step, and the report modes of the moment tabs. The loaders that fill
// them from the files the generator and the engine leave in the program
// folder are load_kekka.h and load_steps.h. No Qt.
//
// Glossary:
//   d        load direction: 0 sea to land (or left to right), 1 the reverse.
//   step s   numbered from 0 as the engine numbers its step files; step s is
//            element e = s + 1 of a step table, element 0 is the origin.
//   element  index into Disp, Force, StepKh, ... of a step table.
#pragma once

#include "common/cal_codes.h"
#include "common/load_steps.h"
#include "common/pushover_limits.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

// Step rows per direction: as many as the engine numbers in its step files'
// four digits. The tables hold kStepRowsAtStart rows from the start and grow
// to the rows of the file read.
constexpr int kMaxStepRows = kMaxLoadSteps;
constexpr int kStepRowsAtStart = 512;
// Piles of the examined frame: across the face line two pile rows at one
// place make one frame, each row of up to kMaxPileLines piles.
constexpr int kMaxResultPiles = 2 * cal_codes::kMaxPileLines;
constexpr int kMarkerSlots = 3;  // 0 current step, 1 elastic limit, 2 ultimate
constexpr int kMomentTabs = 4;   // piles d0, piles d1, deck d0, deck d1
constexpr double kMetreToMm = 1000.0;

/// Step table of one direction. Elements 0..kStepRowsAtStart exist from the
/// start, more once a file holds more rows; a load writes elements
/// 1..StepCount-1 and leaves the rest as they were.
struct KekkaRec {
    int16_t StepCount = 0;                // step rows + 1 (element 0, the origin)
    std::vector<double> Disp;             // horizontal displacement [m], positive in both directions
    std::vector<double> PushDisp;         // the same along the push, negative against it (the curve's)
    std::vector<double> Force;            // horizontal force [kN], positive in both directions
    std::vector<double> StepKh;           // seismic coefficient of the step
    std::vector<double> SlopeRatio;       // slope after the step over the slope before it
    std::vector<std::string> BendState;   // "M" + one digit per pile: 0 elastic .. 3 plastic below ground
    std::vector<std::string> AxialState;  // "N" + one digit per pile: 0 none, 1 push-in, 2 pull-out limit

    KekkaRec();
    /// At least `elements` elements in every column.
    void Reserve(std::size_t elements);
};

/// Curve segments of one direction: segment j joins element SegFrom[j] to SegTo[j].
struct CurveSegTab {
    int16_t SegCount = 0;
    std::vector<int16_t> SegStyle;  // line style the segment is drawn with
    std::vector<int16_t> SegKind;   // 0 ordinary; 2 skipped by the drawing, 3 by the range
    std::vector<int16_t> SegFrom, SegTo;

    CurveSegTab();
    /// At least `segments` segments in every column.
    void Reserve(std::size_t segments);
};

/// Moments of one chain at one step, per direction d: node n lies at Pos[d][n]
/// (m from the chain's first node; for the deck cumulative over the spans),
/// carries the moment Mom[d][n] [kN*m] and the state code NodeState[d][n].
/// Member j joins node j to node j + 1.
struct MomentStep {
    std::vector<double> Pos[2];
    std::vector<double> Mom[2];
    std::vector<int16_t> NodeState[2];
};

/// Moments of one pile, or of the whole deck, at every step.
struct MomentChain {
    double HeadValue = 0;   // piles: position along the pile from the header line [m]
    int16_t NodeCount = 0;  // of the step file read last
    int16_t LastNode = -1;  // NodeCount - 1
    int16_t ChainStepRows[2] = {0, 0};
    std::vector<MomentStep> Steps;  // one per step, as many as the longer direction has
};

/// The panel beside a direction's graph (RsltPanelMode).
enum class ResultPanel : int16_t {
    PileStates = 0,     // 各杭の状態, at the current or the ultimate step
    CapacityCheck = 1,  // 水平保有耐力の照査, at the elastic-limit step
};

/// The ultimate-state setting of a direction (UltSetMode): on, the steps
/// chosen set the ultimate step; off, the current step.
enum class UltimateSetting : int16_t {
    Off = 0,
    On = 1,
};

/// The code the window keeps.
constexpr int16_t Code(ResultPanel panel) { return static_cast<int16_t>(panel); }
constexpr int16_t Code(UltimateSetting setting) { return static_cast<int16_t>(setting); }

struct ResultsData {
    KekkaRec KekkaData[2];
    int16_t StepRows[2] = {0, 0};  // steps of direction d are 0..StepRows[d]-1

    // Header of the step tables (both files carry the same; the last read wins).
    double Mu = 0;         // allowable ductility factor
    int16_t UseRFlag = 0;  // ThetaRule code: FromRatio when the capacity factor includes the term with r
    bool UsesRatio() const { return UseRFlag != FileCode(cal_codes::ThetaRule::Zero); }
    double KhCheck = 0;  // design seismic coefficient of the check
    double WeightW = 0;  // weight of the check [kN]

    int16_t ElasticStep[2] = {0, 0};
    int16_t UltStep[2] = {0, 0};
    // The limits the pile states reach and why the engine ended the
    // direction; LastStep -1 until a step table is read.
    PushoverLimits Limits[2];
    DirectionEnd End[2] = {DirectionEnd::Unknown, DirectionEnd::Unknown};
    int16_t CurStep[2] = {0, 0};
    double MinSlopeRatio[2] = {0, 0};
    int16_t MinSlopeStep[2] = {-1, -1};  // -1: no row qualified, no cap

    int16_t RsltPanelMode[2] = {0, 0};  // ResultPanel
    int16_t UltSetMode[2] = {0, 0};     // UltimateSetting
    int16_t RFromUlt[2] = {0, 0};       // non-zero: r from the elastic-limit and ultimate states
    double CapFactor[2] = {0, 0};
    double Py[2] = {0, 0};  // [kN]
    double Ra[2] = {0, 0};  // [kN]
    double RRatio[2] = {0, 0};

    double MarkerX[kMarkerSlots][2] = {};  // world point of the marker of slot s, direction d
    double MarkerY[kMarkerSlots][2] = {};
    CurveSegTab CurveSeg[2];

    StudyDirection HokoFlag = StudyDirection::Perp;  // "hoko.qqq"
    int16_t KuiCount = 0;                            // piles of the examined frame
    int16_t JbSpanCount = 0;                         // deck chains in the deck step files
    int16_t JbOtherCount = 0;                        // connector chains after them there
    std::vector<MomentChain> KuiMoment;
    MomentChain JobuMoment;
    int16_t JbNodeCount = 0, JbLastNode = -1;

    int16_t ReportMode[kMomentTabs] = {1, 1, 1, 1};  // 0 none, 1 elastic limit only, 2 by hand
};

/// The results of the program's run, refilled at every display of results.
extern ResultsData Rslt;

/// A result file that is missing, ends early or holds a value the window
/// cannot take. The text names the file and, where there is one, the line.
class ResultFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Result files that are not one run's set (common/run_sets.h): a set cut
/// short, a file of another run or direction, a set whose input changed.
class ResultSetError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Texts of the failure box of the loaders (title "Error"): a file that is
/// not there, one that is there but cannot be read, one that opens but is
/// damaged, and files of more than one run. The file follows on the next line.
inline constexpr const char* kResultFilesMissing = "計算結果ファイルが見つかりません";
inline constexpr const char* kResultFilesUnreadable = "計算結果ファイルを読めません";
inline constexpr const char* kResultFilesDamaged = "計算結果ファイルが壊れています";
inline constexpr const char* kResultFilesMixed = "計算結果ファイルが一つの計算のものではありません";

/// The loaders' failure box (title "Error"): kResultFilesDamaged for a
/// ResultFileError, kResultFilesMixed for a ResultSetError,
/// kResultFilesMissing for a MissingFileError, otherwise
/// kResultFilesUnreadable; the error's text (the file, and its line or
/// reason) on a second line. The detail also goes to standard error.
void Show_ResultLoadFailure(const std::runtime_error& e);

/// Element of step `step` of direction d, the step first brought into
/// 0..StepRows[d]-1 (element 1 when the direction has no step).
int StepElement(const ResultsData& data, int d, int step);

/// Whether both directions have at least one step: the results window opens
/// only then.
bool HasResultSteps(const ResultsData& data);
