/*
 * Hands the lock an absolute folder path, resolved against the current directory.
 */
#include "platform/ui/single_instance.h"

#include <QDir>

namespace ui {

SingleInstanceLock::SingleInstanceLock(const QString& programFolder)
    : lock_(QDir(programFolder).absolutePath().toStdString(), kInstanceLockFile)
{
}

}  // namespace ui
