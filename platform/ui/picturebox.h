// The picture box every figure, graph and diagram draws on: a user scale
// over a pixel image (twips by default, 15 per pixel), a current point, pen,
// fill and font settings, and the drawing operations of the classic picture
// control. This interface is free of Qt, so drawing code can be tested with
// RecordingPictureBox; PictureBoxWidget draws the same operations on screen.
//
// Every operation is kept in Drawn() (cleared by Cls and by a repaint) with
// its arguments in user units and in pixels, so a test can read back what a
// picture shows.
#pragma once

#include "platform/ui/basics.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace ui {

// Color (-1 is "no colour": Point outside the picture), Rgb, kTwipsPerPixel
// and the mouse codes come from basics.h.

/// The 16 colours of the classic QBColor(0..15); other numbers give black.
Color QBColor(int number);

constexpr int kTwipsPerPoint = 20;

enum class FillStyle {
    Solid = 0,
    Transparent = 1,
    Horizontal = 2,
    Vertical = 3,
    UpwardDiagonal = 4,
    DownwardDiagonal = 5,
    Cross = 6,
    DiagonalCross = 7,
};

/// Line pattern; the patterns only show at DrawWidth 1, as on the original.
enum class DrawStyle {
    Solid = 0,
    Dash = 1,
    Dot = 2,
    DashDot = 3,
    DashDotDot = 4,
    Transparent = 5,  // lines are not drawn (fills still are)
    InsideSolid = 6,
};

/// Copy pen (13) draws the colour; XOR pen (7) combines colour and picture
/// bit by bit, so drawing the same thing twice restores the picture.
enum class DrawMode { XorPen = 7, CopyPen = 13 };

/// Line (x1, y1)-(x2, y2): plain, box outline "B" or filled box "BF".
enum class LineForm { Plain, Box, FilledBox };

/// After Print: the next line (CurrentX to ScaleLeft, CurrentY one text
/// height down), or on the same line after the text (Print "…";).
enum class AfterPrint { NextLine, SameLine };

/// One drawing operation as it reached the picture: the arguments in user
/// units, the same converted to pixels, and the settings it was drawn with.
struct PictureOp {
    enum class Kind { Cls, Line, Box, FilledBox, Circle, PSet, Print };
    Kind kind = Kind::Cls;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;   // line ends, box corners; circle centre in x1, y1
    double radius = 0;                       // circle, user units across
    std::optional<double> start, end;        // arc angles in radians (negative: radius line)
    double aspect = 1;                       // circle height / width
    int px1 = 0, py1 = 0, px2 = 0, py2 = 0;  // the same in pixels
    int radiusX = 0, radiusY = 0;            // circle radii in pixels
    Color color = 0;                         // pen or text colour; Cls: the back colour
    Color fillColor = 0;
    FillStyle fillStyle = FillStyle::Transparent;
    int drawWidth = 1;
    DrawStyle drawStyle = DrawStyle::Solid;
    DrawMode drawMode = DrawMode::CopyPen;
    std::string text;  // Print, UTF-8
    std::string fontName;
    double fontSize = 0;
    bool fontBold = false;

    bool operator==(const PictureOp&) const = default;
    /// One readable line, for test failures: "Line (0,0)-(150,300) px (0,0)-(10,20) …".
    std::string Describe() const;
};

class PictureBox {
public:
    virtual ~PictureBox() = default;

    // ---- size and scale ----
    int WidthPixels() const { return widthPx_; }
    int HeightPixels() const { return heightPx_; }
    double ScaleLeft() const { return scaleLeft_; }
    double ScaleTop() const { return scaleTop_; }
    double ScaleWidth() const { return scaleWidth_; }
    double ScaleHeight() const { return scaleHeight_; }
    void SetScaleLeft(double value)
    {
        scaleLeft_ = value;
        userScale_ = true;
    }
    void SetScaleTop(double value)
    {
        scaleTop_ = value;
        userScale_ = true;
    }
    /// A width or height of 0 (or not finite) is refused: the scale stays.
    void SetScaleWidth(double value);
    void SetScaleHeight(double value);
    /// Scale (x1, y1)-(x2, y2): (x1, y1) becomes the top-left corner and
    /// (x2, y2) the bottom-right one (y2 < y1 gives y upward).
    void Scale(double x1, double y1, double x2, double y2);
    /// Scale without arguments: back to twips from the top-left corner.
    void ScaleTwips();

    /// User units to pixels (the nearest pixel) and back.
    int PixelX(double x) const;
    int PixelY(double y) const;
    double UserX(double pixelX) const;
    double UserY(double pixelY) const;

    // ---- settings ----
    double CurrentX() const { return currentX_; }
    double CurrentY() const { return currentY_; }
    void SetCurrentX(double x) { currentX_ = x; }
    void SetCurrentY(double y) { currentY_ = y; }
    Color ForeColor() const { return foreColor_; }
    void SetForeColor(Color c) { foreColor_ = c; }
    Color BackColor() const { return backColor_; }
    /// Setting the back colour erases the picture, as on the original.
    void SetBackColor(Color c);
    Color FillColor() const { return fillColor_; }
    void SetFillColor(Color c) { fillColor_ = c; }
    ui::FillStyle FillStyle() const { return fillStyle_; }
    void SetFillStyle(ui::FillStyle s) { fillStyle_ = s; }
    int DrawWidth() const { return drawWidth_; }
    void SetDrawWidth(int pixels) { drawWidth_ = pixels < 1 ? 1 : pixels; }
    ui::DrawStyle DrawStyle() const { return drawStyle_; }
    void SetDrawStyle(ui::DrawStyle s) { drawStyle_ = s; }
    ui::DrawMode DrawMode() const { return drawMode_; }
    void SetDrawMode(ui::DrawMode m) { drawMode_ = m; }
    const std::string& FontName() const { return fontName_; }
    void SetFontName(const std::string& name) { fontName_ = name; }
    /// Points; reads back as set (sizes not above 0 are refused).
    double FontSize() const { return fontSize_; }
    void SetFontSize(double points);
    bool FontBold() const { return fontBold_; }
    void SetFontBold(bool bold) { fontBold_ = bold; }
    /// On: the picture keeps its image and never raises Paint. Off: the
    /// window system's repaints (and Refresh) erase it and raise Paint.
    bool AutoRedraw() const { return autoRedraw_; }
    void SetAutoRedraw(bool on) { autoRedraw_ = on; }

    // ---- drawing; a colour left out is the fore colour ----
    /// Fills the picture with the back colour; the current point becomes (0, 0).
    void Cls();
    /// Line (x1, y1)-(x2, y2) [, colour] [, B | BF]. The current point becomes (x2, y2).
    void Line(double x1, double y1, double x2, double y2, std::optional<Color> color = {},
              LineForm form = LineForm::Plain);
    /// Line -(x2, y2): from the current point.
    void LineTo(double x2, double y2, std::optional<Color> color = {}, LineForm form = LineForm::Plain);
    /// Circle (x, y), radius [, colour] [, start, end] [, aspect]. The radius
    /// is in units across; with an aspect above 1 it is the height instead.
    /// Angles in radians counter-clockwise from 3 o'clock; a negative angle
    /// also draws the radius to that end, both negative close a pie. A whole
    /// circle or a pie is filled as FillStyle says. The current point becomes
    /// the centre.
    void Circle(double x, double y, double radius, std::optional<Color> color = {}, std::optional<double> start = {},
                std::optional<double> end = {}, double aspect = 1.0);
    /// One pixel (DrawWidth across) in the colour; the current point moves there.
    void PSet(double x, double y, std::optional<Color> color = {});
    /// Draws UTF-8 text in the fore colour with its top-left at the current point.
    void Print(const std::string& text, AfterPrint after = AfterPrint::NextLine);
    /// Extent of a text in the current font, in user units.
    double TextWidth(const std::string& text);
    double TextHeight(const std::string& text);
    /// Colour of the pixel under (x, y); -1 outside the picture.
    Color Point(double x, double y);

    /// Off: erase and raise Paint at once. On: show the kept image.
    void Refresh();

    /// What was drawn since the last Cls or repaint.
    const std::vector<PictureOp>& Drawn() const { return drawn_; }

    // ---- events; x and y in user units ----
    std::function<void(int button, int shift, double x, double y)> MouseDown;
    std::function<void(int button, int shift, double x, double y)> MouseMove;
    std::function<void(int button, int shift, double x, double y)> MouseUp;
    std::function<void()> Paint;

    /// Raise an event as the window system would (tests, and the widget).
    void FireMouseDown(int button, int shift, double x, double y);
    void FireMouseMove(int button, int shift, double x, double y);
    void FireMouseUp(int button, int shift, double x, double y);

protected:
    PictureBox(int widthPixels, int heightPixels);

    /// The picture's image changed size (the scale follows unless a user scale is set).
    void SetSizePixels(int widthPixels, int heightPixels);
    /// The control's size in twips: whole pixels for the image, and the
    /// twips scale exactly this size (ScaleWidth 5800, not 386 x 15).
    void SetSizeInTwips(int widthTwips, int heightTwips);
    static int PixelsOfTwips(int twips);
    /// The system repaints an AutoRedraw-off picture: erase and raise Paint.
    void RepaintByPaintEvent();

    // The device: pixels. An op arrives with pixels and settings filled in.
    virtual void DeviceFill(Color back) = 0;
    virtual void DeviceDraw(const PictureOp& op) = 0;
    virtual double DeviceTextWidthPixels(const std::string& text) = 0;
    virtual double DeviceTextHeightPixels(const std::string& text) = 0;
    virtual Color DevicePixel(int px, int py) = 0;
    virtual void DeviceShow() {}

private:
    double PixelsPerUnitX() const { return widthPx_ / scaleWidth_; }
    double PixelsPerUnitY() const { return heightPx_ / scaleHeight_; }
    PictureOp NewOp(PictureOp::Kind kind, Color color) const;
    void Draw(const PictureOp& op);

    int widthPx_ = 0, heightPx_ = 0;
    int widthTwips_ = 0, heightTwips_ = 0;  // the size as given in twips, 0 when none
    bool userScale_ = false;
    double scaleLeft_ = 0, scaleTop_ = 0, scaleWidth_ = 1, scaleHeight_ = 1;
    double currentX_ = 0, currentY_ = 0;
    Color foreColor_ = Rgb(0, 0, 0);
    Color backColor_ = Rgb(255, 255, 255);
    Color fillColor_ = Rgb(0, 0, 0);
    ui::FillStyle fillStyle_ = ui::FillStyle::Transparent;
    int drawWidth_ = 1;
    ui::DrawStyle drawStyle_ = ui::DrawStyle::Solid;
    ui::DrawMode drawMode_ = ui::DrawMode::CopyPen;
    std::string fontName_;
    double fontSize_ = 9;
    bool fontBold_ = false;
    bool autoRedraw_ = false;
    std::vector<PictureOp> drawn_;
};

}  // namespace ui
