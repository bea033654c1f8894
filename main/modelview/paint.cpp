#include "main/modelview/paint.h"

#include "common/view_clip.h"
#include "main/figures/conventions.h"
#include "main/figures/text_room.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr double kHalfLine = 100.0;   // m: half-length of the horizontal level lines
constexpr double kFillerDepth = 2.0;  // m below a pile's tip: levels of the slots without a layer
constexpr double kMargin = 8;         // picture units: ground and deck-top lines start here
constexpr double kEdgeX = 999;        // picture units beyond either edge of the picture
constexpr double kTiny = 0.0001;      // cohesion and gradient below this count as none
constexpr int16_t kEmbedded = 2;      // DrivingMethod of embedded piles

const ui::Color kWhite = ui::QBColor(15);
const ui::Color kGreen = ui::QBColor(10);
const ui::Color kRed = ui::QBColor(12);

// Levels shared by neighbouring piles only with their own kind.
constexpr int kMarkLevel = 0, kLayerLevel = 1, kTipLevel = 2;

ui::DrawStyle StyleOf(int16_t style)
{
    switch (style) {
    case 2: return ui::DrawStyle::Dot;
    case 3: return ui::DrawStyle::DashDot;
    default: return ui::DrawStyle::Solid;
    }
}

/// Places the texts of the view after everything else is drawn, clear of
/// one another and of every solid line (members, ground, deck top; the
/// dotted soil boundaries excepted, the levels stand on them).
///
/// A level that neighbouring piles share at the same height is written
/// once, beside the outermost of them, on a dotted white bar along the
/// level that spans them all. A level with no room beside its point moves
/// up or down, to the other side of the pile, or beside the whole section,
/// nearest first, on a leader from the point; placed top down, crowded
/// levels stack as a ladder. A level that still finds no room is written
/// in a smaller second size. A soil text shared by neighbouring spans is
/// written once; one with no room is left out (its layer's boundaries and
/// levels remain).
class LabelPlacer {
public:
    LabelPlacer(ui::PictureBox& pic, double lineHeight)
        : pic_(pic),
          step_(lineHeight / 2),
          firstOp_(pic.Drawn().size())
    {
    }

    /// A level text for the point (x, y) on pile `pile`'s axis; `kind`
    /// keeps levels, tips and section marks apart when they are shared.
    void Level(int kind, int pile, double x, double y, const std::string& text)
    {
        const std::string shown = Trimmed(text);
        if (shown.empty()) return;
        for (LevelText& t : levels_)
            if (t.kind == kind && t.lastPile == pile - 1 && t.text == shown && std::fabs(t.y - y) < 0.5) {
                t.xs.push_back(x);
                t.lastPile = pile;
                return;
            }
        levels_.push_back({kind, pile, y, shown, {x}, pic_.ForeColor()});
    }
    /// A soil text with its top-left at (x, y) for the span right of pile `pile`.
    void Soil(int pile, double x, double y, const std::string& text)
    {
        for (SoilText& t : soils_)
            if (t.lastPile == pile - 1 && t.text == text && std::fabs(t.y - y) < 0.5) {
                t.xs.push_back(x);
                t.lastPile = pile;
                return;
            }
        soils_.push_back({pile, y, text, {x}, pic_.ForeColor()});
    }
    /// A text at a fixed place (the deck top) standing on the row `bottom`, placed first.
    void Fixed(double x, double bottom, const std::string& text)
    {
        fixed_.push_back({x, bottom - pic_.TextHeight(text) - kGap, text, pic_.ForeColor()});
    }
    /// The columns beside the whole section (its outermost axes) where a
    /// level without room beside its pile goes on a leader.
    void SetOuterColumns(double leftX, double rightX)
    {
        outerLeft_ = leftX;
        outerRight_ = rightX;
    }

    void Place()
    {
        CollectLines();
        for (const FixedText& f : fixed_) {
            const std::size_t first = f.text.find_first_not_of(' ');
            if (first == std::string::npos) continue;
            const double left = f.x + pic_.TextWidth(f.text.substr(0, first));
            const figures::TextBox box{
                left, f.y, left + pic_.TextWidth(f.text.substr(first)), f.y + pic_.TextHeight(f.text)};
            pic_.SetForeColor(f.color);
            figures::PrintAt(pic_, f.x, f.y, f.text);
            room_.AddText(box);
        }
        std::vector<const LevelText*> order;
        for (const LevelText& t : levels_) order.push_back(&t);
        std::stable_sort(
            order.begin(), order.end(), [](const LevelText* a, const LevelText* b) { return a->y < b->y; });
        for (const LevelText* t : order) PlaceLevel(*t);
        for (const SoilText& t : soils_) PlaceSoil(t);
    }

private:
    struct LevelText {
        int kind, lastPile;
        double y;
        std::string text;
        std::vector<double> xs;  // the axes that share it, left to right
        ui::Color color;
    };
    struct SoilText {
        int lastPile;
        double y;
        std::string text;
        std::vector<double> xs;
        ui::Color color;
    };
    struct FixedText {
        double x, y;
        std::string text;
        ui::Color color;
    };
    static constexpr double kGap = 1;            // picture units between a text and a line
    static constexpr int kOuterColumns = 6;      // columns of levels beside the section, each side
    static constexpr double kMove = 2;           // picture units: a level moves up or down by this much
    static constexpr double kSecondSize = 0.75;  // of the font size, for levels without room

    static std::string Trimmed(const std::string& text)
    {
        const std::size_t first = text.find_first_not_of(' ');
        return first == std::string::npos ? std::string() : text.substr(first);
    }

    void CollectLines()
    {
        const std::vector<ui::PictureOp>& ops = pic_.Drawn();
        for (std::size_t k = firstOp_; k < ops.size(); ++k)
            if (ops[k].kind == ui::PictureOp::Kind::Line && ops[k].drawStyle != ui::DrawStyle::Dot)
                room_.AddLine(ops[k].x1, ops[k].y1, ops[k].x2, ops[k].y2);
    }

    bool Inside(const figures::TextBox& b) const
    {
        return b.left >= 0 && b.top >= 0 && b.right <= pic_.ScaleWidth() && b.bottom <= pic_.ScaleHeight();
    }

    /// A segment from the point to a little off the box.
    figures::Segment LeaderTo(double x, double y, const figures::TextBox& b) const
    {
        return {x, y, std::clamp(x, b.left - kGap, b.right + kGap), std::clamp(y, b.top - kGap, b.bottom + kGap)};
    }

    /// A leader (solid) or a bar along a level (dotted: it is no member).
    void Draw(const figures::Segment& s, ui::DrawStyle style = ui::DrawStyle::Solid)
    {
        pic_.SetDrawStyle(style);
        pic_.Line(s.x1, s.y1, s.x2, s.y2, kWhite);
        pic_.SetDrawStyle(ui::DrawStyle::Solid);
        room_.AddLine(s.x1, s.y1, s.x2, s.y2);
    }

    void PlaceLevel(const LevelText& t)
    {
        if (TryLevel(t, true)) return;
        // No room: a smaller second size, beside the point at the last.
        const double size = pic_.FontSize();
        pic_.SetFontSize(size * kSecondSize);
        TryLevel(t, false);
        pic_.SetFontSize(size);
    }

    /// Places the level at the current font size; false (nothing drawn)
    /// when no place is clear and `mayFail`.
    bool TryLevel(const LevelText& t, bool mayFail)
    {
        const double width = pic_.TextWidth(t.text), height = pic_.TextHeight(t.text);
        const double first = t.xs.front(), last = t.xs.back();
        const bool shared = t.xs.size() > 1;
        // Beside the point, just above the level: right of the last axis,
        // else left of the first; then the same moved up or down.
        const figures::TextBox right{last + step_ * 2, t.y - height - kGap, last + step_ * 2 + width, t.y - kGap};
        const figures::TextBox left{first - step_ * 2 - width, right.top, first - step_ * 2, right.bottom};
        struct Candidate {
            figures::TextBox box;
            double anchorX;
            int beside;   // 0 right beside, 1 left beside, -1 moved (on a leader)
            double cost;  // how far it moved, across and up or down
        };
        // moves of kMove, as far as the picture is high, beside the pile
        // or beside the whole section in columns going outward; the
        // nearest first
        const int moves = static_cast<int>(pic_.ScaleHeight() / kMove);
        std::vector<Candidate> candidates{{right, last, 0, 0}, {left, first, 1, 0}};
        for (int column = -1; column < kOuterColumns; ++column) {
            const double out = column < 0 ? 0 : column * (width + step_ * 2);
            const double toRight = column < 0 ? 0 : std::max(0.0, outerRight_ - last) + out;
            const double toLeft = column < 0 ? 0 : std::max(0.0, first - outerLeft_) + out;
            for (int k = column < 0 ? 1 : 0; k <= moves; ++k)
                for (int sign : {1, -1}) {
                    if (k == 0 && sign == -1) continue;
                    const double dy = sign * k * kMove;
                    candidates.push_back({right.Moved(toRight, dy), last, -1, toRight + std::fabs(dy)});
                    candidates.push_back({left.Moved(-toLeft, dy), first, -1, toLeft + std::fabs(dy)});
                }
        }
        std::stable_sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
            return a.cost < b.cost;
        });
        if (!Inside(right) && !Inside(left)) {  // a level outside the view: where it was
            Print(t.color, right, t.text);
            return true;
        }
        for (const Candidate& c : candidates) {
            if (!Inside(c.box) || !room_.IsClear(c.box, kGap)) continue;
            const bool beside = c.beside >= 0;
            const figures::Segment leader = LeaderTo(c.anchorX, t.y, c.box);
            if (!beside && !room_.MissesTexts(leader, 0)) continue;
            // the bar along the level runs on to a text beside it
            figures::Segment bar{first, t.y, last, t.y};
            if (c.beside == 0) bar.x2 = c.box.left - kGap;
            if (c.beside == 1) bar.x1 = c.box.right + kGap;
            if (shared && !room_.MissesTexts(bar, 0)) continue;
            if (shared) Draw(bar, ui::DrawStyle::Dot);
            if (!beside) Draw(leader);
            Print(t.color, c.box, t.text);
            return true;
        }
        if (mayFail) return false;
        // The last resort: the clear place nearest to the point, on a leader.
        std::vector<std::pair<double, figures::TextBox>> anywhere;
        for (double top = 0; top + height <= pic_.ScaleHeight(); top += kMove)
            for (double x = 0; x + width <= pic_.ScaleWidth(); x += kMove * 2) {
                const figures::TextBox box{x, top, x + width, top + height};
                const double dx = box.MiddleX() - last, dy = box.MiddleY() - t.y;
                anywhere.push_back({dx * dx + dy * dy, box});
            }
        std::sort(anywhere.begin(), anywhere.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& [distance, box] : anywhere) {
            if (!room_.IsClear(box, kGap)) continue;
            const figures::Segment leader = LeaderTo(last, t.y, box);
            if (!room_.MissesTexts(leader, 0)) continue;
            if (shared && !room_.MissesTexts({first, t.y, last, t.y}, 0)) continue;
            if (shared) Draw({first, t.y, last, t.y}, ui::DrawStyle::Dot);
            Draw(leader);
            Print(t.color, box, t.text);
            return true;
        }
        if (shared) Draw({first, t.y, right.left - kGap, t.y}, ui::DrawStyle::Dot);
        Print(t.color, right, t.text);
        return true;
    }

    void PlaceSoil(const SoilText& t)
    {
        const double width = pic_.TextWidth(t.text), height = pic_.TextHeight(t.text);
        bool anyInside = false;
        for (auto x = t.xs.rbegin(); x != t.xs.rend(); ++x)
            for (int k : {0, -1, 1, -2, 2}) {
                const figures::TextBox box{*x, t.y + k * step_, *x + width, t.y + k * step_ + height};
                if (!Inside(box)) continue;
                anyInside = true;
                if (!room_.IsClear(box, kGap)) continue;
                Print(t.color, box, t.text);
                return;
            }
        if (!anyInside)  // outside the view: where it was
            Print(t.color, {t.xs.back(), t.y, t.xs.back() + width, t.y + height}, t.text);
    }

    void Print(ui::Color color, const figures::TextBox& box, const std::string& text)
    {
        pic_.SetForeColor(color);
        figures::PrintAt(pic_, box.left, box.top, text);
        room_.AddText(box);
    }

    ui::PictureBox& pic_;
    double step_;
    std::size_t firstOp_;
    figures::TextRoom room_;
    double outerLeft_ = 0, outerRight_ = 0;
    std::vector<LevelText> levels_;
    std::vector<SoilText> soils_;
    std::vector<FixedText> fixed_;
};

/// Picture column and row of a world point, rounded down.
struct Mapper {
    const ModelViewWindow& v;
    int X(double x) const { return PictureCoord((x - v.XMin) * v.Scale); }
    int Y(double y) const { return PictureCoord((v.YMax - y) * v.Scale); }
};

/// Head and tip of pile i's axis; a pile missing from the section has both at (0, 0).
struct Axis {
    double hx = 0, hy = 0, tx = 0, ty = 0;
};

Axis AxisOf(const DanModel& m, int i)
{
    Axis a;
    if (i < 1 || i > m.KuiCount()) return a;
    const int tip = m.KuiNodes[i];
    if (tip < 1 || tip >= m.NodeCount()) return a;
    a.hx = m.NodeX[tip - 1];
    a.hy = m.NodeY[tip - 1];
    a.tx = m.NodeX[tip];
    a.ty = m.NodeY[tip];
    return a;
}

/// Crossing of the level y with the axis (head first); returns the result code.
int16_t CrossAxis(const Axis& a, double y, double& px, double& py)
{
    return IntersectLines(-kHalfLine, y, kHalfLine, y, a.hx, a.hy, a.tx, a.ty, px, py);
}

/// x of the level y on the axis; the head's x when the crossing lies beyond
/// the axis' ends or the lines are parallel.
double PointX(const Axis& a, double y)
{
    double px = a.hx, py = y;
    const int16_t code = CrossAxis(a, y, px, py);
    return code == 0 || code == 1 ? px : a.hx;
}

bool SameLayer(const DanLayerColumn& a, int ka, const DanLayerColumn& b, int kb)
{
    return a.NValue[ka] == b.NValue[kb] && a.Cohesion[ka] == b.Cohesion[kb] && a.CohesionGrad[ka] == b.CohesionGrad[kb];
}

void CopyLayer(const DanLayerColumn& from, int kf, DanLayerColumn& to, int kt)
{
    to.NValue[kt] = from.NValue[kf];
    to.Cohesion[kt] = from.Cohesion[kf];
    to.CohesionGrad[kt] = from.CohesionGrad[kf];
    to.Kh[kt] = from.Kh[kf];
    to.E0[kt] = from.E0[kf];
    to.CohesionBase[kt] = from.CohesionBase[kf];
}

struct WorldLine {
    double x1, y1, x2, y2;
};

/// The soil layers of each pile 1..K of the section, slot k = layer k;
/// `axis` gets each pile's axis.
std::vector<DanLayerColumn> LayerColumns(const Project& prj, const DanModel& model, bool perpendicular,
                                         std::vector<Axis>& axis)
{
    const int K = model.KuiCount();
    std::vector<DanLayerColumn> col(std::max(K, 0) + 1);
    axis.assign(std::max(K, 0) + 1, Axis{});
    for (int i = 1; i <= K; ++i) {
        axis[i] = AxisOf(model, i);
        DanLayerColumn& c = col[i];
        const KuiRecord* rec = SectionKui(prj, perpendicular, model.RowIndex, i);
        if (rec) {
            const KuiDosoRecord& s = rec->KuiDoso;
            c.Count = std::clamp<int>(s.DosoCount, 0, kMaxDosoCount);
            for (int k = 1; k <= c.Count; ++k) {
                c.Level[k] = s.DosoTop[k];
                c.NValue[k] = s.NValue[k];
                c.Cohesion[k] = s.Cohesion[k];
                c.CohesionGrad[k] = s.CohesionGrad[k];
                c.Kh[k] = s.Kh[k];
                c.E0[k] = s.E0[k];
                c.CohesionBase[k] = s.CohesionBase[k];
                c.KhMethod[k] = s.KhMethod[k];
            }
        }
        // Every slot without a layer (the spare ones included) lies below the tip.
        for (int k = c.Count + 1; k < kDanLayerSlots; ++k) c.Level[k] = axis[i].ty - kFillerDepth;
    }
    return col;
}

void DrawWorldLine(ui::PictureBox& pic, const Mapper& map, double x1, double y1, double x2, double y2)
{
    pic.Line(map.X(x1), map.Y(y1), map.X(x2), map.Y(y2));
}

/// Forward pass between neighbours d and e: every boundary of pile d joined
/// to pile e. Gives the last line drawn, if any.
std::optional<WorldLine> JoinForward(ui::PictureBox& pic, const Mapper& map, const Axis& axisD, const Axis& axisE,
                                     DanLayerColumn& D, DanLayerColumn& E)
{
    std::optional<WorldLine> L;
    int j = 2;
    for (int k = 2; k <= D.Count; ++k) {
        const double px = PointX(axisD, D.Level[k]), py = D.Level[k];
        D.X[k] = px;
        int t;
        if (SameLayer(D, k - 1, E, j - 1)) {
            t = j;
        } else {
            int found = 0;
            for (int s = j; s <= E.Count; ++s)
                if (SameLayer(E, s - 1, D, k - 1)) {
                    found = s;
                    break;
                }
            if (found > 0) {
                t = found;
            } else if (j <= E.Count) {
                t = j - 1;  // the layer wedges out at the last joined boundary
            } else {
                t = E.Count + 2;  // below the neighbour's tip
                CopyLayer(D, k, E, t);
            }
        }
        const double qx = PointX(axisE, E.Level[t]), qy = E.Level[t];
        E.X[t] = qx;
        E.JoinedFrom[t] = k;
        DrawWorldLine(pic, map, px, py, qx, qy);
        L = WorldLine{px, py, qx, qy};
        j = t + 1;
        if (j > E.Count) j = E.Count + 2;
    }
    return L;
}

/// Reverse pass: the boundaries of pile e that the forward pass (last line
/// `L`) did not reach, joined back to pile d.
void JoinReverse(ui::PictureBox& pic, const Mapper& map, const Axis& axisD, const Axis& axisE, const DanLayerColumn& D,
                 DanLayerColumn& E, const std::optional<WorldLine>& L)
{
    int j = 2;
    for (int k = 2; k <= E.Count; ++k) {
        if (E.JoinedFrom[k] != 0) continue;
        const double qx = PointX(axisE, E.Level[k]), qy = E.Level[k];
        E.X[k] = qx;
        int found = 0;
        for (int s = j; s <= D.Count + 2; ++s)
            if (SameLayer(D, s, E, k)) {
                found = s;
                break;
            }
        int t;
        if (found > 0)
            t = found;
        else
            t = j > D.Count ? D.Count + 2 : std::max(j - 1, 1);  // never above the first level
        j = t;
        double px = PointX(axisD, D.Level[t]), py = D.Level[t];
        double cx, cy;
        if (L) {
            const int16_t code = IntersectLines(px, py, qx, qy, L->x1, L->y1, L->x2, L->y2, cx, cy);
            if (code >= 0 && code <= 2) {  // the line would cross the forward pass's last one
                j = D.Count + 2;
                px = PointX(axisD, D.Level[j]);
                py = D.Level[j];
            }
        }
        DrawWorldLine(pic, map, px, py, qx, qy);
    }
}

/// Edge lines: pile i's boundaries run on to picture x `toX`, beyond the picture's edge.
void DrawEdgeLines(ui::PictureBox& pic, const Mapper& map, const DanLayerColumn& c, double toX)
{
    const double spareX = c.X[std::min(c.Count + 2, kDanLayerSlots - 1)];
    for (int k = 2; k <= kMaxDosoCount; ++k) {
        if (c.X[k] == 0 && spareX == 0) continue;
        const double x = c.X[k] != 0 ? c.X[k] : spareX;
        const int row = map.Y(c.Level[k]);
        pic.Line(map.X(x), row, toX, row);
    }
}

}  // namespace

std::vector<DanLayerColumn> Draw_DosoBoundaries(ui::PictureBox& pic, const Project& prj, const DanModel& model,
                                                const ModelViewWindow& view, bool perpendicular)
{
    const int K = model.KuiCount();
    const Mapper map{view};
    std::vector<Axis> axis;
    std::vector<DanLayerColumn> col = LayerColumns(prj, model, perpendicular, axis);

    pic.SetForeColor(kRed);
    pic.SetDrawStyle(ui::DrawStyle::Dot);

    if (K == 1)
        for (int k = 2; k <= col[1].Count; ++k) col[1].X[k] = PointX(axis[1], col[1].Level[k]);

    for (int d = 1; d <= K - 1; ++d) {
        const int e = d + 1;
        DanLayerColumn& D = col[d];
        DanLayerColumn& E = col[e];
        for (int k = 2; k <= E.Count; ++k) E.JoinedFrom[k] = 0;
        const std::optional<WorldLine> last = JoinForward(pic, map, axis[d], axis[e], D, E);
        JoinReverse(pic, map, axis[d], axis[e], D, E, last);
    }

    if (K >= 1) {
        DrawEdgeLines(pic, map, col[K], kEdgeX);
        DrawEdgeLines(pic, map, col[1], -kEdgeX);
    }
    return col;
}

std::string SoilText(double cohesion, double cohesionGrad, double nValue, int16_t drivingMethod)
{
    using figures::FigureFormat;
    if (std::fabs(cohesion) < kTiny) return "N=" + FigureFormat(nValue, "0");
    std::string text = "C=" + FigureFormat(cohesion, "0.00");
    if (std::fabs(cohesionGrad) >= kTiny) text += "+" + FigureFormat(cohesionGrad, "0.00") + "Z";
    if (nValue != 0 && drivingMethod == kEmbedded) text += " , N=" + FigureFormat(nValue, "0");
    return text;
}

std::string LevelText(double level)
{
    std::string text = figures::FigureFormat(level, "0.000");
    if (level >= 0) text = "+" + text;
    constexpr std::size_t kWidth = 7;
    if (text.size() < kWidth) text.insert(0, kWidth - text.size(), ' ');
    return text;
}

void Paint_ModelView(ui::PictureBox& pic, const Project& prj, const DanModel& model, const ModelViewWindow& view,
                     bool perpendicular, int lineHeight, int mode)
{
    if (model.Members.empty()) return;
    const Mapper map{view};
    const double h = lineHeight;
    const int N = model.KuiCount();
    LabelPlacer labels(pic, h);
    if (N >= 1) {
        double leftX = map.X(AxisOf(model, 1).hx), rightX = leftX;
        for (int i = 1; i <= N; ++i) {
            const Axis a = AxisOf(model, i);
            for (double x : {a.hx, a.tx}) {
                leftX = std::min<double>(leftX, map.X(x));
                rightX = std::max<double>(rightX, map.X(x));
            }
        }
        labels.SetOuterColumns(leftX, rightX);
    }
    pic.SetDrawWidth(1);
    pic.SetDrawMode(ui::DrawMode::CopyPen);

    // 1. Members, cut to the window.
    for (const DanMemberRec& m : model.Members) {
        if (m.Type == kDanPileSeabed && mode == 0) continue;
        if (m.NodeI < 0 || m.NodeI >= model.NodeCount() || m.NodeJ < 0 || m.NodeJ >= model.NodeCount()) continue;
        double x1 = model.NodeX[m.NodeI], y1 = model.NodeY[m.NodeI];
        double x2 = model.NodeX[m.NodeJ], y2 = model.NodeY[m.NodeJ];
        if (Clip_SegmentToView(x1, y1, x2, y2, view.XMin, view.YMin, view.XMax, view.YMax) == 1) continue;
        pic.SetDrawStyle(StyleOf(m.DrawStyle));
        pic.SetForeColor(kWhite);
        pic.Line(map.X(x1), map.Y(y1), map.X(x2), map.Y(y2));
        if (m.Type == kDanSectMark && m.NodeI >= 1)  // the level of the mark's point on the axis
            labels.Level(kMarkLevel, 0, map.X(x2), map.Y(y2), figures::FigureFormat(model.NodeY[m.NodeI - 1], "0.000"));
    }
    pic.SetForeColor(kWhite);
    pic.SetDrawStyle(ui::DrawStyle::Solid);

    // 2. Ground line: the design seabed with its slope, or the soil top along the face line.
    const double right = view.PicScaleWidth - kMargin;
    if (perpendicular) {
        const double front = prj.DesignDepth[0], mean = (prj.DesignDepth[0] + prj.DesignDepth[1]) / 2;
        const int px1 = map.X(prj.SlopePos[0]), py1 = map.Y(front);
        const int px2 = map.X(prj.SlopePos[1]), py2 = map.Y(mean);
        pic.Line(kMargin, py1, px1, py1);
        pic.LineTo(px2, py2);
        pic.LineTo(right, py2);
    } else if (const KuiRecord* first = SectionKui(prj, false, model.RowIndex, 1)) {
        const int py = map.Y(first->KuiDoso.DosoTop[1]);
        pic.Line(kMargin, py, right, py);
    }

    // 3. Soil-layer boundaries.
    Draw_DosoBoundaries(pic, prj, model, view, perpendicular);

    // 4. Level and soil texts of every layer at every pile.
    for (int i = 1; i <= N; ++i) {
        const KuiRecord* rec = SectionKui(prj, perpendicular, model.RowIndex, i);
        if (!rec) continue;
        const KuiDosoRecord& s = rec->KuiDoso;
        const KuiRecord* next = i < N ? SectionKui(prj, perpendicular, model.RowIndex, i + 1) : nullptr;
        const Axis a = AxisOf(model, i);
        const Axis b = AxisOf(model, i + 1);
        const int count = std::clamp<int>(s.DosoCount, 0, kMaxDosoCount);
        for (int u = 1; u <= count; ++u) {
            const double y = s.DosoTop[u];
            const double yNext = next ? next->KuiDoso.DosoTop[u] : y;  // the stored entry, also beyond its count
            double ax = a.hx, ay = y;
            const int16_t codeA = CrossAxis(a, y, ax, ay);
            if (codeA == -1 || codeA == 2 || codeA == 3) ax = a.hx;
            double bx = b.hx, by = yNext;
            if (i < N) {
                const int16_t codeB = CrossAxis(b, yNext, bx, by);
                if (codeB == -1 || codeB == 3) bx = b.hx;
            }
            pic.SetForeColor(kWhite);
            labels.Level(kLayerLevel, i, map.X(ax), map.Y(y), LevelText(y));

            const double x = i < N ? map.X((ax + bx) / 2) : map.X(a.tx) / 2.0 + right / 2;
            const double yt =
                u < count ? std::nearbyint(map.Y(y) / 2.0 + map.Y(s.DosoTop[u + 1]) / 2.0) : map.Y(y) + 10.0;
            pic.SetForeColor(kGreen);
            labels.Soil(i, x, yt - h / 2, SoilText(s.Cohesion[u], s.CohesionGrad[u], s.NValue[u], prj.DrivingMethod));
        }
    }

    // 5. Deck top level.
    pic.SetDrawStyle(ui::DrawStyle::Solid);
    pic.SetForeColor(kWhite);
    const int deckRow = map.Y(prj.DeckTopLevel);
    pic.Line(kMargin, deckRow, 9 * h / 2 + kMargin, deckRow);
    labels.Fixed(h / 2 + kMargin, deckRow, LevelText(prj.DeckTopLevel));

    // 6. Pile tip levels.
    for (int i = 1; i <= N; ++i) {
        const int t = model.KuiNodes[i];
        if (t < 0 || t >= model.NodeCount()) continue;
        pic.SetForeColor(kWhite);
        labels.Level(
            kTipLevel, i, map.X(model.NodeX[t]), map.Y(model.NodeY[t]), figures::FigureFormat(model.NodeY[t], "0.000"));
    }
    labels.Place();
    pic.SetForeColor(kWhite);
}
