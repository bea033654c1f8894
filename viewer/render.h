// Draws laid-out pages with QPainter: on the screen, on a printer, into a PDF
// or an image. The page's 4100 x 6500 units are scaled to fit the target
// rectangle, keeping their proportions.
#pragma once

#include "viewer/layout.h"

#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QString>

#include <vector>

namespace palinor {

/// Draws `page` into `target` (device coordinates of `painter`), on white.
void RenderPage(QPainter& painter, const Page& page, const QRectF& target);

/// The page as an image `widthPixels` wide.
QImage PageImage(const Page& page, int widthPixels);

/// Writes every page into one PDF (A4, portrait). False when the file cannot
/// be written.
bool WritePdf(const std::vector<Page>& pages, const QString& path);

/// Pen width in page units of a line's width code (1 thin, 2 normal, 3 thick, 6 very thick).
double PenWidth(int code);

/// The font of page text (a Japanese monospace Gothic).
QString PageFontFamily();

}  // namespace palinor
