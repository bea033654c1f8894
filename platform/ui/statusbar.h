// Status bar with one text panel; the last text stays until replaced. A text
// longer than the panel goes on a second line (cut there with "…" if it is
// longer still): the panel never widens the window, and keeps the height of
// two lines whatever it shows, so a hint never moves what stands above it.
#pragma once

#include <QStatusBar>
#include <QWidget>

namespace ui {

class StatusBar : public QStatusBar {
    Q_OBJECT
public:
    explicit StatusBar(QWidget* parent = nullptr);
    void SetPanelText(const QString& text);
    /// The whole text, as set.
    QString PanelText() const;
    /// The text as the panel shows it at its present width, a line break
    /// between its lines.
    QString ShownText() const;

private:
    class Panel;
    Panel* panel_;
};

}  // namespace ui
