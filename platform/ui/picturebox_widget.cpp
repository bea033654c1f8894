/*
 * Draws picture operations into a QImage and shows that image in a Qt widget. Operations arrive
 * with pixel coordinates and settings filled in; Render sets thin straight lines pixel by pixel
 * and leaves the rest to QPainter, while XOR operations are drawn on a separate layer first and
 * then combined with the image. The image is the lasting state: painting the widget only copies
 * it, and resizing replaces it and updates the scale to match. Mouse events are converted from
 * widget pixels to user units before they reach the handlers.
 */
#include "platform/ui/picturebox_widget.h"

#include "platform/clip_segment.h"
#include "platform/ui/events.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <vector>

namespace ui {

namespace {

constexpr int kDefaultWidthPx = 100, kDefaultHeightPx = 100;

QColor ToQColor(Color c) { return QColor(RedOf(c), GreenOf(c), BlueOf(c)); }

Qt::BrushStyle HatchOf(FillStyle style)
{
    switch (style) {
    case FillStyle::Solid: return Qt::SolidPattern;
    case FillStyle::Transparent: return Qt::NoBrush;
    case FillStyle::Horizontal: return Qt::HorPattern;
    case FillStyle::Vertical: return Qt::VerPattern;
    case FillStyle::UpwardDiagonal: return Qt::BDiagPattern;    // "/"
    case FillStyle::DownwardDiagonal: return Qt::FDiagPattern;  // "\"
    case FillStyle::Cross: return Qt::CrossPattern;
    case FillStyle::DiagonalCross: return Qt::DiagCrossPattern;
    }
    return Qt::NoBrush;
}

// On/off runs in pixels of the 1-pixel line patterns; empty is solid.
std::vector<int> PatternOf(DrawStyle style)
{
    // Even entries are drawn and odd ones are gaps. The default also takes in the transparent
    // style, which callers must handle before asking for a pattern.
    switch (style) {
    case DrawStyle::Dash: return {8, 4};
    case DrawStyle::Dot: return {1, 2};
    case DrawStyle::DashDot: return {8, 3, 1, 3};
    case DrawStyle::DashDotDot: return {8, 3, 1, 3, 1, 3};
    default: return {};
    }
}

/// Lines one pixel wide are set pixel by pixel, leaving out the last pixel
/// as on the original, so a chain of lines drawn in XOR touches every joint
/// once. `phase` carries the pattern from one line of a chain to the next.
class ThinPen {
public:
    // Keeps a reference to the image and writes straight into its rows, so no QPainter should be
    // active on it meanwhile.
    ThinPen(QImage& image, const PictureOp& op)
        : image_(image),
          rgb_(ToQColor(op.color).rgb()),
          pattern_(PatternOf(op.drawStyle))
    {
        // Dash-dot adds up to 8 + 3 + 1 + 3 = 15; a solid line keeps a period of 0, which Plot
        // takes as always on.
        for (int run : pattern_) period_ += run;
    }

    // Bresenham's walk for every direction, with dy held negative so one error term serves both
    // axes. It stops on reaching b without plotting it: (0,0) to (3,1) sets (0,0), (1,0) and
    // (2,1), and a line of zero length sets nothing.
    void Line(QPoint a, QPoint b)
    {
        if (!ClipNearPicture(a, b)) return;
        const int dx = std::abs(b.x() - a.x()), dy = -std::abs(b.y() - a.y());
        const int sx = a.x() < b.x() ? 1 : -1, sy = a.y() < b.y() ? 1 : -1;
        int err = dx + dy, x = a.x(), y = a.y();
        while (x != b.x() || y != b.y()) {
            Plot(x, y);
            const int e2 = 2 * err;
            if (e2 >= dy) err += dy, x += sx;
            if (e2 <= dx) err += dx, y += sy;
        }
    }

private:
    void Plot(int x, int y)
    {
        // The phase advances for points outside the picture as well, so the pattern does not shift
        // where a line crosses the edge.
        const bool on = period_ == 0 || IsOn(phase_++ % period_);
        if (on && x >= 0 && y >= 0 && x < image_.width() && y < image_.height())
            reinterpret_cast<QRgb*>(image_.scanLine(y))[x] = rgb_;
    }

    // Walks the runs, subtracting each one passed. For dash-dot, position 9 falls in the first
    // gap, and position 11 leaves 0 in the third run, which is on.
    bool IsOn(int at) const
    {
        for (std::size_t k = 0; k < pattern_.size(); ++k) {
            if (at < pattern_[k]) return k % 2 == 0;
            at -= pattern_[k];
        }
        return false;
    }

    /// A line reaching far outside is cut at a margin around the picture
    /// (Liang-Barsky), so its walk stays short; lines on the picture are
    /// left exactly as given. False when nothing of it comes near.
    bool ClipNearPicture(QPoint& a, QPoint& b) const
    {
        // The margin lies two pixels beyond the picture on each side, so the last pixel left out
        // of a cut line is never a visible one. On a picture 100 pixels wide, a line from
        // (-1000,50) to (50,50) starts at (-2,50) instead.
        const double lo_x = -2, lo_y = -2, hi_x = image_.width() + 1, hi_y = image_.height() + 1;
        const auto inside = [&](QPoint p) { return p.x() >= lo_x && p.x() <= hi_x && p.y() >= lo_y && p.y() <= hi_y; };
        if (inside(a) && inside(b)) return true;
        const double x0 = a.x(), y0 = a.y(), dx = b.x() - x0, dy = b.y() - y0;
        const clip_segment::Range r = clip_segment::ToRectangle(x0, y0, dx, dy, lo_x, lo_y, hi_x, hi_y);
        if (r.Empty()) return false;
        const double t0 = r.t0, t1 = r.t1;
        const QPoint from(static_cast<int>(std::lround(x0 + t0 * dx)), static_cast<int>(std::lround(y0 + t0 * dy)));
        const QPoint to(static_cast<int>(std::lround(x0 + t1 * dx)), static_cast<int>(std::lround(y0 + t1 * dy)));
        a = from;
        b = to;
        return true;
    }

    QImage& image_;
    QRgb rgb_;
    std::vector<int> pattern_;
    int period_ = 0;
    // Counts on for as long as the pen lives, so the four sides of a box share one running
    // pattern.
    int phase_ = 0;
};

bool IsThin(const PictureOp& op) { return op.drawWidth <= 1; }

/// Pen for what QPainter draws (curves, and lines wider than one pixel).
QPen PenOf(const PictureOp& op)
{
    // Tested before the width, so a wide transparent pen draws no outline either.
    if (op.drawStyle == DrawStyle::Transparent) return QPen(Qt::NoPen);
    QPen pen(ToQColor(op.color));
    if (IsThin(op)) {
        pen.setWidth(1);
        pen.setCosmetic(true);
        const std::vector<int> pattern = PatternOf(op.drawStyle);
        // Qt measures dashes in pen widths; at width 1 these are the same pixel runs that ThinPen
        // uses.
        if (!pattern.empty()) pen.setDashPattern(QList<qreal>(pattern.begin(), pattern.end()));
    } else {
        // patterns show at width 1 only
        pen.setWidth(op.drawWidth);
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
    }
    return pen;
}

/// QFontDatabase::hasFamily, asked once per name: each answer goes through
/// the font configuration's substitutions, and a figure asks for every text.
bool HasFontFamily(const QString& name)
{
    // Answers, including negative ones, last as long as the process, so a font has to be
    // registered before its name is first asked for.
    static std::map<QString, bool> known;
    const auto found = known.find(name);
    if (found != known.end()) return found->second;
    return known.emplace(name, QFontDatabase::hasFamily(name)).first->second;
}

// Used for measuring as well as drawing, so TextWidth and TextHeight describe the font Print
// really uses. An empty or unknown name keeps the fallback family. A size of 9 points becomes 9 x
// 20 / 15 = 12 pixels.
QFont FontOf(const std::string& name, double points, bool bold)
{
    QFont font(PictureFontFamily());
    const QString wanted = QString::fromStdString(name);
    if (!wanted.isEmpty() && HasFontFamily(wanted)) font.setFamily(wanted);
    // 20 twips per point, 15 per pixel
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(points * kTwipsPerPoint / kTwipsPerPixel))));
    font.setBold(bold);
    font.setKerning(false);
    // Glyph pixels are then either fully set or untouched, which the XOR layer needs because it
    // combines every pixel whose alpha is not zero.
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

/// Draws one operation (already in pixels) on `image`.
void Render(QImage& image, const PictureOp& op)
{
    // A transparent style must not reach ThinPen, which would draw it solid.
    const bool thinLines = IsThin(op) && op.drawStyle != DrawStyle::Transparent;
    if (thinLines && op.kind == PictureOp::Kind::Line) {
        ThinPen(image, op).Line(QPoint(op.px1, op.py1), QPoint(op.px2, op.py2));
        return;
    }
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    // The corners may come in any order, more so with a reversed scale. A QRect built from two
    // points includes both, so pixels 0 to 10 make a width of 11.
    const QRect box(QPoint(std::min(op.px1, op.px2), std::min(op.py1, op.py2)),
                    QPoint(std::max(op.px1, op.px2), std::max(op.py1, op.py2)));
    const QBrush fill = op.fillStyle == FillStyle::Transparent ? QBrush(Qt::NoBrush)
                                                               : QBrush(ToQColor(op.fillColor), HatchOf(op.fillStyle));
    switch (op.kind) {
    case PictureOp::Kind::Cls: break;
    case PictureOp::Kind::Line:
        painter.setPen(PenOf(op));
        painter.drawLine(op.px1, op.py1, op.px2, op.py2);
        break;
    case PictureOp::Kind::Box:
        // The fill goes first so that the outline stays on top of it.
        if (fill.style() != Qt::NoBrush) painter.fillRect(box, fill);
        if (thinLines) {
            // The painter has to let go of the image before ThinPen writes to its memory directly.
            painter.end();
            ThinPen pen(image, op);
            const QPoint corners[4] = {box.topLeft(), box.topRight(), box.bottomRight(), box.bottomLeft()};
            // Each side leaves out its end, which is the start of the next side, so every corner
            // is set once: a 3x3 box takes four sides of two pixels.
            for (int k = 0; k < 4; ++k) pen.Line(corners[k], corners[(k + 1) % 4]);
            // In a box of one pixel all four sides have zero length and draw nothing, so that
            // pixel is set by a line one step long.
            if (box.width() == 1 && box.height() == 1) pen.Line(box.topLeft(), box.topLeft() + QPoint(1, 0));
            break;
        }
        // Reached by wide pens and by the transparent style, whose empty pen leaves just the fill.
        painter.setPen(PenOf(op));
        painter.setBrush(Qt::NoBrush);
        // an outline of (x, y, w, h) is centred on x..x + w
        painter.drawRect(box.x(), box.y(), box.width() - 1, box.height() - 1);
        break;
    // Uses the pen colour and ignores both the fill settings and the line style.
    case PictureOp::Kind::FilledBox: painter.fillRect(box, ToQColor(op.color)); break;
    case PictureOp::Kind::Circle: {
        // QPainter's outline runs from x to x + width, so a radius of 10 around pixel 50 spans 40
        // to 60.
        const QRect bounds(op.px1 - op.radiusX, op.py1 - op.radiusY, 2 * op.radiusX, 2 * op.radiusY);
        painter.setPen(PenOf(op));
        if (!op.start && !op.end) {
            painter.setBrush(fill);
            painter.drawEllipse(bounds);
            break;
        }
        // The sign only asks for a radius line; the angle itself is the absolute value. A missing
        // start means 0 and a missing end a full turn.
        const double start = op.start.value_or(0), end = op.end.value_or(2 * std::numbers::pi);
        const double from = std::abs(start), to = std::abs(end);
        double span = to - from;
        // An arc whose end comes before its start passes through 3 o'clock: from 270 to 90 degrees
        // the difference is -180, which becomes 180. Equal angles give a full turn.
        if (span <= 0) span += 2 * std::numbers::pi;
        // Qt takes angles in sixteenths of a degree, counter-clockwise from 3 o'clock, so a
        // quarter turn is 1440.
        const auto sixteenths = [](double radians) {
            return static_cast<int>(std::lround(radians * 180.0 / std::numbers::pi * 16.0));
        };
        if (start < 0 && end < 0) {
            painter.setBrush(fill);
            painter.drawPie(bounds, sixteenths(from), sixteenths(span));
            break;
        }
        // An open arc is not filled, even with one radius line added.
        painter.drawArc(bounds, sixteenths(from), sixteenths(span));
        // The sine is subtracted because pixel rows count downwards while the angles turn
        // counter-clockwise.
        const auto radiusTo = [&](double angle) {
            painter.drawLine(op.px1,
                             op.py1,
                             op.px1 + static_cast<int>(std::lround(op.radiusX * std::cos(angle))),
                             op.py1 - static_cast<int>(std::lround(op.radiusY * std::sin(angle))));
        };
        if (start < 0) radiusTo(from);
        if (end < 0) radiusTo(to);
        break;
    }
    case PictureOp::Kind::PSet:
        if (op.drawWidth <= 1) {
            painter.fillRect(op.px1, op.py1, 1, 1, ToQColor(op.color));
        } else {
            painter.setPen(Qt::NoPen);
            painter.setBrush(ToQColor(op.color));
            const int w = op.drawWidth;
            // The dot starts half its width, rounded down, before the point: width 3 at pixel 10
            // covers 9 to 11.
            painter.drawEllipse(op.px1 - w / 2, op.py1 - w / 2, w, w);
        }
        break;
    case PictureOp::Kind::Print: {
        const QFont font = FontOf(op.fontName, op.fontSize, op.fontBold);
        painter.setFont(font);
        painter.setPen(ToQColor(op.color));
        // the text's top-left corner is at the current point
        painter.drawText(op.px1, op.py1 + QFontMetrics(font).ascent(), QString::fromStdString(op.text));
        break;
    }
    }
}

}  // namespace

QString PictureFontFamily()
{
    // Worked out once, on the first call, which needs a running QGuiApplication. A font file that
    // fails to load yields no families, so the search moves on to the next file and finally to the
    // application's own font.
    static const QString family = [] {
        const QString ipa = QStringLiteral("IPAGothic");
        if (QFontDatabase::hasFamily(ipa)) return ipa;
        for (const char* file : {"/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf",
                                 "/usr/share/fonts/truetype/fonts-japanese-gothic.ttf"}) {
            const int id = QFontDatabase::addApplicationFont(QString::fromUtf8(file));
            const QStringList families = QFontDatabase::applicationFontFamilies(id);
            if (!families.isEmpty()) return families.first();
        }
        return QGuiApplication::font().family();
    }();
    return family;
}

PictureBoxWidget::PictureBoxWidget(QWidget* parent)
    : QWidget(parent),
      PictureBox(kDefaultWidthPx, kDefaultHeightPx)
{
    // RGB32 stores each pixel as a QRgb, which the direct row access in ThinPen and DeviceDraw
    // depends on.
    image_ = QImage(kDefaultWidthPx, kDefaultHeightPx, QImage::Format_RGB32);
    image_.fill(ToQColor(BackColor()));
    resize(kDefaultWidthPx, kDefaultHeightPx);
    setMouseTracking(true);  // MouseMove also without a button held
    // Qt then skips erasing the background, so the image has to cover the whole widget;
    // FitImageToWidget keeps it that size.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureBoxWidget::SetSizeTwips(int widthTwips, int heightTwips)
{
    // Comes first so the twips are already known when a resize calls SetSizePixels; the pixel
    // sizes agree and the exact twips scale survives.
    SetSizeInTwips(widthTwips, heightTwips);
    setFixedSize(PixelsOfTwips(widthTwips), PixelsOfTwips(heightTwips));
    FitImageToWidget();  // a hidden widget gets its resize event only when shown
}

// The old picture stays at the top left and new area gets the back colour. Drawn() is kept unless
// the repaint at the end clears it.
void PictureBoxWidget::FitImageToWidget()
{
    if (size() == image_.size()) return;
    QImage resized(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    resized.fill(ToQColor(BackColor()));
    // The temporary painter ends with this statement, so the copy is finished before the image is
    // replaced.
    QPainter(&resized).drawImage(0, 0, image_);
    image_ = resized;
    SetSizePixels(image_.width(), image_.height());
    // A hidden widget waits for showEvent to raise Paint.
    if (!AutoRedraw() && isVisible()) RepaintByPaintEvent();
}

bool PictureBoxWidget::SavePng(const QString& path) const { return image_.save(path, "PNG"); }

void PictureBoxWidget::DeviceFill(Color back) { image_.fill(ToQColor(back)); }

void PictureBoxWidget::DeviceDraw(const PictureOp& op)
{
    if (op.drawMode != DrawMode::XorPen) {
        Render(image_, op);
        return;
    }
    // Each pixel of the operation is combined once, however its strokes overlap.
    if (xorLayer_.size() != image_.size()) xorLayer_ = QImage(image_.size(), QImage::Format_ARGB32_Premultiplied);
    // Transparent marks pixels the operation has not touched; without clearing, the strokes of the
    // previous one would be combined again.
    xorLayer_.fill(Qt::transparent);
    Render(xorLayer_, op);
    // The mask leaves the image's top byte alone. Red over white gives cyan, and the same red
    // again restores white; black changes nothing.
    for (int y = 0; y < image_.height(); ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(xorLayer_.constScanLine(y));
        auto* to = reinterpret_cast<QRgb*>(image_.scanLine(y));
        for (int x = 0; x < image_.width(); ++x)
            if (qAlpha(from[x]) != 0) to[x] ^= from[x] & 0x00FFFFFFu;
    }
}

double PictureBoxWidget::DeviceTextWidthPixels(const std::string& text)
{
    return QFontMetrics(FontOf(FontName(), FontSize(), FontBold())).horizontalAdvance(QString::fromStdString(text));
}

// The height is that of one line in the current font, whatever the text holds.
double PictureBoxWidget::DeviceTextHeightPixels(const std::string&)
{
    return QFontMetrics(FontOf(FontName(), FontSize(), FontBold())).height();
}

Color PictureBoxWidget::DevicePixel(int px, int py)
{
    // The coordinates must lie inside the image; Point checks them against the picture size, which
    // follows the image.
    const QRgb p = image_.pixel(px, py);
    return Rgb(qRed(p), qGreen(p), qBlue(p));
}

// Paint is not raised from here; showing, resizing and Refresh do that.
void PictureBoxWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(0, 0, image_);
}

void PictureBoxWidget::resizeEvent(QResizeEvent*) { FitImageToWidget(); }

void PictureBoxWidget::showEvent(QShowEvent*)
{
    // With AutoRedraw off, anything drawn before the widget was shown is erased here and must come
    // from the Paint handler.
    if (!AutoRedraw()) RepaintByPaintEvent();
}

namespace {

// Codes are combined, so a move with two buttons held reports both, and one with none held reports
// 0.
int ButtonCode(Qt::MouseButtons buttons)
{
    return (buttons & Qt::LeftButton ? kLeftButton : 0) | (buttons & Qt::RightButton ? kRightButton : 0) |
           (buttons & Qt::MiddleButton ? kMiddleButton : 0);
}

int ShiftCode(Qt::KeyboardModifiers modifiers)
{
    return (modifiers & Qt::ShiftModifier ? kShiftMask : 0) | (modifiers & Qt::ControlModifier ? kCtrlMask : 0) |
           (modifiers & Qt::AltModifier ? kAltMask : 0);
}

}  // namespace

void PictureBoxWidget::mousePressEvent(QMouseEvent* event)
{
    events::Raise([&] {
        // The position stays fractional: on the twips scale of 15 per pixel, 10.5 pixels arrives
        // as 157.5.
        FireMouseDown(ButtonCode(event->button()),
                      ShiftCode(event->modifiers()),
                      UserX(event->position().x()),
                      UserY(event->position().y()));
    });
}

void PictureBoxWidget::mouseMoveEvent(QMouseEvent* event)
{
    events::Raise([&] {
        // Moves read buttons(), the set being held, because Qt reports no single button for a
        // move.
        FireMouseMove(ButtonCode(event->buttons()),
                      ShiftCode(event->modifiers()),
                      UserX(event->position().x()),
                      UserY(event->position().y()));
    });
}

void PictureBoxWidget::mouseReleaseEvent(QMouseEvent* event)
{
    events::Raise([&] {
        // Releases read button(), since the released button is no longer in the held set.
        FireMouseUp(ButtonCode(event->button()),
                    ShiftCode(event->modifiers()),
                    UserX(event->position().x()),
                    UserY(event->position().y()));
    });
}

}  // namespace ui
