// The tables above the study-condition figure: each pile's joint and tip
// levels, the soil-layer tops pile by pile, and the named levels that have
// no room beside their lines.
#include "report/knt_tables.h"

#include "report/knt_levels.h"
#include "report/label_boxes.h"
#include "report/label_placement.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "common/printf_text.h"
#include "common/rounding.h"

namespace drosset::knt {

// Each width is a count of half-size text cells plus padding on both sides, so the widest text
// sets the width for all columns: 7 cells give 7 * 44 / 2 + 32 = 186. Heads and columns must
// therefore be complete before this runs.
void PileTable::Layout(int tableTop)
{
    top = tableTop;
    int headCells = 0, cells = 0;
    for (const std::string& head : heads) headCells = std::max(headCells, TextCells(head));
    for (const auto& column : columns)
        for (const std::string& text : column) cells = std::max(cells, TextCells(text));
    headWidth = headCells * kStudySmallSize / 2 + 2 * kCellPad;
    columnWidth = cells * kStudySmallSize / 2 + 2 * kCellPad;
    const int n = static_cast<int>(columns.size());
    const int room = kLabelSheet.right - kLabelSheet.left - 2 * kTableGap - headWidth;
    // At least one column goes in a band even where the room is narrower than a column. The
    // divisor cannot be zero, since the padding alone makes a column 32 wide.
    const int most = std::max(1, room / columnWidth);
    const int bands = (n + most - 1) / most;
    // Dividing by the band count again evens the bands out: 10 columns with room for 8 need 2
    // bands and stand 5 and 5, not 8 and 2. Without columns, perBand still stays at least 1,
    // because Bands() divides by it.
    perBand = bands > 0 ? (n + bands - 1) / bands : most;
}

void PileTable::LayoutBeside(int tableTop, int tableRight)
{
    // Layout comes first for the widths and the top; the perBand it works out is then replaced, so
    // that Bands() gives one band however many columns there are.
    Layout(tableTop);
    perBand = std::max(1, static_cast<int>(columns.size()));
    right = tableRight;
}

namespace {

/// The joint level of each pile of the model (empty without a joint).
std::vector<std::string> JointLevels(const CKntFigure& fig)
{
    const CFigureModel& m = fig.Model;
    std::vector<std::string> levels(fig.KuiTipNode.size());
    // A group 3 line is matched to its pile through its start node: from = 13 gives tip 1, the
    // pile whose KuiTipNode is 1. Should several lines match one pile, the last sets the text.
    for (const CFigureLine& line : m.Lines) {
        if (line.group != 3) continue;
        const int tip = line.from - 12;  // the pile's nodes: tip at 1, joint mark from 13
        for (std::size_t j = 0; j < fig.KuiTipNode.size(); ++j)
            if (fig.KuiTipNode[j] == tip)
                levels[j] = FormatPageText("%.3f", m.NodeY[static_cast<std::size_t>(line.to - 2)]);
    }
    return levels;
}

/// A named level's name in the table and its value.
std::pair<std::string, double> NamedLevelRow(const CReportData& job, int i, NamedLevel level)
{
    const CShgnBasic& b = job.Basic;
    switch (level) {
    case kDeckTop: return {"上部工天端", b.DeckTopLevel + RowDeckRise(job, i)};
    case kDeckSoffit: return {"上部工下端", DeckSoffit(job) + RowDeckRise(job, i)};
    case kFrontLevel:
        return b.CalDirection == StudyDirection::Perp
                   ? std::pair<std::string, double>{"設計水深(前面)", b.DesignDepthFront}
                   : std::pair<std::string, double>{"仮想地表面", VirtualGroundAcross(job, i)};
    case kBackDepth: return {"設計水深(背面)", b.DesignDepthBack};
    // Behind the slope the surface is taken midway between the two depths: -10 and -4 give -7.
    case kBackGround: return {"仮想地表面(背面)", (b.DesignDepthFront + b.DesignDepthBack) / 2};
    case kSeabedAlong: return {"設計海底面", SeabedAlong(job, i)};
    }
    // Reached only by a value that is no single named bit; MakePileTables passes the bits one at a
    // time.
    return {"", 0};
}

}  // namespace

std::vector<std::string> BatterAngles(const CReportData& job, const CKntFigure& fig, int i)
{
    std::vector<std::string> angles;
    for (std::size_t j = 0; j < fig.KuiTipNode.size(); ++j) {
        // KuiList holds the rows one after another, KuiPerRow piles each. A pile past its end
        // still gets an empty text, so the result stays in step with KuiTipNode.
        const std::size_t index = static_cast<std::size_t>(i * job.Basic.KuiPerRow()) + j;
        const CKuiData* kui = index < job.KuiList.size() ? &job.KuiList[index] : nullptr;
        // A pile seen from the side is drawn as its projection, with no batter.
        const bool marked =
            kui != nullptr && !kui->Section.SideOn && RoundJis(kui->Section.TiltAngle, 3, job.RoundRule) != 0;
        angles.push_back(marked ? FormatPageText("%1.0fﾟ", std::fabs(kui->Section.TiltAngle)) : "");
    }
    return angles;
}

/// The tables of row i's figure in the forms given: the joint and tip
/// level of each pile; with the level table, each pile's layer tops too,
/// piles of the same layer tops side by side sharing one column; the named
/// levels that have no room beside their lines, one row each.
std::vector<PileTable> MakePileTables(const CReportData& job, const CKntFigure& fig, int i, const KntForms& forms,
                                      const std::vector<std::string>& batterAngles)
{
    std::vector<PileTable> tables;
    // Tables stack downwards, and Bottom() already includes the gap after the last band. It
    // depends on top and perBand, so each table must be laid out before it is pushed.
    const auto nextTop = [&tables] { return tables.empty() ? kLabelSheet.top + kTableGap : tables.back().Bottom(); };
    const int n = static_cast<int>(fig.KuiTipNode.size());
    if (forms.pileTable) {
        const std::vector<std::string> joints = JointLevels(fig);
        // The joint row is dropped when no pile has a joint. Heads and cells are added under the
        // same conditions and in the same order, which keeps one text per head.
        const bool anyJoint =
            std::any_of(joints.begin(), joints.end(), [](const std::string& v) { return !v.empty(); });
        PileTable piles;
        piles.heads = {"杭"};
        if (anyJoint) piles.heads.push_back("継手位置");
        piles.heads.push_back("杭先端");
        const bool batter = forms.batterTable && !batterAngles.empty();
        if (batter) piles.heads.push_back("斜杭角度");
        for (int j = 0; j < n; ++j) {
            std::vector<std::string> column = {std::to_string(j + 1)};
            if (anyJoint) column.push_back(joints[static_cast<std::size_t>(j)]);
            column.push_back(FormatPageText(
                "%.3f", fig.Model.NodeY[static_cast<std::size_t>(fig.KuiTipNode[static_cast<std::size_t>(j)])]));
            if (batter) column.push_back(Element(batterAngles, j));
            piles.columns.push_back(column);
        }
        piles.Layout(nextTop());
        tables.push_back(piles);
    }
    if (forms.levelTable) {
        const auto pile = [&](int j) -> const CKuiData* {
            const std::size_t index = static_cast<std::size_t>(i * job.Basic.KuiPerRow() + j);
            return index < job.KuiList.size() ? &job.KuiList[index] : nullptr;
        };
        int layers = 0;
        // The pile with the most layers sets the number of rows; shorter ones are filled with
        // empty texts below.
        for (int j = 0; j < n; ++j)
            if (const CKuiData* kui = pile(j)) layers = std::max(layers, static_cast<int>(kui->LayerTops().size()));
        PileTable levels;
        levels.heads = {"杭"};
        for (int q = 1; q <= layers; ++q) levels.heads.push_back(FormatLine("層上面%d", q));
        int first = 0;
        std::vector<std::string> run;
        // One step past the last pile closes the final run. With tops A, A, B, the change at j = 2
        // writes column "1～2" and j = 3 writes "3".
        for (int j = 0; j <= n; ++j) {
            std::vector<std::string> tops;
            if (j < n) {
                const CKuiData* kui = pile(j);
                const std::vector<double> own = kui != nullptr ? kui->LayerTops() : std::vector<double>{};
                for (int q = 0; q < layers; ++q)
                    tops.push_back(q < static_cast<int>(own.size()) ? FormatPageText("%.3f", Element(own, q)) : "");
            }
            // The formatted texts are compared, so tops that print alike share a column. The j ==
            // n test is needed because without any layers the empty tops equal the run.
            if (j > 0 && (j == n || tops != run)) {
                std::vector<std::string> column = {first + 1 == j ? std::to_string(j)
                                                                  : FormatLine("%d～%d", first + 1, j)};
                column.insert(column.end(), run.begin(), run.end());
                levels.columns.push_back(column);
                first = j;
            }
            // Updated only after the column is written, since that column takes its cells from the
            // run just ended.
            run = tops;
        }
        levels.Layout(nextTop());
        tables.push_back(levels);
    }
    if (forms.namedLevels != 0) {
        PileTable named;
        named.columns.emplace_back();
        // The order here is the order of the rows. A new NamedLevel needs an entry in this list as
        // well as a case in NamedLevelRow, or it is never listed.
        for (const NamedLevel level : {kDeckTop, kDeckSoffit, kFrontLevel, kBackDepth, kBackGround, kSeabedAlong}) {
            if ((forms.namedLevels & level) == 0) continue;
            const auto [name, value] = NamedLevelRow(job, i, level);
            named.heads.push_back(name);
            named.columns.back().push_back(FormatPageText("%+.3f", value));
        }
        named.Layout(nextTop());
        tables.push_back(named);
    }
    return tables;
}


}  // namespace drosset::knt
