/*
 * Paints the program's icons in code, so no picture files are needed. Each function fills a
 * transparent pixmap, draws simple shapes on it with a QPainter and returns it as a QIcon. The
 * tool bar pictures share the blank 16 x 16 pixmap and the white glyph helper, while the program
 * icon is painted at 32 x 32.
 */
#include "main/shell/icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

constexpr int kSize = 16;  // tool bar pictures are 16 x 16 pixels

QPixmap Blank()
{
    QPixmap pixmap(kSize, kSize);
    // A new QPixmap holds undefined pixels until it is filled.
    pixmap.fill(Qt::transparent);
    return pixmap;
}

/// A bold character centred in the 14 x 14 square at (1, 1).
void DrawGlyph(QPainter& p, const QString& text, int pixelSize)
{
    // The white pen and the bold font stay set on the painter, so the glyph is drawn last, after
    // the shapes that need the dark outline.
    p.setPen(Qt::white);
    QFont font = p.font();
    font.setPixelSize(pixelSize);
    font.setBold(true);
    p.setFont(font);
    p.drawText(QRect(1, 1, 14, 14), Qt::AlignCenter, text);
}

}  // namespace

QIcon CommandIcon(ToolPicture picture)
{
    QPixmap pixmap = Blank();
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QColor(40, 40, 40));
    // There is no default: a new ToolPicture without a case here would give an empty, transparent
    // icon.
    switch (picture) {
    case ToolPicture::New:  // a sheet with a folded corner
        p.setBrush(Qt::white);
        p.drawPolygon(QPolygon({QPoint(3, 1), QPoint(10, 1), QPoint(13, 4), QPoint(13, 14), QPoint(3, 14)}));
        p.drawLine(10, 1, 10, 4);
        p.drawLine(10, 4, 13, 4);
        break;
    case ToolPicture::Open:  // an opened folder
        p.setBrush(QColor(235, 200, 80));
        p.drawRect(1, 4, 12, 9);
        p.setBrush(QColor(250, 225, 120));
        p.drawPolygon(QPolygon({QPoint(3, 7), QPoint(15, 7), QPoint(13, 13), QPoint(1, 13)}));
        break;
    case ToolPicture::Save:  // a floppy disk
        p.setBrush(QColor(60, 90, 170));
        p.drawRect(1, 1, 13, 13);
        p.setBrush(Qt::white);
        p.drawRect(4, 1, 7, 5);
        p.setBrush(QColor(200, 200, 200));
        p.drawRect(3, 9, 9, 5);
        break;
    case ToolPicture::Run:  // a start arrow
        p.setBrush(QColor(40, 160, 60));
        p.drawPolygon(QPolygon({QPoint(4, 2), QPoint(13, 8), QPoint(4, 14)}));
        break;
    case ToolPicture::Print:  // a printer
        p.setBrush(Qt::white);
        p.drawRect(4, 1, 8, 5);
        // The body covers the lower edge of the sheet above it, and the sheet drawn next covers
        // the body, so the order matters.
        p.setBrush(QColor(150, 150, 150));
        p.drawRect(1, 6, 14, 6);
        p.setBrush(Qt::white);
        p.drawRect(4, 10, 8, 5);
        break;
    case ToolPicture::Help:  // a question mark in a circle
        // Smoothing is switched on for the circle alone; the other pictures have straight edges
        // that stay crisp without it.
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setBrush(QColor(50, 110, 200));
        p.drawEllipse(1, 1, 14, 14);
        DrawGlyph(p, QStringLiteral("?"), 12);
        break;
    }
    return QIcon(pixmap);
}

QIcon ScreenIcon(int screen)
{
    // One colour per screen, with its number.
    static const QColor kColours[] = {QColor(70, 130, 180),
                                      QColor(160, 110, 60),
                                      QColor(110, 110, 110),
                                      QColor(90, 90, 150),
                                      QColor(140, 100, 50),
                                      QColor(180, 70, 70),
                                      QColor(60, 140, 100)};
    QPixmap pixmap = Blank();
    QPainter p(&pixmap);
    p.setPen(QColor(40, 40, 40));
    // Screens count from 1, so 1 takes index 0 and 7 takes index 6; 8 would wrap to index 0.
    // Numbers below 1 must not be passed, as the index would be negative.
    p.setBrush(kColours[(screen - 1) % 7]);
    // With a one-pixel outline this covers pixels 1 to 14 each way, the same square in which
    // DrawGlyph centres the number.
    p.drawRect(1, 1, 13, 13);
    DrawGlyph(p, QString::number(screen), 11);
    return QIcon(pixmap);
}

QIcon ProgramIcon()
{
    // A pier deck on two piles.
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    // Without an outline each rectangle covers exactly its stated size, so the 32-wide band fits
    // the pixmap.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(70, 130, 180));
    p.drawRect(0, 20, 32, 12);
    p.setBrush(QColor(90, 90, 90));
    p.drawRect(2, 6, 28, 6);
    // The piles start at y = 12, where the deck ends (6 + 6), and are painted after the blue band
    // so that they show in front of it.
    p.drawRect(7, 12, 4, 20);
    p.drawRect(21, 12, 4, 20);
    return QIcon(pixmap);
}
