// The picture box on screen: a widget holding an RGB32 image of its own size
// on which every operation is drawn (antialiasing off, so XOR erasing is
// exact). Text uses the bundled IPA Gothic unless FontName names a family
// that is installed. Mouse positions reach the handlers in the user scale.
#pragma once

#include "platform/ui/picturebox.h"

#include <QImage>
#include <QWidget>

namespace ui {

class PictureBoxWidget : public QWidget, public PictureBox {
    Q_OBJECT
public:
    explicit PictureBoxWidget(QWidget* parent = nullptr);

    /// Fixed size in twips (the image in whole pixels, the twips scale
    /// exactly this size).
    void SetSizeTwips(int widthTwips, int heightTwips);

    /// The picture as drawn (what Point reads and the screen shows).
    const QImage& Image() const { return image_; }
    /// Saves the picture as PNG; false when the file cannot be written.
    bool SavePng(const QString& path) const;

protected:
    void DeviceFill(Color back) override;
    void DeviceDraw(const PictureOp& op) override;
    double DeviceTextWidthPixels(const std::string& text) override;
    double DeviceTextHeightPixels(const std::string& text) override;
    Color DevicePixel(int px, int py) override;
    void DeviceShow() override { update(); }

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void FitImageToWidget();

    QImage image_;
    QImage xorLayer_;  // one XOR operation is drawn here first, then combined
};

/// The family the pictures draw text in: IPA Gothic, loaded from its file
/// when fontconfig does not know it; the application font when it is missing.
QString PictureFontFamily();

}  // namespace ui
