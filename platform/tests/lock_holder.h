// Processes of a test's own: one that holds a lock of a folder until it is
// killed, and any other work forked beside the test.
#pragma once

#include "platform/folder_lock.h"

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace lock_holder {

/// A forked process that runs `body` and ends with its result as exit code.
/// It is killed and reaped at the latest by the destructor, so a test that
/// stops early leaves no process behind (one would keep the test's output
/// open for good).
class ForkedProcess {
public:
    template <class Body>
    explicit ForkedProcess(Body body)
    {
        pid_ = ::fork();
        if (pid_ == 0) ::_exit(body());
    }
    ForkedProcess(const ForkedProcess&) = delete;
    ForkedProcess& operator=(const ForkedProcess&) = delete;
    ~ForkedProcess() { Kill(); }

    bool Started() const { return pid_ > 0; }

    /// Kills the process without a chance to let go of what it holds.
    void Kill()
    {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
};

/// A process of its own that takes the lock `name` of `folder` and says
/// whether it holds it; then it keeps it until killed.
class LockHolder {
public:
    LockHolder(const std::filesystem::path& folder, const char* name)
        : ready_(OpenPipe()),
          process_([&] {
              ::close(ready_.read);
              const FolderLock lock(folder, name);
              const char held = lock.state() == FolderLock::State::Held ? 'y' : 'n';
              (void)!::write(ready_.write, &held, 1);
              ::pause();
              return 0;
          })
    {
        if (ready_.read < 0) return;
        ::close(ready_.write);
        // At most a minute for the answer: a holder that never answers is
        // taken as holding nothing.
        pollfd answer{ready_.read, POLLIN, 0};
        int polled = 0;
        do polled = ::poll(&answer, 1, 60000);
        while (polled < 0 && errno == EINTR);
        char held = 0;
        held_ = process_.Started() && polled == 1 && ::read(ready_.read, &held, 1) == 1 && held == 'y';
        ::close(ready_.read);
    }
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;

    bool Holds() const { return held_; }

    /// Kills the holder without a chance to let go of its lock.
    void Kill() { process_.Kill(); }

private:
    struct Pipe {
        int read = -1;
        int write = -1;
    };
    static Pipe OpenPipe()
    {
        int ends[2];
        if (::pipe(ends) != 0) return {};
        return {ends[0], ends[1]};
    }

    Pipe ready_;
    ForkedProcess process_;
    bool held_ = false;
};

}  // namespace lock_holder
