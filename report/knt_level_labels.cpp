// The level labels of the study-condition figure: the deck's and the soil
// layers' levels in the label column on leaders, and the seabed's levels
// over their lines.
#include "report/knt_writer.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "common/printf_text.h"

namespace drosset::knt {

// Gives one underline height per target, in the order given, at least a pitch apart and as near
// the targets as that allows. Each target less k pitches is a wish for the first underline; wishes
// that fall out of order are pooled and share their mean. Targets 100, 110, 300 at pitch 50 give
// wishes 100, 60, 200: the first two pool at 80, so the underlines come out at 80, 130 and 300.
// The targets must run down the page, since the order is kept and not sorted here.
std::optional<std::vector<int>> KntWriter::Spread(const std::vector<int>& targets, int pitch, int lo, int hi)
{
    const int n = static_cast<int>(targets.size());
    // Nothing to place counts as success, unlike the nullopt below, which says that the labels do
    // not fit.
    if (n == 0) return std::vector<int>{};
    const int last = hi - (n - 1) * pitch;  // highest first underline that leaves room below
    // Three labels at pitch 50 between 0 and 90 would need the first at -10 or higher, so no
    // spread exists.
    if (last < lo) return std::nullopt;
    struct Pool {
        double sum;
        int count;
        double Mean() const { return sum / count; }
    };
    std::vector<Pool> pools;
    for (int k = 0; k < n; ++k) {
        pools.push_back({static_cast<double>(targets[static_cast<std::size_t>(k)] - k * pitch), 1});
        // Merging lowers the mean of the earlier pool, which may then fall below the pool before
        // it, so the check repeats backwards until the means no longer decrease.
        while (pools.size() > 1 && pools[pools.size() - 2].Mean() > pools.back().Mean()) {
            pools[pools.size() - 2].sum += pools.back().sum;
            pools[pools.size() - 2].count += pools.back().count;
            pools.pop_back();
        }
    }
    std::vector<int> placed;
    for (const Pool& pool : pools)
        for (int c = 0; c < pool.count; ++c) {
            const int k = static_cast<int>(placed.size());
            // Clamping the shared first position, not each label, keeps the pitch: with the first
            // at `last`, the label n - 1 lands exactly on `hi`. Members of one pool get the same
            // rounded base and so stand exactly a pitch apart.
            placed.push_back(std::clamp(PageCoord(pool.Mean()), lo, last) + k * pitch);
        }
    return placed;
}

// Places all the levels or none: the text is drawn only once a size has passed for the whole set,
// so after false a caller can try another range. The levels must come highest first, because
// Spread keeps their order and ColumnLegible compares neighbours only.
bool KntWriter::ColumnLabels(const std::vector<double>& levels, int xr, int lo, int hi)
{
    std::vector<int> targets;
    for (const double v : levels) targets.push_back(Y(v));
    for (const int size : {textSize_, kStudySmallSize}) {
        // A label's text stands on its underline, so the first underline starts a pitch below `lo`
        // to leave room for it.
        const auto placed = Spread(targets, ColumnPitch(size), lo + ColumnPitch(size), hi);
        if (!placed || !ColumnLegible(levels, *placed, size, xr)) continue;
        for (std::size_t k = 0; k < levels.size(); ++k) LevelLabel(levels[k], (*placed)[k], size, xr);
        return true;
    }
    return false;
}

// Runs leftwards from xr: a short stub at the level's own height, a slant to the label's height,
// then the underline. With textSize_ 40 and xr 1000 the corners are at 980 and 960 and the
// underline ends at 760. The underline is the last segment in both forms, which is why callers
// take the text's left end from back().x2. Its length follows textSize_ even when the text is
// drawn in the small size.
std::vector<PageSegment> KntWriter::LevelLeader(double v, int cy, int xr) const
{
    const int y = Y(v);
    const int half = textSize_ / 2;
    const int bx = xr - half;
    const int cx = bx - half;
    const int dx = cx - half * 10;
    if (y == cy) return {{xr, y, dx, cy}};
    return {{xr, y, bx, y}, {bx, y, cx, cy}, {cx, cy, dx, cy}};
}

// Tests a proposed column before anything of it is drawn. The set's own texts and leaders are not
// yet among the obstacles in around_, so they are compared with one another here as well.
bool KntWriter::ColumnLegible(const std::vector<double>& levels, const std::vector<int>& placed, int size, int xr) const
{
    constexpr int kLeadersApart = 8;  // page units between two leaders
    std::vector<std::vector<PageSegment>> leaders;
    std::vector<PageBox> boxes;
    for (std::size_t k = 0; k < levels.size(); ++k) {
        leaders.push_back(LevelLeader(levels[k], placed[k], xr));
        const std::string text = FormatPageText("%+.3f", levels[k]);
        // The lift of 0.2 of the size above the underline must match LevelLabel, or the box tested
        // is not the one drawn.
        boxes.push_back(LabelBox(leaders.back().back().x2, placed[k] - PageCoord(0.2 * size), size, TextCells(text)));
    }
    const auto pointTo = [](int x, int y, const PageSegment& line) { return SegmentDistance({x, y, x, y}, line); };
    // Two segments that do not cross are nearest at an end of one of them, so four end-to-line
    // distances are enough. Leaders keep the same order at the level and at the label, so
    // neighbours are not expected to cross.
    const auto apart = [&](const PageSegment& a, const PageSegment& c) {
        return std::min(
                   {pointTo(a.x1, a.y1, c), pointTo(a.x2, a.y2, c), pointTo(c.x1, c.y1, a), pointTo(c.x2, c.y2, a)}) >=
               kLeadersApart;
    };
    for (std::size_t k = 0; k < levels.size(); ++k) {
        if (!around_.Free(boxes[k])) return false;
        for (const PageSegment& line : leaders[k]) {
            if (!LeaderClear(around_, line, kStudyLeaderRule, &line)) return false;
            // A label's own box is left out because its underline runs right beneath it; the other
            // boxes are widened by half the label gap.
            for (std::size_t r = 0; r < levels.size(); ++r)
                if (r != k && Crosses(Grown(boxes[r], LabelObstacles::kLabelGap / 2), line)) return false;
        }
        if (k + 1 < levels.size())
            for (std::size_t a = 0; a < leaders[k].size(); ++a)
                for (std::size_t c = 0; c < leaders[k + 1].size(); ++c) {
                    const bool underlines = a + 1 == leaders[k].size() && c + 1 == leaders[k + 1].size();
                    if (!underlines && !apart(leaders[k][a], leaders[k + 1][c]))
                        return false;  // those lie a pitch apart
                }
    }
    return true;
}

void KntWriter::LevelLabel(double v, int cy, int size, int xr)
{
    for (const PageSegment& line : LevelLeader(v, cy, xr)) Line(line.x1, line.y1, line.x2, line.y2, 0, kLineWidth);
    Text(LevelLeader(v, cy, xr).back().x2, cy - PageCoord(0.2 * size), size, size, 0, FormatPageText("%+.3f", v));
}

void KntWriter::DeckLevels(int xr)
{
    // The two deck levels go to the table together, as ColumnLabels places both or neither.
    if ((forms_.namedLevels & (kDeckTop | kDeckSoffit)) != 0) return;
    const double rise = RowDeckRise(job_, row_);
    const std::vector<double> levels = {basic_.DeckTopLevel + rise, DeckSoffit(job_) + rise};
    const int lo = std::max(kLabelSheet.top, tableBottom_) - kColumnGap;
    // The first try keeps the labels above the seabed's label, the second lets them go down to the
    // sheet's foot. seabedLabelTop_ is lowered by SeabedLeftLabels, which therefore has to run
    // first.
    if (!ColumnLabels(levels, xr, lo, seabedLabelTop_ - kColumnGap) &&
        !ColumnLabels(levels, xr, lo, kLabelSheet.bottom)) {
        // Asking for the form makes WriteKntFigure draw again, this time with the levels in the
        // table.
        needed_.namedLevels |= kDeckTop | kDeckSoffit;
        for (const double v : levels) withoutPlace_.push_back({FormatPageText("%+.3f", v), LabelFate::Listed});
    }
}

bool KntWriter::NothingBetween(const PageBox& box, int lineY) const
{
    // The strip stops 2 units short of the label's own line, so that line does not count as lying
    // between. A box ending at 90 over a line at 100 is checked from 90 to 98.
    const PageBox gap = box.bottom < lineY ? PageBox{box.left, box.bottom, box.right, lineY - 2}
                                           : PageBox{box.left, lineY + 2, box.right, box.top};
    if (gap.bottom <= gap.top) return true;
    return std::none_of(
        around_.lines.begin(), around_.lines.end(), [&gap](const PageSegment& line) { return Crosses(gap, line); });
}

// Tries, in this order, over the line, under it, and last on a leader, each at the full size
// before the small one. A small label over the line is thus preferred to a full-size one under it.
std::optional<KntWriter::LevelPlace> KntWriter::PlaceLevelLabel(const LevelCells& cells, int lineY, int from, int to,
                                                                int preferX, bool alignRight, bool mayShrink,
                                                                bool mayLeader) const
{
    std::vector<int> sizes{textSize_};
    if (mayShrink) sizes.push_back(kStudySmallSize);
    const bool caption = cells.caption > 0;
    const auto over = [&](int size) { return lineY - PageCoord(0.2 * size); };
    // The position is the text's baseline, so under the line it has to clear the text's height,
    // and the caption's row too, since the caption stands above the value.
    const auto under = [&](int size) {
        return lineY + LabelObstacles::kLineGap + kLineWidth + size + (caption ? CaptionPitch(size) : 0);
    };
    const auto xAt = [&](int size) {
        const PageBox box = cells.Box(0, 0, size);
        return alignRight ? preferX - box.right : preferX;
    };
    for (const bool overSide : {true, false})
        for (const int size : sizes) {
            const PageBox shape = cells.Box(0, 0, size);
            const int reach = 2 * size + CaptionPitch(size) + kLabelSearch;
            const LabelObstacles near = around_.Within({std::min(from, xAt(size)) - shape.right,
                                                        lineY - reach,
                                                        std::max(to, xAt(size)) + shape.right,
                                                        lineY + reach});
            // Along the line and off it, shortest moves first (a move along counting double).
            struct Candidate {
                int x, off, cost;
            };
            std::vector<Candidate> candidates;
            for (int dx = 0; dx <= to - from + shape.right; dx += 2 * kLabelSearchStep)
                for (const int x : {xAt(size) - dx, xAt(size) + dx}) {
                    // Only the label's middle must lie within the line's span, so it may overhang
                    // an end by half its width.
                    const int middle = x + (shape.left + shape.right) / 2;
                    if (middle < from || middle > to || (dx == 0 && x != xAt(size) - dx)) continue;
                    for (int off = 0; off <= kLabelSearch / 2; off += kLabelSearchStep)
                        candidates.push_back({x, off, 2 * dx + off});
                }
            // At equal cost the stable sort keeps the order of generation, which starts at the
            // preferred x: four steps off there come before two steps along, both costing four.
            std::stable_sort(candidates.begin(), candidates.end(), [](const Candidate& p, const Candidate& q) {
                return p.cost < q.cost;
            });
            const auto place = SearchPlace(
                near,
                candidates,
                [&](const Candidate& c) {
                    const int y = overSide ? over(size) - c.off : under(size) + c.off;
                    return LabelPlace{c.x, y, cells.Box(c.x, y, size), std::nullopt};
                },
                PlaceRule{},
                MarkSet{},
                [&](const LabelPlace& p) { return NothingBetween(p.box, lineY); });
            // Without this last condition a label could stand beyond another line and be read as
            // that line's level.
            if (place) return LevelPlace{place->x, place->y, size, std::nullopt};
        }
    if (!mayLeader) return std::nullopt;
    for (const int size : sizes) {
        const int x0 = xAt(size), y0 = over(size);
        const auto place = SearchPlace(
            around_,
            OffsetsNearestFirst(kLabelSearch, kLabelSearchStep),
            [&](const PageOffset& d) -> std::optional<LabelPlace> {
                const PageBox box = cells.Box(x0 + d.dx, y0 + d.dy, size);
                // A vertical leader from the line to the label's near side.
                const int leaderX = (box.left + box.right) / 2;
                if (leaderX < from || leaderX > to) return std::nullopt;
                const bool above = box.bottom < lineY;
                const PageSegment leader = LeaderTo({leaderX, lineY}, box, above ? LabelSide::Above : LabelSide::Below);
                // Drops places where the label touches or overlaps the line, which would leave the
                // leader no length or turn it back.
                if (above ? leader.y2 >= lineY : leader.y2 <= lineY) return std::nullopt;
                return LabelPlace{x0 + d.dx, y0 + d.dy, box, leader};
            },
            kStudyOffLine);
        if (place) return LevelPlace{place->x, place->y, size, place->leader};
    }
    return std::nullopt;
}

// An empty result means either that the level is already in the table or that it found no room
// just now; only the second records a need and a label without place. A caller that must tell them
// apart looks at forms_.
std::optional<PageBox> KntWriter::LevelLabelOrTable(NamedLevel level, const std::string& text, const char* caption,
                                                    int lineY, int from, int to, int preferX, bool alignRight,
                                                    bool mayShrink, bool mayLeader)
{
    if ((forms_.namedLevels & level) != 0) return std::nullopt;
    // "+1.500" padded to eight cells gives 2 blanks and a value of 6 cells. The min covers a text
    // of blanks alone, where the search finds nothing.
    const int blanks = static_cast<int>(std::min(text.find_first_not_of(' '), text.size()));  // "%+8.3f" pads
    const LevelCells cells{blanks, TextCells(text) - blanks, caption ? TextCells(caption) : 0};
    const std::optional<LevelPlace> place =
        PlaceLevelLabel(cells, lineY, from, to, preferX, alignRight, mayShrink, mayLeader);
    if (!place) {
        needed_.namedLevels |= level;
        withoutPlace_.push_back({text, LabelFate::Listed});
        return std::nullopt;
    }
    const int size = place->size;
    if (place->leader) Line(place->leader->x1, place->leader->y1, place->leader->x2, place->leader->y2, 0, 1);
    Text(place->x, place->y, size, size, 0, text);
    // Must come before the caption is written, as it replaces the box of the last text added.
    around_.labels.back() = LabelBox(place->x + blanks * size / 2, place->y, size, cells.value);  // blanks ink nothing
    if (caption) Text(place->x, place->y - CaptionPitch(size), size, size, 0, caption);
    return cells.Box(place->x, place->y, size);
}

void KntWriter::SeabedLeftLabels()
{
    const bool caption = basic_.DesignDepthFront != basic_.DesignDepthBack;
    const int to = basic_.CalDirection == StudyDirection::Perp ? X(basic_.SlopeStart) : seabedRight_;
    const std::optional<PageBox> box = LevelLabelOrTable(kFrontLevel,
                                                         FormatPageText("%+8.3f", leftLabelValue_),
                                                         caption ? "仮想地表面" : nullptr,
                                                         leftLabelY_,
                                                         kLabelSheet.left,
                                                         to,
                                                         kLeftEdge,
                                                         false,
                                                         true,
                                                         true);
    // Set even when the label is in the table, since the line itself still bounds the deck labels.
    // SoilLevels likewise starts its lower labels from seabedLineBottom_.
    seabedLabelTop_ = std::min(seabedLabelTop_, leftLabelY_);
    if (!box) return;
    seabedLabelTop_ = std::min(seabedLabelTop_, box->top);
    seabedLineBottom_ = std::max(seabedLineBottom_, box->bottom);
}

void KntWriter::SeabedRightLabels()
{
    const double front = basic_.DesignDepthFront;
    const double back = basic_.DesignDepthBack;
    if (basic_.CalDirection != StudyDirection::Perp || front == back) return;
    // Between the two lines at the slope's end, at the figure's size: the
    // virtual ground named as on the left; where the name has no room (the
    // lines close together, piles and soil boundaries up to the edge), its
    // value alone beside its line as the back depth's, the left label naming
    // the line (set off on a leader, a bare value would read as the level of
    // whatever line it stands by); else in the level table.
    const auto label = [&](NamedLevel level, double v, const char* caption, bool mayLeader) {
        return LevelLabelOrTable(level,
                                 FormatPageText("%+8.3f", v),
                                 caption,
                                 Y(v),
                                 X(basic_.SlopeEnd),
                                 seabedRight_,
                                 seabedRight_,
                                 true,
                                 false,
                                 mayLeader);
    };
    label(kBackDepth, back, nullptr, true);
    const double ground = (front + back) / 2;
    // Done if the named label was drawn, or if an earlier draft already moved this level to the
    // table.
    if (label(kBackGround, ground, "仮想地表面", true) || (forms_.namedLevels & kBackGround) != 0) return;
    // Relies on SeabedLeftLabels having run, since it may have asked for the table in this same
    // draft.
    const bool leftNamed = ((forms_.namedLevels | needed_.namedLevels) & kFrontLevel) == 0;
    // The failed try with the name has already asked for the table; that request is withdrawn
    // until the bare value has been tried too.
    needed_.namedLevels &= ~kBackGround;
    if (!leftNamed || !label(kBackGround, ground, nullptr, false)) needed_.namedLevels |= kBackGround;
}

// Layers sharing a level get one label: -3, -5, -3 becomes -3, -5. The descending order is what
// ColumnLabels needs.
std::vector<double> KntWriter::ColumnSoilLevels() const
{
    std::vector<double> levels;
    for (const double v : soilLevels_)
        if (std::find(levels.begin(), levels.end(), v) == levels.end()) levels.push_back(v);
    std::stable_sort(levels.begin(), levels.end(), [](double a, double c) { return a > c; });
    return levels;
}

void KntWriter::SoilLevels(int xr)
{
    if (!SoilLevelsInColumn()) return;
    // A leader from a level above the seabed's line to a label under it
    // would cross the line, and one from below it to a label over it too.
    std::vector<double> over, under;
    // Page y grows downwards, so a smaller Y is a higher level; one exactly on the line goes under
    // it.
    for (const double v : ColumnSoilLevels()) (Y(v) < leftLabelY_ ? over : under).push_back(v);
    const int top = std::max(kLabelSheet.top, tableBottom_) - kColumnGap;
    // If either group fails, all the soil levels go to the table, even where the lower group has
    // been drawn, so that they are not split between column and table.
    if (!ColumnLabels(under, xr, seabedLineBottom_, kLabelSheet.bottom - kColumnGap) ||
        !ColumnLabels(over, xr, top, leftLabelY_ - kColumnGap)) {
        needed_.levelTable = true;
        for (const double v : ColumnSoilLevels())
            withoutPlace_.push_back({FormatPageText("%+.3f", v), LabelFate::Listed});
    }
}

}  // namespace drosset::knt
