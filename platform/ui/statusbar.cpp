#include "platform/ui/statusbar.h"

#include <QPainter>

namespace ui {

/// One line of text; its size hints ask for no width, so a long text is cut
/// where the panel ends instead of stretching the bar.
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
        update();
    }
    const QString& Text() const { return text_; }
    QString Shown() const { return fontMetrics().elidedText(text_, Qt::ElideRight, contentsRect().width()); }

    QSize sizeHint() const override { return {0, fontMetrics().height() + 2 * kMargin}; }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(contentsRect(), Qt::AlignLeft | Qt::AlignVCenter, Shown());
    }

private:
    static constexpr int kMargin = 1;  // pixels above and below the line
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
