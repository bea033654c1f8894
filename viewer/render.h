// Draws laid-out pages with QPainter: on the screen, on a printer, into a PDF
// or an image. The page's 4100 x 6500 units are scaled to fit the target
// rectangle, keeping their proportions.
#pragma once

#include "platform/files.h"
#include "viewer/layout.h"

#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QString>

#include <filesystem>
#include <string>
#include <vector>

namespace palinor {

/// Draws `page` into `target` (device coordinates of `painter`), on white.
void RenderPage(QPainter& painter, const Page& page, const QRectF& target);

/// The page as an image `widthPixels` wide.
QImage PageImage(const Page& page, int widthPixels);

/// Writes every page into one PDF (A4, portrait), whole or not at all
/// (ReplaceFileBytes with `links`). False with the reason into `whyNot` when
/// the file cannot be written: a name that is not a regular file or a new one
/// is refused before the pages are drawn.
bool WritePdf(const std::vector<Page>& pages, const std::filesystem::path& path, LinkRule links,
              std::string* whyNot = nullptr);

/// Pen width in page units of a line's width code (1 thin, 2 normal, 3 thick, 6 very thick).
double PenWidth(int code);

/// The font of page text (a Japanese monospace Gothic).
QString PageFontFamily();

}  // namespace palinor
