#include "viewer/render.h"

#include "platform/heap.h"

#include <QBuffer>
#include <QFont>
#include <QFontDatabase>
#include <QGlyphRun>
#include <QPageSize>
#include <QPdfWriter>
#include <QPen>
#include <QRawFont>

#include <cerrno>
#include <cmath>
#include <map>
#include <utility>

namespace palinor {

namespace {

QPen PagePen(int width, int style)
{
    QPen pen(Qt::black, PenWidth(width));
    pen.setCapStyle(Qt::FlatCap);
    switch (style) {
    case 1: pen.setStyle(Qt::DashLine); break;
    case 2: pen.setStyle(Qt::DotLine); break;
    case 3: pen.setStyle(Qt::DashDotLine); break;
    default: pen.setStyle(Qt::SolidLine); break;
    }
    return pen;
}

constexpr double kScriptScale = 0.6;  // superscripts and subscripts

/// A box-drawing character ("─", "│", "┌" ...): drawn to fill its cells.
bool IsBoxDrawing(const std::string& utf8)
{
    // U+2500..U+257F: E2 94 80 .. E2 95 BF
    return utf8.size() == 3 && static_cast<unsigned char>(utf8[0]) == 0xE2 &&
           (static_cast<unsigned char>(utf8[1]) == 0x94 || static_cast<unsigned char>(utf8[1]) == 0x95);
}

/// The page font at the sizes a page uses, and the font's glyph of each
/// character: a text's characters are placed on their cells as glyphs of
/// one run, without laying out each character as a text of its own.
class PageFonts {
public:
    struct Face {
        QFont font;
        QRawFont raw;
    };

    const Face& At(bool bold, int pixelSize)
    {
        auto [it, added] = faces_.try_emplace({bold, pixelSize});
        if (added) {
            it->second.font = QFont(PageFontFamily());
            it->second.font.setBold(bold);
            it->second.font.setStyleStrategy(QFont::PreferAntialias);
            it->second.font.setPixelSize(pixelSize);
            it->second.raw = QRawFont::fromFont(it->second.font);
        }
        return it->second;
    }

    /// The glyph of a one-character text in `raw`, 0 where the font has none
    /// (the text is then drawn as text, taking Qt's fallback font).
    quint32 GlyphOf(const QRawFont& raw, const std::string& utf8)
    {
        auto [it, added] = glyphs_.try_emplace(utf8, 0);
        if (added && raw.isValid()) {
            const QList<quint32> indexes =
                raw.glyphIndexesForString(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
            if (indexes.size() == 1) it->second = indexes.front();
        }
        return it->second;
    }

private:
    std::map<std::pair<bool, int>, Face> faces_;
    std::map<std::string, quint32> glyphs_;  // the same face at every size
};

/// Draws the glyphs gathered for one stretch of a run and empties the lists.
void FlushGlyphs(QPainter& painter, const QRawFont& raw, QList<quint32>& indexes, QList<QPointF>& positions)
{
    if (indexes.isEmpty()) return;
    QGlyphRun glyphs;
    glyphs.setRawFont(raw);
    glyphs.setGlyphIndexes(indexes);
    glyphs.setPositions(positions);
    painter.drawGlyphRun(QPointF(0, 0), glyphs);
    indexes.clear();
    positions.clear();
}

void DrawRun(QPainter& painter, PageFonts& fonts, const TextRun& run)
{
    double height = run.height;
    double rise = 0;
    const bool script = run.script != Script::Normal;
    if (run.script == Script::Super) {
        height *= kScriptScale;
        rise = -run.height * 0.4;
    } else if (run.script == Script::Sub) {
        height *= kScriptScale;
        rise = run.height * 0.15;
    }
    if (height <= 0) return;
    const PageFonts::Face& face = fonts.At(run.bold, std::max(1, static_cast<int>(std::lround(height))));
    painter.setFont(face.font);
    painter.setPen(Qt::black);
    // The font's own width of a half-width character is half its height.
    const double natural = height / 2;
    // Figure texts: the font is stretched to the run's column width.
    double stretch = run.columnWidth / natural;
    // Form text: each character keeps its width, narrowed only where the
    // cells are narrower; a smaller script runs on compactly from its first
    // cell, within the cells it takes.
    const double cellStretch = std::min(1.0, run.columnWidth / (script ? run.height / 2 : natural));
    // A character stands at (x + offset, rise) from the run's start, drawn
    // `stretch` times as wide as the font: glyphs of one stretch share one
    // transformation, and an upright unstretched run needs none of its own.
    const QTransform page = painter.worldTransform();
    bool moved = false;  // the painter draws in the run's own stretched frame
    double shown = 0;    // and at this stretch
    QList<quint32> indexes;
    QList<QPointF> positions;
    double x = 0;
    for (const Glyph& glyph : run.glyphs) {
        const double cells = glyph.columns * run.columnWidth;
        double advance = cells;
        double offset = 0;
        if (run.cells) {
            if (IsBoxDrawing(glyph.utf8)) {
                stretch = cells / (glyph.columns * natural);
            } else {
                stretch = cellStretch;
                const double width = glyph.columns * natural * stretch;
                if (script)
                    advance = width;
                else
                    offset = (cells - width) / 2;
            }
        }
        if (glyph.utf8 != " " && glyph.utf8 != "\xe3\x80\x80") {
            const bool upright = run.angle == 0 && stretch == 1.0;
            if (upright ? moved : !moved || stretch != shown) {
                FlushGlyphs(painter, face.raw, indexes, positions);
                QTransform frame = page;
                if (!upright) {
                    frame.translate(run.x, run.y);
                    if (run.angle != 0) frame.rotate(-run.angle);
                    frame.scale(stretch, 1.0);
                }
                painter.setWorldTransform(frame);
                moved = !upright;
                shown = stretch;
            }
            const QPointF at =
                upright ? QPointF(run.x + x + offset, run.y + rise) : QPointF((x + offset) / stretch, rise);
            if (const quint32 index = fonts.GlyphOf(face.raw, glyph.utf8); index != 0) {
                indexes.push_back(index);
                positions.push_back(at);
            } else {
                FlushGlyphs(painter, face.raw, indexes, positions);
                painter.drawText(at, QString::fromUtf8(glyph.utf8.data(), static_cast<qsizetype>(glyph.utf8.size())));
            }
        }
        x += advance;
    }
    FlushGlyphs(painter, face.raw, indexes, positions);
    if (moved) painter.setWorldTransform(page);
}

void DrawShape(QPainter& painter, PageFonts& fonts, const Shape& shape)
{
    std::visit(
        [&painter, &fonts](const auto& s) {
            using T = std::decay_t<decltype(s)>;
            if constexpr (std::is_same_v<T, TextRun>) {
                DrawRun(painter, fonts, s);
            } else if constexpr (std::is_same_v<T, LineShape>) {
                painter.setPen(PagePen(s.width, s.style));
                painter.drawLine(QPointF(s.x1, s.y1), QPointF(s.x2, s.y2));
            } else if constexpr (std::is_same_v<T, ArcShape>) {
                painter.setPen(PagePen(s.width, 0));
                const QRectF box(s.cx - s.radius, s.cy - s.radius, 2 * s.radius, 2 * s.radius);
                painter.drawArc(box,
                                static_cast<int>(std::lround(s.startDegrees * 16)),
                                static_cast<int>(std::lround(s.spanDegrees * 16)));
            } else {
                painter.setPen(PagePen(s.width, 0));
                painter.setBrush(Qt::NoBrush);
                painter.drawEllipse(QPointF(s.cx, s.cy), s.radius, s.radius);
            }
        },
        shape);
}

}  // namespace

double PenWidth(int code)
{
    switch (code) {
    case 2: return 5;
    case 3: return 8;
    case 6: return 14;
    default: return 3;
    }
}

QString PageFontFamily()
{
    static const QString family = [] {
        for (const QString& name : {QStringLiteral("IPAGothic"), QStringLiteral("IPAゴシック")})
            if (QFontDatabase::families().contains(name)) return name;
        return QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
    }();
    return family;
}

void RenderPage(QPainter& painter, const Page& page, const QRectF& target)
{
    painter.save();
    painter.fillRect(target, Qt::white);
    const double scale = std::min(target.width() / kPageWidth, target.height() / kPageHeight);
    painter.translate(target.left() + (target.width() - kPageWidth * scale) / 2,
                      target.top() + (target.height() - kPageHeight * scale) / 2);
    painter.scale(scale, scale);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    PageFonts fonts;
    for (const Shape& shape : page.shapes) DrawShape(painter, fonts, shape);
    painter.restore();
}

QImage PageImage(const Page& page, int widthPixels)
{
    const int height = static_cast<int>(std::lround(double(widthPixels) * kPageHeight / kPageWidth));
    QImage image(widthPixels, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    RenderPage(painter, page, QRectF(0, 0, widthPixels, height));
    return image;
}

bool WritePdf(const std::vector<Page>& pages, const std::filesystem::path& path, LinkRule links, std::string* whyNot)
{
    const auto fail = [whyNot](int error) {
        if (whyNot != nullptr) *whyNot = SystemReason(error);
        return false;
    };
    if (const int error = CheckOutput(path, links)) return fail(error);
    // The writer builds each page's content stream in memory and copies it
    // out through the compressor: the buffers of one page serve the next.
    KeepFreedMemory();
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&pdf);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
        writer.setResolution(600);
        writer.setTitle(QStringLiteral("帳票"));
        writer.setCreator(QStringLiteral("Palinor"));
        QPainter painter;
        if (!painter.begin(&writer)) return fail(EIO);
        for (std::size_t i = 0; i < pages.size(); ++i) {
            if (i > 0 && !writer.newPage()) return fail(EIO);
            RenderPage(painter, pages[i], QRectF(QPointF(0, 0), QSizeF(writer.width(), writer.height())));
        }
        if (!painter.end()) return fail(EIO);
    }
    const QByteArray& bytes = pdf.data();
    if (const int error =
            ReplaceFileBytes(path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), links))
        return fail(error);
    return true;
}

}  // namespace palinor
