/*
 * Measures text and reads pixels back by calculation: widths come from character counts and the
 * font size, and a pixel's colour comes from searching the recorded drawing operations. Both sizes
 * are worked out in twips and returned in pixels.
 */
#include "platform/ui/picture_recorder.h"

#include <algorithm>
#include <cstdlib>

namespace ui {

int HalfWidthUnits(const std::string& text)
{
    int units = 0;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        // The mask keeps the lead byte's payload bits: for a three-byte lead 0xE3, 0x3F >> 2 is
        // 0x0F, leaving 3.
        char32_t code = lead < 0x80 ? lead : lead & (0x3F >> (length - 1));
        for (int k = 1; k < length && i + k < text.size(); ++k)
            code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        // Half-width katakana take one unit although their codes are high; other codes from 0x80
        // up take two, so "A" plus one kanji gives 3.
        const bool halfKana = code >= 0xFF61 && code <= 0xFF9F;
        units += code < 0x80 || halfKana ? 1 : 2;
        i += length;
    }
    return units;
}

RecordingPictureBox::RecordingPictureBox(int widthTwips, int heightTwips)
    : PictureBox(PixelsOfTwips(widthTwips), PixelsOfTwips(heightTwips))
{
    SetSizeInTwips(widthTwips, heightTwips);
}

void RecordingPictureBox::SetSizeTwips(int widthTwips, int heightTwips)
{
    SetSizeInTwips(widthTwips, heightTwips);
    Cls();
}

double RecordingPictureBox::DeviceTextWidthPixels(const std::string& text)
{
    // a half-width character is Size x 10 twips
    return HalfWidthUnits(text) * FontSize() * 10.0 / kTwipsPerPixel;
}

double RecordingPictureBox::DeviceTextHeightPixels(const std::string&)
{
    return FontSize() * kTwipsPerPoint / kTwipsPerPixel;
}

Color RecordingPictureBox::DevicePixel(int px, int py)
{
    const auto& ops = Drawn();
    // Newest first, because a later operation covers earlier ones.
    for (auto op = ops.rbegin(); op != ops.rend(); ++op) {
        if (op->drawMode != DrawMode::CopyPen) continue;
        const bool inBox = std::min(op->px1, op->px2) <= px && px <= std::max(op->px1, op->px2) &&
                           std::min(op->py1, op->py2) <= py && py <= std::max(op->py1, op->py2);
        switch (op->kind) {
        case PictureOp::Kind::PSet:
            if (op->px1 == px && op->py1 == py) return op->color;
            break;
        case PictureOp::Kind::FilledBox:
            if (inBox) return op->color;
            break;
        case PictureOp::Kind::Box:
            if (inBox && op->fillStyle == FillStyle::Solid) return op->fillColor;
            break;
        case PictureOp::Kind::Circle: {
            // Arcs and unfilled circles are passed over, so what lies beneath them decides the
            // colour.
            if (op->start || op->end || op->fillStyle != FillStyle::Solid) break;
            // A zero radius would divide by zero below.
            if (op->radiusX <= 0 || op->radiusY <= 0) break;
            const double dx = double(px - op->px1) / op->radiusX;
            const double dy = double(py - op->py1) / op->radiusY;
            if (dx * dx + dy * dy <= 1.0) return op->fillColor;
            break;
        }
        default: break;
        }
    }
    return BackColor();
}

}  // namespace ui
