// One running Halvane per program folder: a lock file in the temporary folder
// whose name carries a hash of the program folder. A lock left by a process
// that died is taken over.
#pragma once

#include <QLockFile>
#include <QString>

namespace ui {

class SingleInstanceLock {
public:
    explicit SingleInstanceLock(const QString& programFolder);
    /// False when another running process holds the lock.
    bool Acquired() const { return acquired_; }
    static QString LockPath(const QString& programFolder);

private:
    QLockFile lock_;
    bool acquired_ = false;
};

}  // namespace ui
