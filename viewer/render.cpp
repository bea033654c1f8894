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

/// The page font at the sizes a page uses, its glyph of each character, and
/// the glyphs waiting to be drawn: the characters of texts are placed on
/// their cells as glyphs of one run, without laying out each character as a
/// text of its own. Glyphs in the page's own frame gather across texts until
/// something else is drawn (all is black on white: the order does not show).
class PageText {
public:
    struct Face {
        QFont font;
        QRawFont raw;
        std::map<std::string, quint32> glyphs;
    };

    explicit PageText(QPainter& painter)
        : painter_(painter)
    {
    }

    Face& At(bool bold, int pixelSize)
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

    /// Draws a one-character text at `at`: as a glyph of `face` where it has
    /// one, otherwise as text, taking Qt's fallback font.
    void Draw(Face& face, const std::string& utf8, QPointF at)
    {
        auto [it, added] = face.glyphs.try_emplace(utf8, 0);
        if (added && face.raw.isValid()) {
            const QList<quint32> indexes =
                face.raw.glyphIndexesForString(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
            if (indexes.size() == 1) it->second = indexes.front();
        }
        if (it->second == 0 || &face != pending_) Flush();
        if (it->second == 0) {
            BlackPen();
            painter_.setFont(face.font);
            painter_.drawText(at, QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
            return;
        }
        pending_ = &face;
        indexes_.push_back(it->second);
        positions_.push_back(at);
    }

    /// Draws the glyphs waiting, in the painter's present frame.
    void Flush()
    {
        if (pending_ == nullptr) return;
        BlackPen();
        QGlyphRun glyphs;
        glyphs.setRawFont(pending_->raw);
        glyphs.setGlyphIndexes(indexes_);
        glyphs.setPositions(positions_);
        painter_.drawGlyphRun(QPointF(0, 0), glyphs);
        pending_ = nullptr;
        indexes_.clear();
        positions_.clear();
    }

private:
    /// Text takes the pen's colour: any black pen will do.
    void BlackPen()
    {
        if (painter_.pen().color() != Qt::black || painter_.pen().style() == Qt::NoPen) painter_.setPen(Qt::black);
    }

    QPainter& painter_;
    std::map<std::pair<bool, int>, Face> faces_;
    const Face* pending_ = nullptr;
    QList<quint32> indexes_;
    QList<QPointF> positions_;
};

void DrawRun(QPainter& painter, PageText& text, const TextRun& run)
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
    PageText::Face& face = text.At(run.bold, std::max(1, static_cast<int>(std::lround(height))));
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
    // frame, and an upright unstretched run is drawn in the page's frame.
    const QTransform page = painter.worldTransform();
    bool moved = false;  // the painter draws in the run's own stretched frame
    double shown = 0;    // and at this stretch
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
                text.Flush();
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
            text.Draw(face,
                      glyph.utf8,
                      upright ? QPointF(run.x + x + offset, run.y + rise) : QPointF((x + offset) / stretch, rise));
        }
        x += advance;
    }
    if (moved) {
        text.Flush();
        painter.setWorldTransform(page);
    }
}

void DrawShape(QPainter& painter, PageText& text, const Shape& shape)
{
    if (const auto* run = std::get_if<TextRun>(&shape)) {
        DrawRun(painter, text, *run);
        return;
    }
    text.Flush();
    std::visit(
        [&painter](const auto& s) {
            using T = std::decay_t<decltype(s)>;
            if constexpr (std::is_same_v<T, TextRun>) {
                return;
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
    PageText text(painter);
    for (const Shape& shape : page.shapes) DrawShape(painter, text, shape);
    text.Flush();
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
