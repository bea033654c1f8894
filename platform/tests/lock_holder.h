// A process of its own that holds a lock of a folder until it is killed.
#pragma once

#include "platform/folder_lock.h"

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace lock_holder {

/// Forks a process that takes the lock `name` of `folder` and says whether
/// it holds it; then it keeps it until killed. The holder is killed and
/// reaped at the latest by the destructor, so a test that stops early leaves
/// no process behind (one would keep the test's output open for good).
class LockHolder {
public:
    LockHolder(const std::filesystem::path& folder, const char* name)
    {
        int ready[2];
        if (::pipe(ready) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(ready[0]);
            const FolderLock lock(folder, name);
            const char held = lock.state() == FolderLock::State::Held ? 'y' : 'n';
            (void)!::write(ready[1], &held, 1);
            ::pause();
            ::_exit(0);
        }
        ::close(ready[1]);
        // At most a minute for the answer: a holder that never answers is
        // taken as holding nothing.
        pollfd answer{ready[0], POLLIN, 0};
        int polled = 0;
        do polled = ::poll(&answer, 1, 60000);
        while (polled < 0 && errno == EINTR);
        char held = 0;
        held_ = polled == 1 && ::read(ready[0], &held, 1) == 1 && held == 'y';
        ::close(ready[0]);
    }
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;
    ~LockHolder() { Kill(); }

    bool Holds() const { return held_; }

    /// Kills the holder without a chance to let go of its lock.
    void Kill()
    {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    bool held_ = false;
};

}  // namespace lock_holder
