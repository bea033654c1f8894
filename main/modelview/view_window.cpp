/*
 * Computes which part of a section, in metres, the picture shows and at how many pixels per metre.
 * The usual path is to take the extent of the model, then fit it to the picture, which sets the
 * scale; conversion from the picture, zoom and pan refuse to work until that scale is positive.
 * Both zooms convert the dragged band to metres, build a new window in a copy and fit it before
 * storing it. All state is in the view passed in, and the bool results tell the caller whether to
 * repaint.
 */
#include "main/modelview/view_window.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Compared exactly later to find an axis that was never set, so the same constants must be used
// for start and test.
constexpr double kNoMin = 999.9, kNoMax = -999.9;  // start values of the extent
constexpr double kDefaultMax = 10.0;               // m, an axis without nodes
constexpr double kSmallSpan = 10.0;                // m
constexpr double kSmallMargin = 1.0;               // m
constexpr double kMarginRatio = 0.1;
constexpr double kZoomInMinBand = 0.3;      // m
constexpr double kZoomInSmallMargin = 0.1;  // m
constexpr double kZoomInMarginRatio = 0.01;
constexpr double kZoomOutMinBand = 0.01;  // m
constexpr double kPanStep = 10.0;         // picture units

// Both pairs of margins used here meet at a span of 10 m, 1.0 = 0.1 * 10 and 0.1 = 0.01 * 10, so
// the margin does not jump there.
void Widen(double& lo, double& hi, double smallMargin, double ratio)
{
    const double s = hi - lo;
    const double margin = s < kSmallSpan ? smallMargin : ratio * s;
    const double newLo = lo - margin, newHi = hi + margin;
    lo = newLo;
    hi = newHi;
}

}  // namespace

void Calc_ModelExtent(const DanModel& model, int /*mode*/, ModelViewWindow& view)
{
    double xmin = kNoMin, ymin = kNoMin, xmax = kNoMax, ymax = kNoMax;
    // Skips node numbers outside the table, so a member with a bad end still counts with its other
    // end.
    auto take = [&](int n) {
        if (n < 0 || n >= model.NodeCount()) return;
        const double x = model.NodeX[n], y = model.NodeY[n];
        if (x < xmin) xmin = x;
        if (x > xmax) xmax = x;
        if (y < ymin) ymin = y;
        if (y > ymax) ymax = y;
    };
    for (const DanMemberRec& m : model.Members) {
        // Marks are drawn on a pile and must not enlarge the view.
        if (m.Type == kDanSectMark) continue;
        take(m.NodeI);
        take(m.NodeJ);
    }
    // Without members this gives 0 to 10 on both axes. Nodes that all lie at 999.9 or beyond also
    // leave the minimum unset, and it becomes 0.
    if (xmin == kNoMin) xmin = 0;
    if (xmax == kNoMax) xmax = kDefaultMax;
    if (ymin == kNoMin) ymin = 0;
    if (ymax == kNoMax) ymax = kDefaultMax;
    Widen(xmin, xmax, kSmallMargin, kMarginRatio);
    Widen(ymin, ymax, kSmallMargin, kMarginRatio);
    view.XMin = xmin;
    view.XMax = xmax;
    view.YMin = ymin;
    view.YMax = ymax;
}

// Keeps the centre of the window and uses one scale for both axes, so lengths are not distorted.
// The axis with room to spare is widened: 12 x 12 m on 480 x 240 pixels becomes 24 x 12 m at scale
// 20.
void Fit_ModelView(ModelViewWindow& view)
{
    const int W = view.PicScaleWidth - view.PicScaleLeft;
    const int H = view.PicScaleHeight - view.PicScaleTop;
    const double spanX = view.XMax - view.XMin, spanY = view.YMax - view.YMin;
    // Written as !(span > 0) so that NaN is refused as well as zero and negative spans.
    if (W <= 0 || H <= 0 || !(spanX > 0) || !(spanY > 0)) return;
    const double sx = W / spanX, sy = H / spanY;
    const double scale = sx < sy ? sx : sy;
    if (!std::isfinite(scale) || !(scale > 0)) return;
    view.Scale = scale;
    // The centre must be taken before the limits are overwritten below.
    const double cx = (view.XMin + view.XMax) / 2, cy = (view.YMin + view.YMax) / 2;
    view.XMin = cx - W / view.Scale / 2;
    view.YMin = cy - H / view.Scale / 2;
    view.XMax = cx + W / view.Scale / 2;
    view.YMax = cy + H / view.Scale / 2;
}

bool Convert_ScreenToWorld(const ModelViewWindow& view, double px, double py, double& wx, double& wy)
{
    // Also refuses NaN. The outputs stay untouched on failure.
    if (!(view.Scale > 0)) return false;
    wx = (px - view.PicScaleLeft) / view.Scale + view.XMin;
    // Picture rows grow downwards, world y upwards, so rows are subtracted from the top limit.
    wy = view.YMax - (py - view.PicScaleTop) / view.Scale;
    return true;
}

int PictureCoord(double v)
{
    // NaN would pass through the clamp, and converting it to int is undefined.
    if (std::isnan(v)) return 0;
    // Rounds down for negative values too, so -0.2 becomes -1 and not 0. The clamp has to come
    // before the cast, since a double beyond the range of int cannot be converted.
    const double f = std::floor(v);
    return static_cast<int>(
        std::clamp(f, double(std::numeric_limits<int16_t>::min()), double(std::numeric_limits<int16_t>::max())));
}

void Convert_WorldToScreen(const ModelViewWindow& view, double wx, double wy, int& px, int& py)
{
    px = PictureCoord((wx - view.XMin) * view.Scale);
    py = PictureCoord((view.YMax - wy) * view.Scale);
}

bool ZoomIn_ModelView(ModelViewWindow& view, int x1, int y1, int x2, int y2)
{
    double wx1, wy1, wx2, wy2;
    if (!Convert_ScreenToWorld(view, x1, y1, wx1, wy1)) return false;
    // The result needs no check: it depends only on the scale, which the first call has accepted.
    Convert_ScreenToWorld(view, x2, y2, wx2, wy2);
    // Measured in metres, not pixels: at scale 20 the limit is 6 pixels. True still makes the
    // caller repaint, which removes the band.
    if (std::fabs(wx1 - wx2) < kZoomInMinBand || std::fabs(wy1 - wy2) < kZoomInMinBand) return true;
    ModelViewWindow next = view;
    // The band may be dragged from any corner, so the limits are sorted first.
    next.XMin = wx1 < wx2 ? wx1 : wx2;
    next.XMax = wx1 < wx2 ? wx2 : wx1;
    next.YMin = wy1 < wy2 ? wy1 : wy2;
    next.YMax = wy1 < wy2 ? wy2 : wy1;
    Widen(next.XMin, next.XMax, kZoomInSmallMargin, kZoomInMarginRatio);
    Widen(next.YMin, next.YMax, kZoomInSmallMargin, kZoomInMarginRatio);
    Fit_ModelView(next);
    view = next;
    return true;
}

// Shrinks the old view until it fits into the band and puts it there, so a smaller band zooms out
// further.
bool ZoomOut_ModelView(ModelViewWindow& view, int x1, int y1, int x2, int y2)
{
    double wx1, wy1, wx2, wy2;
    if (!Convert_ScreenToWorld(view, x1, y1, wx1, wy1)) return false;
    Convert_ScreenToWorld(view, x2, y2, wx2, wy2);
    if (std::fabs(wx1 - wx2) < kZoomOutMinBand || std::fabs(wy1 - wy2) < kZoomOutMinBand) return false;
    const double bx = (wx1 + wx2) / 2, by = (wy1 + wy2) / 2;
    const double cx = (view.XMin + view.XMax) / 2, cy = (view.YMin + view.YMax) / 2;
    const double rx = std::fabs(wx1 - wx2) / (view.XMax - view.XMin);
    const double ry = std::fabs(wy1 - wy2) / (view.YMax - view.YMin);
    // The smaller ratio, so that the old view fits the band both ways.
    const double r = rx < ry ? rx : ry;
    if (!std::isfinite(r) || !(r > 0)) return false;
    ModelViewWindow next = view;
    // Distances from the band's centre to the old limits are stretched by 1 / r about the old
    // centre. With a view of 0 to 20, a band centred at 5 and r = 0.5, the limits become 10 + 15 /
    // 0.5 = 40 and 10 - 5 / 0.5 = 0.
    next.XMax = cx + (view.XMax - bx) / r;
    next.XMin = cx - (bx - view.XMin) / r;
    next.YMax = cy + (view.YMax - by) / r;
    next.YMin = cy - (by - view.YMin) / r;
    Fit_ModelView(next);
    view = next;
    return true;
}

bool Pan_ModelView(ModelViewWindow& view, PanDirection dir)
{
    if (!(view.Scale > 0)) return false;
    // Ten pixels in metres, so a step looks the same at any zoom: 0.5 m at scale 20. Both limits
    // of an axis move together, which keeps span and scale in step without a new fit.
    const double d = kPanStep / view.Scale;
    switch (dir) {
    case PanDirection::Down:
        view.YMin -= d;
        view.YMax -= d;
        break;
    case PanDirection::Up:
        view.YMin += d;
        view.YMax += d;
        break;
    case PanDirection::Right:
        view.XMin += d;
        view.XMax += d;
        break;
    case PanDirection::Left:
        view.XMin -= d;
        view.XMax -= d;
        break;
    }
    return true;
}
