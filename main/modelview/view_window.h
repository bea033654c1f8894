// The world window of the model view: the rectangle of the section (m, y up)
// that fills the picture, the uniform scale in picture units (pixels) per
// metre, and the picture's scale rectangle. Extent, fit, zoom, pan and the
// conversions between picture and world points; no Qt.
#pragma once

#include "main/modelview/section_model.h"

#include <cstdint>

struct ModelViewWindow {
    double XMin = 0, XMax = 0;  // m
    double YMin = 0, YMax = 0;  // m, y grows upwards
    double Scale = 0;           // pixels per metre; 0 until the first fit
    // The picture's scale rectangle, each value rounded to an integer.
    int16_t PicScaleLeft = 0, PicScaleWidth = 0, PicScaleTop = 0, PicScaleHeight = 0;
};

/// The window that holds every member of the section but the section-change
/// marks, with a margin of 1 m on each side of an axis spanning less than
/// 10 m and 10 % of the span otherwise. An axis with no node gets 0..10 m
/// before the margin. `mode` is the display mode (0: piles to their tips).
void Calc_ModelExtent(const DanModel& model, int mode, ModelViewWindow& view);

/// Scale = the smaller of W / x-span and H / y-span (W, H: the picture
/// rectangle); the window keeps its centre and takes the picture's
/// proportions. A rectangle or window without area leaves everything as it was.
void Fit_ModelView(ModelViewWindow& view);

/// Picture point to world point: wx = (px - left) / Scale + XMin,
/// wy = YMax - (py - top) / Scale. Returns false (outputs untouched) while
/// the scale is not above 0.
bool Convert_ScreenToWorld(const ModelViewWindow& view, double px, double py, double& wx, double& wy);

/// World point to picture point, rounded down: px = floor((wx - XMin) * Scale),
/// py = floor((YMax - wy) * Scale). Values beyond the 16-bit range are clamped.
void Convert_WorldToScreen(const ModelViewWindow& view, double wx, double wy, int& px, int& py);

/// floor(v) as a picture coordinate, clamped to the 16-bit range (0 for NaN).
int PictureCoord(double v);

/// Zoom into the band (x1, y1)-(x2, y2) in picture units: the band plus a
/// margin (0.1 m each side below a 10 m span, else 1 %) becomes the window,
/// then the fit. A band narrower than 0.3 m either way changes nothing.
/// Returns true when the picture is to be repainted (always, once the view
/// has a scale: a band that is too small is just removed).
bool ZoomIn_ModelView(ModelViewWindow& view, int x1, int y1, int x2, int y2);

/// Zoom out: the present view shrinks into the band by the smaller of the
/// band's span ratios, then the fit. A band narrower than 0.01 m either way
/// changes nothing. Returns true when the picture is to be repainted.
bool ZoomOut_ModelView(ModelViewWindow& view, int x1, int y1, int x2, int y2);

/// The way a pan moves the window over the section (the picture moves the
/// other way): down is y smaller, right is x larger.
enum class PanDirection { Down, Up, Right, Left };

/// Moves the window by 10 picture units towards `dir`. Returns false and
/// changes nothing while the scale is not above 0.
bool Pan_ModelView(ModelViewWindow& view, PanDirection dir);
