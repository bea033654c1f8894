/*
 * Builds one page with a borderless frame per caption and turns Qt's page changes into Click.
 */
#include "platform/ui/tabcontrol.h"

#include <QTabBar>
#include <QVBoxLayout>

namespace ui {

TabControl::TabControl(const QStringList& pageCaptions, QWidget* parent)
    : Control<QTabWidget>(parent)
{
    for (const QString& caption : pageCaptions) {
        auto* page = new QWidget;
        auto* layout = new QVBoxLayout(page);
        layout->setContentsMargins(2, 2, 2, 2);
        auto* frame = new QFrame(page);
        frame->setFrameShape(QFrame::NoFrame);
        layout->addWidget(frame);
        frames_.push_back(frame);
        addTab(page, caption);
    }
    WatchFocusOf(tabBar());
    // Connected after the pages are added, so the first addTab, which makes page 0 current, raises
    // no Click; lastPage_ starts at 0 to match.
    QObject::connect(this, &QTabWidget::currentChanged, this, [this](int page) {
        const int left = lastPage_;
        lastPage_ = page;
        events::Raise([&] {
            if (Click) Click(left);
        });
    });
}

void TabControl::SetTab(int page)
{
    if (page >= 0 && page < count()) setCurrentIndex(page);
}

}  // namespace ui
