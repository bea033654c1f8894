#include "platform/folder_lock.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A folder the permission bits keep from writing gets no lock file, also
// when running as root (as the writers respect them).
bool FolderWritable(const fs::path& folder)
{
    struct stat info {};
    return ::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && (info.st_mode & S_IWUSR) != 0;
}

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

}  // namespace

FolderLock::FolderLock(const fs::path& folder, const char* name)
    : path_(folder / name)
{
    if (!FolderWritable(folder)) return;
    for (;;) {
        const int fd = ::open(path_.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0) return;
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            ::close(fd);
            if (error == EWOULDBLOCK) state_ = State::Busy;
            return;
        }
        // The last holder may have removed the file between our open and
        // our lock: then the lock is on a file no one else will find.
        struct stat opened {
        }, named{};
        if (::fstat(fd, &opened) == 0 && ::lstat(path_.c_str(), &named) == 0 && SameFile(opened, named)) {
            fd_ = fd;
            state_ = State::Held;
            return;
        }
        ::close(fd);
    }
}

FolderLock::~FolderLock()
{
    if (fd_ < 0) return;
    ::unlink(path_.c_str());  // while still held: a waiting opener sees the file gone and opens anew
    ::close(fd_);
}

RunLock::RunLock(const fs::path& folder)
    : lock_(folder, kRunLockFile)
{
    switch (lock_.state()) {
    case FolderLock::State::Held:
        holds_ = true;
        exported_ = ::setenv(kRunLockHolderVariable, std::to_string(::getpid()).c_str(), 1) == 0;
        break;
    case FolderLock::State::Busy: {
        const char* holder = std::getenv(kRunLockHolderVariable);
        holds_ = holder != nullptr && std::string(holder) == std::to_string(::getppid());
        busy_ = !holds_;
        break;
    }
    case FolderLock::State::Unavailable:
        // Nothing can be written there; the writers say so, naming the file.
        break;
    }
}

RunLock::~RunLock()
{
    if (exported_) ::unsetenv(kRunLockHolderVariable);
}
