#include "platform/ui/single_instance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QStandardPaths>

namespace ui {

QString SingleInstanceLock::LockPath(const QString& programFolder)
{
    const QByteArray hash =
        QCryptographicHash::hash(QDir(programFolder).absolutePath().toUtf8(), QCryptographicHash::Sha1);
    return QDir(QStandardPaths::writableLocation(QStandardPaths::TempLocation))
        .filePath("Halvane-" + QString::fromLatin1(hash.toHex().left(16)) + ".lock");
}

SingleInstanceLock::SingleInstanceLock(const QString& programFolder)
    : lock_(LockPath(programFolder))
{
    lock_.setStaleLockTime(0);  // only a dead owner makes a lock stale, never its age
    acquired_ = lock_.tryLock(0);
}

}  // namespace ui
