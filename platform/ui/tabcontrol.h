// Tab control of an input screen: pages with captions, each page holding one
// frame (Frm_gm01(i) …) into which the screen puts its controls.
#pragma once

#include <QFrame>
#include <QStringList>
#include <QTabWidget>
#include <vector>

namespace ui {

class TabControl : public QTabWidget {
    Q_OBJECT
public:
    TabControl(const QStringList& pageCaptions, QWidget* parent = nullptr);

    int Tab() const { return currentIndex(); }
    void SetTab(int page) { setCurrentIndex(page); }
    void SetTabEnabled(int page, bool enabled) { setTabEnabled(page, enabled); }
    bool TabEnabled(int page) const { return isTabEnabled(page); }
    QFrame* Frame(int page) const { return frames_.at(page); }
    int PageCount() const { return static_cast<int>(frames_.size()); }

signals:
    /// The current page changed; the argument is the page that was left.
    void Click(int pageLeft);

private:
    std::vector<QFrame*> frames_;
    int lastPage_ = 0;
};

}  // namespace ui
