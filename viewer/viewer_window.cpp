/*
 * Shows a set of report pages one at a time in a main window and sends them to a printer or a PDF
 * file. The window's state is the page list, a 0-based current index and an index into a fixed
 * table of zoom factors. Turning and zooming change one index and then call Refresh, which has
 * PageView draw the page anew and brings the label, actions and status bar into line. Printing and
 * saving work from the page list itself, so the screen zoom does not affect them.
 */
#include "viewer/viewer_window.h"

#include "platform/userio.h"
#include "viewer/render.h"

#include <QDir>
#include <QKeySequence>
#include <QPaintEvent>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QToolBar>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace palinor {

namespace {

constexpr int kPixelsAtFullZoom = 820;  // page width on the screen at 100 %

}  // namespace

// Draws the page into an image once, so that repaints only copy it. The page is held by pointer,
// not copied, so it must outlive its display here. A null page leaves a null image, which paints
// as a blank white sheet of the same size.
void PageView::Show(const Page* page, int widthPixels)
{
    page_ = page;
    image_ = page != nullptr ? PageImage(*page, widthPixels) : QImage();
    const int height = static_cast<int>(std::lround(double(widthPixels) * kPageHeight / kPageWidth));
    // The fixed size is what the scroll area measures, so its scroll bars follow the zoom.
    setFixedSize(widthPixels, height);
    update();
}

void PageView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (image_.isNull()) {
        painter.fillRect(rect(), Qt::white);
        return;
    }
    painter.drawImage(0, 0, image_);
}

ViewerWindow::ViewerWindow(std::vector<Page> pages, QWidget* parent)
    : QMainWindow(parent),
      pages_(std::move(pages))
{
    setWindowTitle(QStringLiteral("Palinor - 帳票"));
    resize(960, 1000);

    auto* tools = addToolBar(QStringLiteral("帳票"));
    tools->setObjectName("ViewerTools");
    tools->setMovable(false);
    PreviousAction = tools->addAction(QStringLiteral("前のページ"), this, &ViewerWindow::PreviousPage);
    PreviousAction->setShortcut(QKeySequence(Qt::Key_PageUp));
    pageLabel_ = new QLabel(this);
    pageLabel_->setMinimumWidth(90);
    pageLabel_->setAlignment(Qt::AlignCenter);
    tools->addWidget(pageLabel_);
    NextAction = tools->addAction(QStringLiteral("次のページ"), this, &ViewerWindow::NextPage);
    NextAction->setShortcut(QKeySequence(Qt::Key_PageDown));
    tools->addSeparator();
    ZoomOutAction = tools->addAction(QStringLiteral("縮小"), this, &ViewerWindow::ZoomOut);
    ZoomOutAction->setShortcut(QKeySequence::ZoomOut);
    ZoomInAction = tools->addAction(QStringLiteral("拡大"), this, &ViewerWindow::ZoomIn);
    ZoomInAction->setShortcut(QKeySequence::ZoomIn);
    tools->addSeparator();
    PrintAction = tools->addAction(QStringLiteral("印刷..."), this, &ViewerWindow::Print);
    PrintAction->setShortcut(QKeySequence::Print);
    SavePdfAction = tools->addAction(QStringLiteral("PDFで保存..."), this, &ViewerWindow::SavePdf);
    tools->addSeparator();
    CloseAction = tools->addAction(QStringLiteral("閉じる"), this, &QWidget::close);

    scroll_ = new QScrollArea(this);
    scroll_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    scroll_->setBackgroundRole(QPalette::Dark);
    view_ = new PageView(scroll_);
    scroll_->setWidget(view_);
    setCentralWidget(scroll_);
    // Must come last: Refresh uses the label, the actions and the view created above.
    Refresh();
}

// Rounds to whole pixels: at zoom 0.75 the width is 615, at 1.25 it is 1025.
int ViewerWindow::PageWidthPixels() const { return static_cast<int>(std::lround(kPixelsAtFullZoom * Zoom())); }

void ViewerWindow::GoTo(int page)
{
    // Without pages the upper bound below would be -1, and std::clamp needs its low bound not to
    // exceed the high one.
    if (pages_.empty()) return;
    const int wanted = std::clamp(page, 0, PageCount() - 1);
    // Paging past either end lands here and keeps the scroll position: with 5 pages, index 5 is
    // clamped to 4, already current.
    if (wanted == current_) return;
    current_ = wanted;
    Refresh();
    scroll_->verticalScrollBar()->setValue(0);  // a new page opens at its head
}

void ViewerWindow::ZoomIn()
{
    // Stops at the last entry of the table: with seven steps, index 6 stays at 6.
    if (zoomStep_ + 1 < static_cast<int>(std::size(kZoomSteps))) ++zoomStep_;
    Refresh();
}

void ViewerWindow::ZoomOut()
{
    if (zoomStep_ > 0) --zoomStep_;
    Refresh();
}

void ViewerWindow::Refresh()
{
    const bool any = !pages_.empty();
    view_->Show(any ? &pages_[static_cast<std::size_t>(current_)] : nullptr, PageWidthPixels());
    pageLabel_->setText(any ? QStringLiteral("%1 / %2").arg(current_ + 1).arg(PageCount()) : QStringLiteral("- / -"));
    // The limits match those in GoTo and the zoom methods, so an action is disabled when it would
    // change nothing.
    PreviousAction->setEnabled(any && current_ > 0);
    NextAction->setEnabled(any && current_ + 1 < PageCount());
    ZoomInAction->setEnabled(zoomStep_ + 1 < static_cast<int>(std::size(kZoomSteps)));
    ZoomOutAction->setEnabled(zoomStep_ > 0);
    PrintAction->setEnabled(any);
    SavePdfAction->setEnabled(any);
    statusBar()->showMessage(any ? QStringLiteral("倍率 %1%").arg(std::lround(Zoom() * 100))
                                 : QStringLiteral("帳票ファイル（QSB_*.PDT）がありません"));
}

void ViewerWindow::Print()
{
    if (pages_.empty()) return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
    QPrintDialog dialog(&printer, this);
    dialog.setMinMax(1, PageCount());
    if (dialog.exec() != QDialog::Accepted) return;
    // Page numbers are 1-based here, as in the dialog, and both ends are included. A typed range
    // is cut to the existing pages: 2 to 9 of 5 pages prints 2 to 5.
    int first = 1, last = PageCount();
    if (printer.printRange() == QPrinter::PageRange) {
        first = std::max(1, printer.fromPage());
        last = std::min(PageCount(), printer.toPage());
    } else if (printer.printRange() == QPrinter::CurrentPage) {
        first = last = current_ + 1;
    }
    QPainter painter;
    if (!painter.begin(&printer)) {
        Ui().MessageBox("印刷を開始できません。", "Palinor", MsgButtons::Ok, MsgIcon::Exclamation);
        return;
    }
    for (int p = first; p <= last; ++p) {
        // Starting the painter already opened the first sheet, so a new one is needed only between
        // pages.
        if (p > first) printer.newPage();
        // The painter's origin is the printable area's corner.
        const QRectF area(QPointF(0, 0), printer.pageRect(QPrinter::DevicePixel).size());
        RenderPage(painter, pages_[static_cast<std::size_t>(p - 1)], area);
    }
    painter.end();
}

void ViewerWindow::SavePdf()
{
    if (pages_.empty()) return;
    const std::string path =
        Ui().SaveFileDialog("PDFで保存", "PDF(*.pdf)|*.pdf", QDir::homePath().toStdString(), "帳票.pdf");
    // An empty path ends the method before anything is written.
    if (path.empty()) return;
    // A file the user chose may be a link to where documents are kept.
    std::string whyNot;
    if (!WritePdf(pages_, path, LinkRule::WriteTarget, &whyNot))
        Ui().MessageBox(
            path + " に書き込めません（" + whyNot + "）。", "Palinor", MsgButtons::Ok, MsgIcon::Exclamation);
}

}  // namespace palinor
