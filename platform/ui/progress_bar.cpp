/*
 * Sets the range before the value, then schedules a repaint through update().
 */
#include "platform/ui/progress_bar.h"

#include <QProgressBar>

namespace ui {

void ShowBarValue(QProgressBar* bar, int maximum, int value)
{
    bar->setRange(0, maximum);
    bar->setValue(value);
    bar->update();
}

}  // namespace ui
