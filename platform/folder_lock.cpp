#include "platform/folder_lock.h"

#include "platform/files.h"

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A holder lets go by removing the file first: an opener that got the old
// file tries again, a bounded number of times.
constexpr int kAttempts = 100;

std::atomic<int> g_heldRunLock{-1};

// A folder the permission bits keep from writing gets no lock file, also
// when running as root (as the writers respect them).
bool FolderWritable(const fs::path& folder)
{
    struct stat info {};
    return ::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && (info.st_mode & S_IWUSR) != 0;
}

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

/// Why a file at the lock's name cannot be the lock: empty when it is a
/// regular file of this user with no other name.
std::string NotOurs(const struct stat& info)
{
    if (!S_ISREG(info.st_mode)) return SystemReason(-static_cast<int>(info.st_mode & S_IFMT));
    if (info.st_uid != ::geteuid()) return "ほかのユーザーのファイルです";
    if (info.st_nlink != 1) return "ほかの名前（ハードリンク）もあるファイルです";
    return {};
}

/// The descriptor named by kRunLockDescriptorVariable; -1 when none.
int GivenDescriptor()
{
    const char* text = std::getenv(kRunLockDescriptorVariable);
    if (text == nullptr) return -1;
    const char* end = text + std::strlen(text);
    int fd = -1;
    const auto [last, error] = std::from_chars(text, end, fd);
    return error == std::errc() && last == end && fd >= 0 ? fd : -1;
}

}  // namespace

FolderLock::FolderLock(const fs::path& folder, const char* name)
    : FolderLock(folder, name, -1)
{
}

FolderLock::FolderLock(const fs::path& folder, const char* name, int inherited)
    : path_(folder / name)
{
    if (inherited >= 0 && TakeOver(inherited)) return;
    Take();
}

bool FolderLock::TakeOver(int inherited)
{
    // Only the folder's lock file itself, and only while its lock is this
    // run's: on a descriptor that holds it, flock() succeeds again; on
    // another opening of the file it fails while another run holds it.
    struct stat given {
    }, named{};
    if (::fcntl(inherited, F_GETFD) < 0 || ::fstat(inherited, &given) != 0) return false;
    if (::lstat(path_.c_str(), &named) != 0 || !SameFile(given, named) || !NotOurs(given).empty()) return false;
    if (::flock(inherited, LOCK_EX | LOCK_NB) != 0) return false;
    ::fcntl(inherited, F_SETFD, FD_CLOEXEC);  // passed on only on purpose
    fd_ = inherited;
    inherited_ = true;
    state_ = State::Held;
    return true;
}

void FolderLock::Take()
{
    const auto refuse = [this](const std::string& reason) {
        state_ = State::Refused;
        refusal_ = path_.string() + " をロックに使えません（" + reason + "）";
    };
    if (!FolderWritable(path_.parent_path())) return refuse(SystemReason(EACCES));
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        // What is at the name is looked at before it is opened: a device or
        // a named pipe is never opened.
        struct stat named {};
        if (::lstat(path_.c_str(), &named) == 0) {
            if (const std::string reason = NotOurs(named); !reason.empty()) return refuse(reason);
        } else if (errno != ENOENT) {
            return refuse(SystemReason(errno));
        }
        const int fd = ::open(path_.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK | O_CLOEXEC, 0644);
        if (fd < 0) {
            const int error = errno;
            if (error == ELOOP) return refuse(SystemReason(-static_cast<int>(S_IFLNK)));
            return refuse(SystemReason(error));
        }
        // Something else may have been put at the name since it was looked at.
        struct stat opened {};
        if (::fstat(fd, &opened) != 0 || !NotOurs(opened).empty()) {
            const std::string reason = NotOurs(opened);
            ::close(fd);
            return refuse(reason.empty() ? SystemReason(EIO) : reason);
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            ::close(fd);
            if (error == EWOULDBLOCK) {
                state_ = State::Busy;
                return;
            }
            return refuse(SystemReason(error));
        }
        // The last holder may have removed the file between our open and
        // our lock: then the lock is on a file no one else will find.
        if (::fstat(fd, &opened) == 0 && ::lstat(path_.c_str(), &named) == 0 && SameFile(opened, named) &&
            opened.st_nlink == 1) {
            fd_ = fd;
            state_ = State::Held;
            return;
        }
        ::close(fd);
    }
    state_ = State::Busy;
}

FolderLock::~FolderLock()
{
    if (fd_ < 0) return;
    // Only the file this object made the lock, and only while the name is
    // still that file: a waiting opener sees the file gone and opens anew.
    struct stat opened {
    }, named{};
    if (!inherited_ && ::fstat(fd_, &opened) == 0 && ::lstat(path_.c_str(), &named) == 0 && SameFile(opened, named))
        ::unlink(path_.c_str());
    ::close(fd_);
}

RunLock::RunLock(const fs::path& folder)
    : lock_(folder, kRunLockFile, GivenDescriptor())
{
    int none = -1;
    if (Holds()) passedOn_ = g_heldRunLock.compare_exchange_strong(none, lock_.Descriptor());
}

RunLock::~RunLock()
{
    if (passedOn_) g_heldRunLock = -1;
}

std::string RunLockMessage(const RunLock& run, const fs::path& folder)
{
    if (run.Busy()) return folder.string() + "\n" + kAnotherRunText;
    return run.Holds() ? std::string() : run.Refusal();
}

int HeldRunLockDescriptor() { return g_heldRunLock; }
