// The viewer's window: one page at a time, turned with the tool bar or the
// page keys, zoomed in steps, printed through the system's print dialog or
// saved as one PDF. It never changes the page files.
#pragma once

#include "viewer/layout.h"

#include <QImage>
#include <QLabel>
#include <QMainWindow>
#include <QScrollArea>
#include <QWidget>

#include <vector>

namespace palinor {

/// Paints one page at the window's zoom.
class PageView : public QWidget {
    Q_OBJECT
public:
    explicit PageView(QWidget* parent = nullptr)
        : QWidget(parent)
    {
    }
    void Show(const Page* page, int widthPixels);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    const Page* page_ = nullptr;
    QImage image_;  // the page drawn at the current zoom
};

class ViewerWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit ViewerWindow(std::vector<Page> pages, QWidget* parent = nullptr);

    int PageCount() const { return static_cast<int>(pages_.size()); }
    int CurrentPage() const { return current_; }  // 0-based
    double Zoom() const { return kZoomSteps[zoomStep_]; }
    /// Page width on the screen at the current zoom.
    int PageWidthPixels() const;

    void GoTo(int page);
    void NextPage() { GoTo(current_ + 1); }
    void PreviousPage() { GoTo(current_ - 1); }
    void ZoomIn();
    void ZoomOut();
    /// The system's print dialog, then the chosen pages on the chosen printer.
    void Print();
    /// Asks for a file name and writes every page into it as PDF.
    void SavePdf();

    QAction* PreviousAction;
    QAction* NextAction;
    QAction* ZoomInAction;
    QAction* ZoomOutAction;
    QAction* PrintAction;
    QAction* SavePdfAction;
    QAction* CloseAction;

private:
    static constexpr double kZoomSteps[] = {0.5, 0.75, 1.0, 1.25, 1.5, 2.0, 3.0};
    static constexpr int kNormalZoomStep = 2;

    void Refresh();

    std::vector<Page> pages_;
    int current_ = 0;
    int zoomStep_ = kNormalZoomStep;
    QScrollArea* scroll_;
    PageView* view_;
    QLabel* pageLabel_;
};

}  // namespace palinor
