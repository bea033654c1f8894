// Tab control: pages with captions, each page holding one frame
// (Frm_gm01(i) …) into which the screen puts its controls. A screen's
// sub-tabs are its pages; a tab control may sit inside a page of another.
// Tab = n shows page n and raises Click(previous tab) when the page changes,
// as does the user's choice of a tab; choosing the page shown raises nothing.
#pragma once

#include "platform/ui/controls.h"

#include <QFrame>
#include <QStringList>
#include <QTabWidget>
#include <vector>

namespace ui {

class TabControl : public Control<QTabWidget> {
public:
    TabControl(const QStringList& pageCaptions, QWidget* parent = nullptr);

    int Tab() const { return currentIndex(); }
    /// A page outside 0 .. PageCount - 1 changes nothing.
    void SetTab(int page);
    QString Caption(int page) const { return tabText(page); }
    void SetCaption(int page, const QString& caption) { setTabText(page, caption); }
    void SetTabEnabled(int page, bool enabled) { setTabEnabled(page, enabled); }
    bool TabEnabled(int page) const { return isTabEnabled(page); }
    QFrame* Frame(int page) const { return frames_.at(page); }
    int PageCount() const { return static_cast<int>(frames_.size()); }

    /// The page shown changed; the argument is the page that was left.
    std::function<void(int previousTab)> Click;

private:
    std::vector<QFrame*> frames_;
    int lastPage_ = 0;
};

}  // namespace ui
