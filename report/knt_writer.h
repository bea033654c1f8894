// The study-condition figure's writer, shared by the files that draw its
// parts: the drawing model's lines, the seabed and the tables above the
// drawing (knt_writer.cpp), the soil boundaries (knt_soil.cpp), the level
// labels (knt_level_labels.cpp) and the joint, tip and pile-number labels
// (knt_pile_labels.cpp). The figure itself is written by knt_figures.cpp.
#pragma once

#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/report_pages.h"
#include "report/figure_geometry.h"
#include "report/figure_model.h"
#include "report/knt_levels.h"
#include "report/knt_model.h"
#include "report/knt_tables.h"
#include "report/label_boxes.h"
#include "report/label_placement.h"
#include "report/report_data.h"

namespace drosset::knt {

inline constexpr int kLineWidth = 2;
inline constexpr double kBelowTip = 2.0;  // m: a layer carried below a pile ends this far below its tip
inline constexpr int kLeftEdge = 300;     // page x of the seabed's label on the left
inline constexpr int kRightEdge = 3800;   // page x the last pile's boundaries run to
inline constexpr int kSeabedLeft = 200;
inline constexpr int kSeabedRight = 3900;
inline constexpr int kMaxSoilRows = 27;                // a boundary block holds count + 3 levels within 30
inline constexpr int kLabelSearch = 300;               // how far a label may move to find a clear place
inline constexpr double kLevelSlack = 1e-6;            // m: levels this close are one level
inline constexpr int kBoundaryGap = 25;                // page units between soil boundaries on a pile: nearer, a hatch
inline constexpr int kColumnGap = 14;                  // between a level label's underline and the next label
inline constexpr int kAboveDrawing = 150;              // from the table's foot to the drawing band
inline constexpr double kLeastScaleBelowTables = 0.8;  // of the drawing's scale without them, else they get a page

/// A leader of the study-condition figure keeps a label's gap off every label.
inline constexpr LeaderRule kStudyLeaderRule{LabelObstacles::kLabelGap, 0, 0};

/// A label set off on a leader from its line, which the leader may run along.
inline constexpr PlaceRule kStudyOffLine{.leader = kStudyLeaderRule, .mayCross = LeaderMayCross::Itself};

/// A pile's label on a leader from its mark (which the leader may cross),
/// beside no other pile (within the text's size of its wall).
inline constexpr PlaceRule kStudyPileLeader{
    .leader = kStudyLeaderRule, .mayCross = LeaderMayCross::OwnMark, .own = OwnMark::BesideNoOther};

/// A pile's label on a leader from a point of its axis (what the leader
/// keeps clear of, the lines it may cross taken out, is the figure's).
inline constexpr PlaceRule kStudyAxisLeader{.leader = kStudyLeaderRule};

/// A pile's label beside its mark, nearer its own pile's axis than any other by kOwnMargin.
inline constexpr double kOwnMargin = 35;
/// A batter angle stands nearer its own pile's axis than any other's by this.
inline constexpr double kOwnPileMargin = 10;
inline constexpr PlaceRule kStudyOwnPile{.own = OwnMark::NearestMark, .ownMargin = kOwnMargin};

/// A batter angle set off on a leader from its leg's foot (which the leader
/// may run along), nearer its leader than any other leg by kOwnMargin.
inline constexpr PlaceRule kStudyBatterLeader{.leader = kStudyLeaderRule,
                                              .mayCross = LeaderMayCross::Itself,
                                              .own = OwnMark::NearestLeader,
                                              .ownMargin = kOwnMargin};

// Joint labels: the sizes tried in turn where two piles stand close.
inline constexpr int kJointSizes[] = {kFigureTextSize, kStudySmallSize};
inline constexpr int kLinePitchGap = 14;  // added to a smaller size between a joint label's baselines

class SoilBoundaries;

/// Writes the figure's records for row i (after BuildKntModel).
class KntWriter {
public:
    KntWriter(FigureFile& pzk, const CReportData& job, const CKntFigure& fig, int i, const KntForms& forms);

    /// The forms this figure turned out to need.
    const KntForms& Needed() const { return needed_; }

    /// The labels that found no place beside what they name, and where each went.
    const std::vector<LabelWithoutPlace>& WithoutPlace() const { return withoutPlace_; }

    /// The tables above the drawing, centred on the sheet, or beside it
    /// (PileTable::right): then the lines that run to the sheet's edge, and
    /// the labels, keep left of them.
    void Tables(const std::vector<PileTable>& tables);
    void Table(const PileTable& table);

    /// Every line and text goes through these, so that later labels can keep clear of them.
    void Line(int x1, int y1, int x2, int y2, int style, int width);

    template <class T>
    void Text(int x, int y, int width, int height, int angle, const T& text)
    {
        pzk_.Text(x, y, width, height, angle, text);
        around_.labels.push_back(LabelBox(x, y, width, Cells(text)));
    }

    static int Cells(std::string_view utf8) { return TextCells(utf8); }
    static int Cells(const Cp932Bytes& bytes) { return static_cast<int>(bytes.bytes.size()); }
    int X(double x) const { return model_.PageX(x, model_.ColLeft[2]); }
    int Y(double y) const { return model_.PageY(y); }
    double NodeX(int k) const { return model_.NodeX[static_cast<std::size_t>(k)]; }
    double NodeY(int k) const { return model_.NodeY[static_cast<std::size_t>(k)]; }
    const CKuiData* Pile(int j) const;
    /// Pile j's radius as drawn: 0 where the row's piles are drawn as their axes.
    int WallOf(int j) const;
    int PileCount() const { return static_cast<int>(fig_.KuiTipNode.size()); }
    void Lines();

    /// Page y of a level label's underline to the next one's at `size`: the
    /// text stands a fifth of its size above its underline.
    static int ColumnPitch(int size) { return PageCoord(1.2 * size) + kColumnGap; }

    /// Underlines for labels aimed at `targets` (top down), in their order,
    /// `pitch` apart and within lo..hi, each as near its target as the others
    /// allow (least squares: adjacent violators pooled); none when they do
    /// not fit.
    static std::optional<std::vector<int>> Spread(const std::vector<int>& targets, int pitch, int lo, int hi);

    /// Level labels in the label column, at the figure's size or else the
    /// small one, each on a leader from xr at its level: below the line at
    /// page y `lo`, their underlines above `hi`, each clear of every line and
    /// label and the leaders apart. False when they do not fit at either size.
    /// A column is placed as a whole, not through SearchPlace: its labels keep
    /// the order of their levels at one pitch, each as near its level as the
    /// others allow, where SearchPlace takes one label's first clear try and
    /// would leave each label where the ones before it pushed it. What each
    /// label must stand clear of is SearchPlace's own test (LabelObstacles'
    /// Free and LeaderClear, ColumnLegible).
    bool ColumnLabels(const std::vector<double>& levels, int xr, int lo, int hi);

    /// The lines of a level label's leader from xr at level v to its underline at cy.
    std::vector<PageSegment> LevelLeader(double v, int cy, int xr) const;

    /// Whether level labels with their underlines at `placed` can be read:
    /// each clear of what is drawn, no leader through another label, and
    /// each leader apart from the next one (else they merge into a bar).
    bool ColumnLegible(const std::vector<double>& levels, const std::vector<int>& placed, int size, int xr) const;

    /// A level v in the label column with its underline at cy and its leader from xr.
    void LevelLabel(double v, int cy, int size, int xr);

    /// The deck's top and soffit, between the sheet's top and the seabed's
    /// labels, or lower; in the table of named levels where neither has room.
    void DeckLevels(int xr);
    void Seabed();

    /// Baselines of the caption over the seabed's level: clear of each other.
    static int CaptionPitch(int size) { return size + kLinePitchGap; }

    /// Where a level's label stands: its value's baseline start and size,
    /// and its leader where it is set off its line.
    struct LevelPlace {
        int x = 0, y = 0, size = 0;
        std::optional<PageSegment> leader;
    };

    /// The cells of a level label: its value's blanks (which ink nothing)
    /// and text, and the caption over it (0 without one).
    struct LevelCells {
        int blanks = 0, value = 0, caption = 0;

        /// The inked box of the label whose value's record starts at (x, y).
        PageBox Box(int x, int y, int size) const
        {
            const PageBox text = LabelBox(x + blanks * size / 2, y, size, value);
            if (caption == 0) return text;
            const PageBox over = LabelBox(x, y - CaptionPitch(size), size, caption);
            return {std::min(text.left, over.left), over.top, std::max(text.right, over.right), text.bottom};
        }
    };

    /// Whether no line runs between a box and the level line at page y
    /// `lineY`, so that the label reads as that line's.
    bool NothingBetween(const PageBox& box, int lineY) const;

    /// A place for the label of the level line at page y `lineY`, which runs
    /// from page x `from` to `to`: standing on the line or hanging from it,
    /// anywhere along it, nearest `preferX` (the record's x, or with
    /// `alignRight` the label's right edge) and then moved off the line with
    /// no other line between, over it first, at the figure's size and then
    /// (where `mayShrink`) the small one; else (where `mayLeader`) set off to
    /// the nearest clear place on a leader from the line that crosses
    /// nothing. None when neither has room.
    std::optional<LevelPlace> PlaceLevelLabel(const LevelCells& cells, int lineY, int from, int to, int preferX,
                                              bool alignRight, bool mayShrink, bool mayLeader) const;

    /// A level's label where PlaceLevelLabel found room, its caption over it;
    /// else the level goes to the table of named levels. The label's box, if drawn.
    std::optional<PageBox> LevelLabelOrTable(NamedLevel level, const std::string& text, const char* caption, int lineY,
                                             int from, int to, int preferX, bool alignRight, bool mayShrink,
                                             bool mayLeader);

    /// The seabed's level on the left (under "仮想地表面" where the seabed
    /// slopes), over its line in the label column: after the soil
    /// boundaries, moved to the nearest place clear of every line and label.
    void SeabedLeftLabels();

    /// The back depth and the virtual ground surface's level on the right,
    /// over their lines (else hanging from them) where they run level behind
    /// the slope, at the page edge first.
    void SeabedRightLabels();

    /// The soil levels the label column holds: the level of every soil
    /// boundary drawn, top down, each once.
    std::vector<double> ColumnSoilLevels() const;

    /// Whether soil levels stand in the label column (the boundaries run on
    /// to it, their labels' leaders on from there).
    bool SoilLevelsInColumn() const { return !forms_.levelTable && !ColumnSoilLevels().empty(); }

    /// The soil levels in the label column, those above the seabed's line on
    /// the left over it and the others under it; where the column has no
    /// room for them, each pile's layer tops go to the table instead.
    void SoilLevels(int xr);

    /// The batter-angle mark of each battered pile: a vertical leg from
    /// where its axis meets the ground and an arc from the leg to the axis,
    /// drawn before any label so that every label keeps clear of them.
    void BatterMarks();

    /// Each mark's angle at the nearest place clear of every line and label
    /// (beside the leg's foot on the side away from the pile first), else on
    /// a leader from the leg's foot, each nearer its own leg than any other;
    /// where one has no room, every angle goes to the piles' table (the
    /// piles numbered under their tips) and none is written here.
    void BatterLabels();

    struct JointLabel {
        int x = 0, y = 0;  // the first line's baseline start
        int size = 0;
        std::optional<PageSegment> leader;
    };

    /// The joint and tip labels, all at one size: the figure's where every
    /// one of them stands clear and reads as its own mark's (beside it, or
    /// on a leader for a joint), else the small size. Where neither size
    /// has room, the levels go to the table and the piles are numbered
    /// under their tips.
    void PileLabels();

    /// The number of each pile, as the table heads its column: under its
    /// tip, else on a leader from its tip, else on a leader from its axis,
    /// else over its head above the deck; each clear of every line and
    /// label and nearest its own pile.
    void PileNumbers(const std::vector<PageSegment>& tips, const std::vector<PageSegment>& axes);

    /// A pile number set off below its tip, on a leader from the tip's
    /// middle that crosses no line and no label, clear of the other piles.
    std::optional<JointLabel> NumberOnLeader(const LabelObstacles& around, const PageSegment& tip,
                                             const std::vector<PageSegment>& axes, std::size_t own, int cells) const;

    /// A pile number set off on a leader from a point of its own axis (out
    /// through its own walls), at the nearest clear place to under its tip
    /// whose leader crosses no other line and no label, standing apart from
    /// the other piles or nearest its own: where the tip stands inside
    /// another pile's walls. With `acrossLines`, where every part of the
    /// axis is closed in by lines, the leader runs from the tip's middle and
    /// crosses lines but still no label. The label stands within `reach` of
    /// its place under the tip.
    std::optional<JointLabel> NumberOnAxisLeader(const LabelObstacles& around, const PageSegment& tip,
                                                 const std::vector<PageSegment>& axes, std::size_t own, int cells,
                                                 bool acrossLines, int reach = 2 * kLabelSearch) const;

    /// A pile number over its head, above whatever is drawn over the head.
    std::optional<JointLabel> NumberOverHead(const LabelObstacles& around, const std::vector<PageSegment>& axes,
                                             std::size_t own, int cells) const;

    /// Beside a tip at `size`: right of it and below, else left of it.
    std::optional<JointLabel> BesideTip(const LabelObstacles& around, const PageSegment& tip,
                                        const std::vector<PageSegment>& axes, std::size_t own, int cells,
                                        int size) const;

    /// A note before a label naming the mark it belongs to and its pile's
    /// axis and radius ("# mark x1 y1 x2 y2 pile x1 y1 x2 y2 r"), for
    /// whoever checks the figure; the viewer draws no notes.
    void MarkNote(const PageSegment& mark, const PageSegment& axis);
    void MarkNote(const PageSegment& mark, const PageSegment& axis, int radius);

    void WriteJointLabel(const JointLabel& label, const PageSegment& mark, const PageSegment& axis,
                         const std::string& level);

    /// Baselines of a joint label's two lines: the figure's text size apart,
    /// nearer at a smaller size but still clear of each other.
    int LinePitch(int size) const { return std::min(textSize_, size + kLinePitchGap); }

    /// The box of a joint label's two lines at `size`.
    PageBox JointBox(int x, int y, int size, int cells) const;

    /// The end of a mark on the right (`side` 1) or the left (-1).
    static PagePoint MarkEnd(const PageSegment& mark, int side);

    /// Beside mark k at `size`, right of it first: the mark's level within the
    /// label's two lines. None when neither side has room.
    std::optional<JointLabel> BesideMark(const LabelObstacles& around, const PageSegment& mark,
                                         const std::vector<PageSegment>& axes, std::size_t own, int cells,
                                         int size) const;

    /// Set off: the nearest clear place on either side whose leader from the
    /// mark's end crosses no line and no label.
    std::optional<JointLabel> OnLeader(const LabelObstacles& around, const PageSegment& mark,
                                       const std::vector<PageSegment>& axes, std::size_t own, int cells,
                                       int size) const;

    /// The piles' axes as marks of pile `own`'s labels at `size`: a label
    /// within `size` of another pile's wall stands beside that pile.
    MarkSet PileMarks(const PageSegment& mark, const std::vector<PageSegment>& axes, std::size_t own, int size) const
    {
        return {.mark = mark, .marks = &axes, .ownIndex = own, .reach = size, .radii = &radii_};
    }

    void SoilLayers();

    /// Whether a soil boundary drawn as `s` stands nowhere above the design
    /// seabed as drawn: the soil lies under the seabed the figure shows.
    /// True where no seabed line is drawn.
    bool UnderSeabed(const PageSegment& s) const;

    /// Whether page y `y` lies within the drawing's band (below the tables
    /// and the band's top, above its foot): a level line outside it would
    /// leave the figure or run through its caption.
    bool InDrawingBand(int y) const;

    /// The lowest level a soil boundary was drawn at (a layer carried below
    /// a tip runs under the piles).
    double LowestSoilLine() const { return lowestSoilLine_; }

private:
    friend class SoilBoundaries;  // draws the soil boundaries (knt_soil.cpp)

    FigureFile& pzk_;
    const CReportData& job_;
    const CShgnBasic& basic_;
    const CKntFigure& fig_;
    const CFigureModel& model_;
    int row_;       // the studied row: 0 front, 1 back
    int textSize_;  // the figure's text size (page units)
    KntForms forms_;
    KntForms needed_;
    std::vector<LabelWithoutPlace> withoutPlace_;
    bool axisLines_;  // the row's piles drawn as their axes: two of them run together
    double lowestSoilLine_ = std::numeric_limits<double>::infinity();
    std::vector<double> soilLevels_;   // of the soil boundaries drawn, pile by pile from the top
    std::vector<PageSegment> seabed_;  // the design seabed as drawn, left to right

    int leftLabelY_ = 0;  // page y of the seabed's line on the left, and its level
    double leftLabelValue_ = 0;
    int seabedLabelTop_ = kLabelSheet.bottom;
    int seabedLineBottom_ = kLabelSheet.top;
    int tableBottom_ = kLabelSheet.top;
    int rightEdge_ = kRightEdge;      // page x the last pile's boundaries run to
    int seabedRight_ = kSeabedRight;  // and the seabed's lines

    struct BatterMark {
        int footX = 0, footY = 0;  // the vertical leg's foot
        int topY = 0;              // and its top, where the axis meets the ground
        int pileSide = 1;          // 1: the pile runs down to the right of the leg, -1: to the left
        std::string text;          // the angle, CP932
        int pile = 0;              // the pile's index in the row
    };
    std::vector<BatterMark> batterMarks_;

    std::vector<PageSegment> axes_;  // each pile's axis from head to tip, on the page
    std::vector<int> radii_;         // and its radius
    LabelObstacles around_{kLabelSheet, {}, {}, {}};
};

}  // namespace drosset::knt
