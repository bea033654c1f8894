// Status bar with one text panel; the last text stays until replaced.
#pragma once

#include <QLabel>
#include <QStatusBar>

namespace ui {

class StatusBar : public QStatusBar {
    Q_OBJECT
public:
    explicit StatusBar(QWidget* parent = nullptr);
    void SetPanelText(const QString& text) { panel_->setText(text); }
    QString PanelText() const { return panel_->text(); }

private:
    QLabel* panel_;
};

}  // namespace ui
