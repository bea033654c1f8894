#include "platform/ui/statusbar.h"

namespace ui {

StatusBar::StatusBar(QWidget* parent)
    : QStatusBar(parent),
      panel_(new QLabel(this))
{
    setSizeGripEnabled(false);
    addWidget(panel_, 1);
}

}  // namespace ui
