/*
 * Turns drawing calls made in user units into pixel operations and passes them to a device
 * supplied by a subclass. Line, Circle, PSet and Print each take a snapshot of the current
 * settings through NewOp, fill in the coordinates, and hand the result to Draw, which records it
 * before the device sees it. The pixel size and the scale together fix the conversion, so a size
 * change rewrites the scale unless the caller has set one. The current point is kept in user units
 * and carries over from one operation to the next.
 */
#include "platform/ui/picturebox.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace ui {

namespace {

// Beyond this a pixel coordinate lies far outside any picture; clamping keeps
// the conversion to int defined for zoomed-in graphs and absurd values.
constexpr double kFarPixel = 1.0e6;

// Rounds halves upward on both sides of zero (2.5 gives 3, -0.5 gives 0), so neighbouring user
// coordinates step evenly across the picture's edge.
int ToPixel(double value)
{
    // NaN passes through clamp unchanged and its cast to int would be undefined, so it is sent far
    // outside the picture instead.
    if (std::isnan(value)) return static_cast<int>(-kFarPixel);
    return static_cast<int>(std::floor(std::clamp(value, -kFarPixel, kFarPixel) + 0.5));
}

const char* KindName(PictureOp::Kind kind)
{
    switch (kind) {
    case PictureOp::Kind::Cls: return "Cls";
    case PictureOp::Kind::Line: return "Line";
    case PictureOp::Kind::Box: return "Box";
    case PictureOp::Kind::FilledBox: return "FilledBox";
    case PictureOp::Kind::Circle: return "Circle";
    case PictureOp::Kind::PSet: return "PSet";
    case PictureOp::Kind::Print: return "Print";
    }
    return "?";
}

// Keeps six significant digits, so 1234567 prints as 1.23457e+06 and two operations that compare
// unequal can still read the same.
std::string Num(double v)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

// The mask keeps the low 24 bits, so a colour of -1 prints as &HFFFFFF& rather than with eight
// digits.
std::string Hex(Color c)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "&H%06X&", static_cast<unsigned>(c) & 0xFFFFFFu);
    return buf;
}

}  // namespace

Color QBColor(int number)
{
    static constexpr Color kColors[16] = {Rgb(0, 0, 0),
                                          Rgb(0, 0, 128),
                                          Rgb(0, 128, 0),
                                          Rgb(0, 128, 128),
                                          Rgb(128, 0, 0),
                                          Rgb(128, 0, 128),
                                          Rgb(128, 128, 0),
                                          Rgb(192, 192, 192),
                                          Rgb(128, 128, 128),
                                          Rgb(0, 0, 255),
                                          Rgb(0, 255, 0),
                                          Rgb(0, 255, 255),
                                          Rgb(255, 0, 0),
                                          Rgb(255, 0, 255),
                                          Rgb(255, 255, 0),
                                          Rgb(255, 255, 255)};
    return number >= 0 && number < 16 ? kColors[number] : Rgb(0, 0, 0);
}

// A default black line from (0,0) to (150,300) on a twips scale reads "Line (0,0)-(150,300) px
// (0,0)-(10,20) color &H000000& width 1 style 0". The mode is added only when it is not the copy
// pen.
std::string PictureOp::Describe() const
{
    std::string s = KindName(kind);
    switch (kind) {
    case Kind::Cls: return s + " " + Hex(color);
    case Kind::Line:
    case Kind::Box:
    case Kind::FilledBox:
        s += " (" + Num(x1) + "," + Num(y1) + ")-(" + Num(x2) + "," + Num(y2) + ") px (" + std::to_string(px1) + "," +
             std::to_string(py1) + ")-(" + std::to_string(px2) + "," + std::to_string(py2) + ")";
        break;
    case Kind::Circle:
        s += " (" + Num(x1) + "," + Num(y1) + ") r " + Num(radius) + " px (" + std::to_string(px1) + "," +
             std::to_string(py1) + ") r " + std::to_string(radiusX) + "x" + std::to_string(radiusY);
        // A whole circle has no arc part; when just one angle was given, the other prints as 0.
        if (start || end) s += " arc " + Num(start.value_or(0)) + ".." + Num(end.value_or(0));
        if (aspect != 1) s += " aspect " + Num(aspect);
        break;
    case Kind::PSet:
    case Kind::Print:
        s += " (" + Num(x1) + "," + Num(y1) + ") px (" + std::to_string(px1) + "," + std::to_string(py1) + ")";
        break;
    }
    s += " color " + Hex(color);
    // A filled box is left out here because it is painted in the pen colour and takes nothing from
    // the fill settings.
    if (kind == Kind::Box || kind == Kind::Circle) {
        s += " fill " + std::to_string(static_cast<int>(fillStyle));
        if (fillStyle != FillStyle::Transparent) s += " " + Hex(fillColor);
    }
    if (kind == Kind::Print) {
        s += " font " + (fontName.empty() ? std::string("-") : fontName) + " " + Num(fontSize) +
             (fontBold ? " bold" : "") + " \"" + text + "\"";
    } else if (kind != Kind::FilledBox) {
        s += " width " + std::to_string(drawWidth) + " style " + std::to_string(static_cast<int>(drawStyle));
    }
    if (drawMode != DrawMode::CopyPen) s += " mode " + std::to_string(static_cast<int>(drawMode));
    return s;
}

PictureBox::PictureBox(int widthPixels, int heightPixels) { SetSizePixels(widthPixels, heightPixels); }

// Rounds to the nearest pixel but never below one: 5800 twips is 386.67 and gives 387, while 5
// twips still gives 1.
int PictureBox::PixelsOfTwips(int twips)
{
    return std::max(1, static_cast<int>(std::lround(static_cast<double>(twips) / kTwipsPerPixel)));
}

// After a size of 5800 twips the image is 387 pixels wide and ScaleWidth stays 5800; a later
// resize to 400 pixels drops both twips values and the scale becomes 6000.
void PictureBox::SetSizePixels(int widthPixels, int heightPixels)
{
    widthPx_ = std::max(1, widthPixels);
    heightPx_ = std::max(1, heightPixels);
    // a size given in twips holds while the pixels are still that size
    if (PixelsOfTwips(widthTwips_) != widthPx_ || PixelsOfTwips(heightTwips_) != heightPx_)
        widthTwips_ = heightTwips_ = 0;
    // With a user scale the extents stay put, so the same user coordinates stretch over the new
    // pixel size.
    if (!userScale_) {
        scaleWidth_ = widthTwips_ > 0 ? widthTwips_ : widthPx_ * kTwipsPerPixel;
        scaleHeight_ = heightTwips_ > 0 ? heightTwips_ : heightPx_ * kTwipsPerPixel;
    }
}

// The twips are stored first because SetSizePixels compares them with the new pixel size and
// forgets them if they do not match.
void PictureBox::SetSizeInTwips(int widthTwips, int heightTwips)
{
    widthTwips_ = std::max(1, widthTwips);
    heightTwips_ = std::max(1, heightTwips);
    SetSizePixels(PixelsOfTwips(widthTwips_), PixelsOfTwips(heightTwips_));
}

void PictureBox::SetScaleWidth(double value)
{
    // The extent is a divisor in the pixel conversion, so zero is refused. Negative values are
    // accepted and make the axis run backwards.
    if (value == 0 || !std::isfinite(value)) return;
    scaleWidth_ = value;
    userScale_ = true;
}

void PictureBox::SetScaleHeight(double value)
{
    if (value == 0 || !std::isfinite(value)) return;
    scaleHeight_ = value;
    userScale_ = true;
}

void PictureBox::Scale(double x1, double y1, double x2, double y2)
{
    // Checked before anything is stored, so a scale with no extent leaves the origin unchanged
    // too. Scale (0,100)-(200,0) gives top 100 and height -100; on 300 pixels of height, y 100
    // lands on row 0 and y 0 on row 300.
    if (x1 == x2 || y1 == y2) return;
    scaleLeft_ = x1;
    scaleTop_ = y1;
    SetScaleWidth(x2 - x1);
    SetScaleHeight(y2 - y1);
}

void PictureBox::ScaleTwips()
{
    // Must be cleared before SetSizePixels, which rewrites the extents only when no user scale is
    // set.
    userScale_ = false;
    scaleLeft_ = scaleTop_ = 0;
    SetSizePixels(widthPx_, heightPx_);
}

int PictureBox::PixelX(double x) const { return ToPixel((x - scaleLeft_) * PixelsPerUnitX()); }
int PictureBox::PixelY(double y) const { return ToPixel((y - scaleTop_) * PixelsPerUnitY()); }
// Takes fractions and does not round, so going to pixels and back returns the pixel's position,
// not always the original coordinate.
double PictureBox::UserX(double pixelX) const { return scaleLeft_ + pixelX / PixelsPerUnitX(); }
double PictureBox::UserY(double pixelY) const { return scaleTop_ + pixelY / PixelsPerUnitY(); }

void PictureBox::SetFontSize(double points)
{
    // NaN fails the first comparison and infinity the second; in either case the old size stays.
    if (points > 0 && std::isfinite(points)) fontSize_ = points;
}

// Unlike Cls, this leaves Drawn() empty, without a Cls entry, and does not move the current point.
void PictureBox::SetBackColor(Color c)
{
    backColor_ = c;
    DeviceFill(backColor_);
    drawn_.clear();
    DeviceShow();
}

// Copies the settings, so changing them later does not alter operations already recorded.
// Coordinates, text and font are left to the caller.
PictureOp PictureBox::NewOp(PictureOp::Kind kind, Color color) const
{
    PictureOp op;
    op.kind = kind;
    op.color = color;
    op.fillColor = fillColor_;
    op.fillStyle = fillStyle_;
    op.drawWidth = drawWidth_;
    op.drawStyle = drawStyle_;
    op.drawMode = drawMode_;
    return op;
}

void PictureBox::Draw(const PictureOp& op)
{
    drawn_.push_back(op);
    DeviceDraw(op);
    DeviceShow();
}

void PictureBox::Cls()
{
    // The device is cleared by this fill; the Cls entry below is only recorded and never goes
    // through DeviceDraw.
    DeviceFill(backColor_);
    drawn_.clear();
    drawn_.push_back(NewOp(PictureOp::Kind::Cls, backColor_));
    currentX_ = currentY_ = 0;
    DeviceShow();
}

void PictureBox::Line(double x1, double y1, double x2, double y2, std::optional<Color> color, LineForm form)
{
    const PictureOp::Kind kind = form == LineForm::Box         ? PictureOp::Kind::Box
                                 : form == LineForm::FilledBox ? PictureOp::Kind::FilledBox
                                                               : PictureOp::Kind::Line;
    PictureOp op = NewOp(kind, color.value_or(foreColor_));
    op.x1 = x1, op.y1 = y1, op.x2 = x2, op.y2 = y2;
    op.px1 = PixelX(x1), op.py1 = PixelY(y1), op.px2 = PixelX(x2), op.py2 = PixelY(y2);
    currentX_ = x2;
    currentY_ = y2;
    Draw(op);
}

void PictureBox::LineTo(double x2, double y2, std::optional<Color> color, LineForm form)
{
    Line(currentX_, currentY_, x2, y2, color, form);
}

void PictureBox::Circle(double x, double y, double radius, std::optional<Color> color, std::optional<double> start,
                        std::optional<double> end, double aspect)
{
    PictureOp op = NewOp(PictureOp::Kind::Circle, color.value_or(foreColor_));
    op.x1 = x, op.y1 = y, op.radius = radius;
    op.start = start, op.end = end;
    op.aspect = aspect;
    op.px1 = PixelX(x), op.py1 = PixelY(y);
    // The radius is measured across; the aspect shrinks one of the two radii.
    const double across = std::abs(radius * PixelsPerUnitX());
    // With 10 pixels across, an aspect of 2 gives radii 5x10 and an aspect of 0.5 gives 10x5. An
    // aspect that is zero, negative or not finite draws a circle, though the operation keeps the
    // value as passed.
    const double ratio = std::isfinite(aspect) && aspect > 0 ? aspect : 1.0;
    const double rx = ratio > 1 ? across / ratio : across;
    const double ry = ratio > 1 ? across : across * ratio;
    op.radiusX = ToPixel(rx);
    op.radiusY = ToPixel(ry);
    currentX_ = x;
    currentY_ = y;
    Draw(op);
}

void PictureBox::PSet(double x, double y, std::optional<Color> color)
{
    PictureOp op = NewOp(PictureOp::Kind::PSet, color.value_or(foreColor_));
    op.x1 = x, op.y1 = y;
    op.px1 = PixelX(x), op.py1 = PixelY(y);
    currentX_ = x;
    currentY_ = y;
    Draw(op);
}

void PictureBox::Print(const std::string& text, AfterPrint after)
{
    PictureOp op = NewOp(PictureOp::Kind::Print, foreColor_);
    op.x1 = currentX_, op.y1 = currentY_;
    op.px1 = PixelX(currentX_), op.py1 = PixelY(currentY_);
    op.text = text;
    op.fontName = fontName_;
    op.fontSize = fontSize_;
    op.fontBold = fontBold_;
    // Drawn before the current point moves, since the operation starts at the old point.
    Draw(op);
    if (after == AfterPrint::SameLine) {
        currentX_ += TextWidth(text);
    } else {
        currentX_ = scaleLeft_;
        currentY_ += TextHeight(text);
    }
}

double PictureBox::TextWidth(const std::string& text)
{
    // The absolute value keeps extents positive when the scale runs backwards.
    return DeviceTextWidthPixels(text) / std::abs(PixelsPerUnitX());
}

double PictureBox::TextHeight(const std::string& text)
{
    return DeviceTextHeightPixels(text) / std::abs(PixelsPerUnitY());
}

Color PictureBox::Point(double x, double y)
{
    const int px = PixelX(x), py = PixelY(y);
    // Devices rely on this check and get only pixels inside the image. The far edge, ScaleLeft +
    // ScaleWidth, maps to widthPx_ and so counts as outside.
    if (px < 0 || py < 0 || px >= widthPx_ || py >= heightPx_) return -1;
    return DevicePixel(px, py);
}

void PictureBox::Refresh()
{
    if (!autoRedraw_) RepaintByPaintEvent();
    DeviceShow();
}

void PictureBox::RepaintByPaintEvent()
{
    DeviceFill(backColor_);
    // Emptied before Paint runs, so Drawn() then holds just what the handler draws. The current
    // point is not reset.
    drawn_.clear();
    if (Paint) Paint();
}

void PictureBox::FireMouseDown(int button, int shift, double x, double y)
{
    // Calling an empty std::function throws, so an event without a handler is dropped here.
    if (MouseDown) MouseDown(button, shift, x, y);
}

void PictureBox::FireMouseMove(int button, int shift, double x, double y)
{
    if (MouseMove) MouseMove(button, shift, x, y);
}

void PictureBox::FireMouseUp(int button, int shift, double x, double y)
{
    if (MouseUp) MouseUp(button, shift, x, y);
}

}  // namespace ui
