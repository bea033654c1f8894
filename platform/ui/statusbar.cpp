#include "platform/ui/statusbar.h"

#include <QPainter>
#include <QRegularExpression>

namespace ui {

/// The text on one line, or on two where one line would not hold it; its size
/// hints ask for no width, so a long text is wrapped (and cut after its second
/// line) where the panel ends instead of stretching the bar.
class StatusBar::Panel : public QWidget {
public:
    explicit Panel(QWidget* parent)
        : QWidget(parent)
    {
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    }

    void SetText(const QString& text)
    {
        text_ = text;
        updateGeometry();
        update();
    }
    const QString& Text() const { return text_; }
    QString Shown() const { return Lines().join(QLatin1Char('\n')); }

    /// Always room for the two lines a hint may take: a long hint never
    /// makes the bar taller, which would move the window's screens.
    QSize sizeHint() const override { return {0, kMaxLines * fontMetrics().height() + 2 * kMargin}; }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setPen(palette().color(QPalette::WindowText));
        const QStringList lines = Lines();
        QRect line = contentsRect();
        line.setHeight(fontMetrics().height());
        line.moveTop(contentsRect().top() + (contentsRect().height() - lines.size() * line.height()) / 2);
        for (const QString& text : lines) {
            painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter, text);
            line.translate(0, line.height());
        }
    }

private:
    static constexpr int kMargin = 1;    // pixels above and below the text
    static constexpr int kMaxLines = 2;  // a hint never takes more of the window

    /// The first line as much as fits, the rest on the second, cut with "…".
    QStringList Lines() const
    {
        const int width = contentsRect().width();
        const QFontMetrics metrics = fontMetrics();
        if (metrics.horizontalAdvance(text_) <= width || width <= 0)
            return {metrics.elidedText(text_, Qt::ElideRight, width)};
        int cut = 0;
        while (cut < text_.size() && metrics.horizontalAdvance(text_.left(cut + 1)) <= width) ++cut;
        // Break at the last blank of the first line where there is one.
        const int blank = text_.left(cut).lastIndexOf(QRegularExpression(QStringLiteral("[ \u3000]")));
        if (blank > 0 && cut < text_.size()) cut = blank + 1;
        return {text_.left(cut), metrics.elidedText(text_.mid(cut).trimmed(), Qt::ElideRight, width)};
    }

    QString text_;
};

StatusBar::StatusBar(QWidget* parent)
    : QStatusBar(parent),
      panel_(new Panel(this))
{
    setSizeGripEnabled(false);
    addWidget(panel_, 1);
}

void StatusBar::SetPanelText(const QString& text) { panel_->SetText(text); }
QString StatusBar::PanelText() const { return panel_->Text(); }
QString StatusBar::ShownText() const { return panel_->Shown(); }

}  // namespace ui
