// One running Halvane per program folder: a lock file in the program folder
// itself (platform/folder_lock.h), whatever the temporary folder. A lock left
// by a process that died is taken over.
#pragma once

#include "platform/folder_lock.h"

#include <QString>

namespace ui {

class SingleInstanceLock {
public:
    explicit SingleInstanceLock(const QString& programFolder);
    /// False when another running process holds the lock.
    bool Acquired() const { return lock_.state() != FolderLock::State::Busy; }

private:
    FolderLock lock_;
};

}  // namespace ui
