// One running Halvane per program folder: a lock file in the program folder
// itself (platform/folder_lock.h), whatever the temporary folder. A lock left
// by a process that died is taken over; a lock file that is not a regular
// file of our own refuses the start.
#pragma once

#include "platform/folder_lock.h"

#include <QString>

namespace ui {

class SingleInstanceLock {
public:
    explicit SingleInstanceLock(const QString& programFolder);
    /// False when another running process holds the lock, or no lock can
    /// be taken (Refusal() says why, naming the file).
    bool Acquired() const { return lock_.state() == FolderLock::State::Held; }
    const std::string& Refusal() const { return lock_.Refusal(); }

private:
    FolderLock lock_;
};

}  // namespace ui
