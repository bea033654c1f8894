#include "main/modelview/paint.h"

#include "main/figures/conventions.h"
#include "main/modelview/geometry.h"

#include <algorithm>
#include <cmath>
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

ui::DrawStyle StyleOf(int16_t style)
{
    switch (style) {
    case 2: return ui::DrawStyle::Dot;
    case 3: return ui::DrawStyle::DashDot;
    default: return ui::DrawStyle::Solid;
    }
}

/// Keeps the texts of the view clear of one another. A text that would run
/// into one placed before moves up or down by half a line, nearest first;
/// a text that the same text at the same height shows already, or that
/// finds no clear place within a few lines, is left out (piles close
/// together share their levels).
class LabelPlacer {
public:
    LabelPlacer(ui::PictureBox& pic, double lineHeight)
        : pic_(pic),
          step_(lineHeight / 2)
    {
    }
    void Print(double x, double y, const std::string& text)
    {
        const std::size_t first = text.find_first_not_of(' ');
        if (first == std::string::npos) return;
        const std::string shown = text.substr(first);
        const double left = x + pic_.TextWidth(text.substr(0, first));
        const double width = pic_.TextWidth(shown), height = pic_.TextHeight(shown);
        for (int k : kMoves) {
            const Box box{left, y + k * step_, left + width, y + k * step_ + height};
            if (Clear(box)) {
                figures::PrintAt(pic_, x, box.top, text);
                placed_.push_back({box, shown});
                return;
            }
            if (k == 0 && ShownAlready(box, shown)) return;
        }
    }

private:
    struct Box {
        double left, top, right, bottom;
        /// Closer than `gap` side by side, or sharing rows.
        bool Overlaps(const Box& o, double gap) const
        {
            return left < o.right + gap && o.left < right + gap && top < o.bottom && o.top < bottom;
        }
    };
    struct Placed {
        Box box;
        std::string text;
    };
    static constexpr int kMoves[] = {0, -1, 1, -2, 2, -3, 3, -4, 4};

    bool Clear(const Box& box) const
    {
        return std::none_of(
            placed_.begin(), placed_.end(), [&](const Placed& p) { return p.box.Overlaps(box, step_ / 2); });
    }
    bool ShownAlready(const Box& box, const std::string& text) const
    {
        return std::any_of(placed_.begin(), placed_.end(), [&](const Placed& p) {
            return p.text == text && p.box.Overlaps(box, step_ / 2) && p.box.top == box.top;
        });
    }

    ui::PictureBox& pic_;
    double step_;
    std::vector<Placed> placed_;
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

}  // namespace

std::vector<DanLayerColumn> Draw_DosoBoundaries(ui::PictureBox& pic, const Project& prj, const DanModel& model,
                                                const ModelViewWindow& view, bool perpendicular)
{
    const int K = model.KuiCount();
    const Mapper map{view};
    std::vector<DanLayerColumn> col(std::max(K, 0) + 1);
    std::vector<Axis> axis(std::max(K, 0) + 1);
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

    pic.SetForeColor(kRed);
    pic.SetDrawStyle(ui::DrawStyle::Dot);
    auto draw = [&](double x1, double y1, double x2, double y2) {
        pic.Line(map.X(x1), map.Y(y1), map.X(x2), map.Y(y2));
    };

    if (K == 1)
        for (int k = 2; k <= col[1].Count; ++k) col[1].X[k] = PointX(axis[1], col[1].Level[k]);

    for (int d = 1; d <= K - 1; ++d) {
        const int e = d + 1;
        DanLayerColumn& D = col[d];
        DanLayerColumn& E = col[e];
        for (int k = 2; k <= E.Count; ++k) E.JoinedFrom[k] = 0;

        // Forward: every boundary of pile d joined to pile e.
        bool haveL = false;
        WorldLine L{};
        int j = 2;
        for (int k = 2; k <= D.Count; ++k) {
            const double px = PointX(axis[d], D.Level[k]), py = D.Level[k];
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
            const double qx = PointX(axis[e], E.Level[t]), qy = E.Level[t];
            E.X[t] = qx;
            E.JoinedFrom[t] = k;
            draw(px, py, qx, qy);
            L = {px, py, qx, qy};
            haveL = true;
            j = t + 1;
            if (j > E.Count) j = E.Count + 2;
        }

        // Reverse: the boundaries of pile e that nothing reached.
        j = 2;
        for (int k = 2; k <= E.Count; ++k) {
            if (E.JoinedFrom[k] != 0) continue;
            const double qx = PointX(axis[e], E.Level[k]), qy = E.Level[k];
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
                t = j > D.Count ? D.Count + 2 : j - 1;
            j = t;
            double px = PointX(axis[d], D.Level[t]), py = D.Level[t];
            double cx, cy;
            if (haveL) {
                const int16_t code = IntersectLines(px, py, qx, qy, L.x1, L.y1, L.x2, L.y2, cx, cy);
                if (code >= 0 && code <= 2) {  // the line would cross the forward pass's last one
                    j = D.Count + 2;
                    px = PointX(axis[d], D.Level[j]);
                    py = D.Level[j];
                }
            }
            draw(px, py, qx, qy);
        }
    }

    // Edge lines: the outer piles' boundaries run on beyond the picture's edges.
    auto edge = [&](int i, double toX) {
        const DanLayerColumn& c = col[i];
        const double spareX = c.X[std::min(c.Count + 2, kDanLayerSlots - 1)];
        for (int k = 2; k <= kMaxDosoCount; ++k) {
            if (c.X[k] == 0 && spareX == 0) continue;
            const double x = c.X[k] != 0 ? c.X[k] : spareX;
            const int row = map.Y(c.Level[k]);
            pic.Line(map.X(x), row, toX, row);
        }
    };
    if (K >= 1) {
        edge(K, kEdgeX);
        edge(1, -kEdgeX);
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
            labels.Print(
                map.X(x2) + h / 2, map.Y(y2) - h / 2, figures::FigureFormat(model.NodeY[m.NodeI - 1], "0.000"));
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
            labels.Print(map.X(ax) + h, map.Y(y) - h, LevelText(y));

            const double x = i < N ? map.X((ax + bx) / 2) : map.X(a.tx) / 2.0 + right / 2;
            const double yt =
                u < count ? std::nearbyint(map.Y(y) / 2.0 + map.Y(s.DosoTop[u + 1]) / 2.0) : map.Y(y) + 10.0;
            pic.SetForeColor(kGreen);
            labels.Print(x, yt - h / 2, SoilText(s.Cohesion[u], s.CohesionGrad[u], s.NValue[u], prj.DrivingMethod));
        }
    }

    // 5. Deck top level.
    pic.SetDrawStyle(ui::DrawStyle::Solid);
    pic.SetForeColor(kWhite);
    const int deckRow = map.Y(prj.DeckTopLevel);
    pic.Line(kMargin, deckRow, 9 * h / 2 + kMargin, deckRow);
    labels.Print(h / 2 + kMargin, deckRow - h, LevelText(prj.DeckTopLevel));

    // 6. Pile tip levels.
    for (int i = 1; i <= N; ++i) {
        const int t = model.KuiNodes[i];
        if (t < 0 || t >= model.NodeCount()) continue;
        labels.Print(
            map.X(model.NodeX[t]) + h, map.Y(model.NodeY[t]) - h / 2, figures::FigureFormat(model.NodeY[t], "0.000"));
    }
}
