// A picture box that only records: every operation lands in Drawn() with its
// user and pixel coordinates, nothing is rasterised. Text is measured by the
// figures' own estimate (a full-width character Size x 20 twips wide, a
// half-width one Size x 10, a line Size x 20 high), so placements computed
// from TextWidth/TextHeight are predictable in tests. Free of Qt.
#pragma once

#include "platform/ui/picturebox.h"

namespace ui {

class RecordingPictureBox : public PictureBox {
public:
    /// A picture of the given size in twips (the image in whole pixels, the
    /// scale exactly these twips).
    RecordingPictureBox(int widthTwips, int heightTwips);

    /// Resize, as moving the control's edges would (the picture is erased).
    void SetSizeTwips(int widthTwips, int heightTwips);

protected:
    void DeviceFill(Color) override {}
    void DeviceDraw(const PictureOp&) override {}
    double DeviceTextWidthPixels(const std::string& text) override;
    double DeviceTextHeightPixels(const std::string& text) override;
    /// Answers from the recorded copy-pen fills only: the last PSet, filled
    /// box, or box or whole circle with a solid fill covering the pixel;
    /// otherwise the back colour. Lines and texts are not rasterised.
    Color DevicePixel(int px, int py) override;
};

/// Characters of a UTF-8 text counted as the figures estimate widths:
/// half-width ones (ASCII and half-width katakana) count 1, others 2.
int HalfWidthUnits(const std::string& text);

}  // namespace ui
