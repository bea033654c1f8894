// Test side of the picture box: compare a picture with a golden PNG, send
// mouse events in the user scale, and list what a picture drew.
#pragma once

#include "platform/ui/picturebox_widget.h"
#include "testsupport.h"

#include <QApplication>
#include <QMouseEvent>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

/// Compares `image` pixel for pixel with the PNG `golden`. On a mismatch it
/// leaves `<name>.actual.png` beside the golden file and fails with both
/// paths; with UPDATE_GOLDEN=1 it rewrites the golden file.
inline void ExpectSameAsGoldenPng(const QImage& image, const std::filesystem::path& golden)
{
    const QImage got = image.convertToFormat(QImage::Format_RGB32);
    const QString goldenPath = QString::fromStdString(golden.string());
    const char* update = std::getenv("UPDATE_GOLDEN");
    if (update != nullptr && std::string(update) == "1") {
        std::filesystem::create_directories(golden.parent_path());
        ASSERT_TRUE(got.save(goldenPath, "PNG")) << golden;
        return;
    }
    std::filesystem::path left = golden;
    left.replace_extension(".actual.png");
    std::filesystem::create_directories(golden.parent_path());
    const QImage want(goldenPath);
    if (want.isNull()) {
        got.save(QString::fromStdString(left.string()), "PNG");
        ADD_FAILURE() << "golden picture missing: " << golden << " (picture left in " << left << ")";
        return;
    }
    if (want.size() != got.size()) {
        got.save(QString::fromStdString(left.string()), "PNG");
        ADD_FAILURE() << "picture is " << got.width() << "x" << got.height() << ", golden " << want.width() << "x"
                      << want.height() << "\n  golden: " << golden << "\n  actual: " << left;
        return;
    }
    const QImage wanted = want.convertToFormat(QImage::Format_RGB32);
    int differing = 0, firstX = -1, firstY = -1;
    for (int y = 0; y < got.height(); ++y)
        for (int x = 0; x < got.width(); ++x)
            if ((got.pixel(x, y) & 0xFFFFFF) != (wanted.pixel(x, y) & 0xFFFFFF)) {
                if (differing++ == 0) firstX = x, firstY = y;
            }
    if (differing > 0) {
        got.save(QString::fromStdString(left.string()), "PNG");
        ADD_FAILURE() << differing << " pixels differ from the golden picture, the first at (" << firstX << ", "
                      << firstY << ")\n  golden: " << golden << "\n  actual: " << left;
    }
}

enum class MouseAction { Down, Move, Up };

/// Sends a real mouse event to the widget at the user-scale point (x, y);
/// `button` and `shift` are the event codes (kLeftButton, kShiftMask, …).
inline void SendMouse(ui::PictureBoxWidget& picture, MouseAction action, int button, int shift, double x, double y)
{
    const QPointF at(picture.PixelX(x), picture.PixelY(y));
    const Qt::MouseButton qtButton = button & ui::kRightButton    ? Qt::RightButton
                                     : button & ui::kMiddleButton ? Qt::MiddleButton
                                     : button & ui::kLeftButton   ? Qt::LeftButton
                                                                  : Qt::NoButton;
    const Qt::KeyboardModifiers modifiers = (shift & ui::kShiftMask ? Qt::ShiftModifier : Qt::NoModifier) |
                                            (shift & ui::kCtrlMask ? Qt::ControlModifier : Qt::NoModifier) |
                                            (shift & ui::kAltMask ? Qt::AltModifier : Qt::NoModifier);
    const QEvent::Type type = action == MouseAction::Down ? QEvent::MouseButtonPress
                              : action == MouseAction::Up ? QEvent::MouseButtonRelease
                                                          : QEvent::MouseMove;
    const Qt::MouseButton changed = action == MouseAction::Move ? Qt::NoButton : qtButton;
    const Qt::MouseButtons held = action == MouseAction::Up ? Qt::NoButton : Qt::MouseButtons(qtButton);
    QMouseEvent event(type, at, picture.mapToGlobal(at), changed, held, modifiers);
    QApplication::sendEvent(&picture, &event);
}

/// The operations a picture drew since its last Cls, one readable line each.
inline std::vector<std::string> DrawnLines(const ui::PictureBox& picture)
{
    std::vector<std::string> lines;
    for (const ui::PictureOp& op : picture.Drawn()) lines.push_back(op.Describe());
    return lines;
}
