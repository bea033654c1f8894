// One run at a time per program folder, and one Halvane per program folder:
// an flock() on a lock file in the folder. The system releases the lock when
// its process ends, however it ends, so a lock of a dead process never
// blocks. The holder removes the file when it lets go, so that a folder
// without a run holds no lock file.
#pragma once

#include <filesystem>

/// The lock file of a calculation or report run in the program folder.
inline constexpr const char* kRunLockFile = ".QSB_RUN.lock";
/// The lock file of the Halvane that works on the program folder.
inline constexpr const char* kInstanceLockFile = ".Halvane.lock";
/// Set by a run that holds the run lock, for the programs it starts: the
/// holder's process id. A program whose parent it names runs under that lock.
inline constexpr const char* kRunLockHolderVariable = "QSB_RUN_LOCK_HOLDER";
/// Why a second run in one program folder is refused.
inline constexpr const char* kAnotherRunText = "このフォルダでは別の計算を実行中です。終わってから実行してください。";

class FolderLock {
public:
    enum class State {
        Held,         // this object holds the lock
        Busy,         // another holder has it
        Unavailable,  // no lock file can be made there (a read-only folder, a link in its place)
    };

    /// Tries to take the lock file `name` in `folder`, without waiting.
    FolderLock(const std::filesystem::path& folder, const char* name);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    State state() const { return state_; }

private:
    std::filesystem::path path_;
    int fd_ = -1;
    State state_ = State::Unavailable;
};

/// The run lock of a program: taken in `folder` (and passed on to the
/// programs this process starts, through kRunLockHolderVariable), or held
/// already by the parent that started this program under it.
class RunLock {
public:
    explicit RunLock(const std::filesystem::path& folder);
    ~RunLock();
    RunLock(const RunLock&) = delete;
    RunLock& operator=(const RunLock&) = delete;

    /// Another run holds the folder: this one must not start.
    bool Busy() const { return busy_; }
    /// This run (or the parent it runs under) holds the folder, so what an
    /// earlier, killed run left may be cleared.
    bool Holds() const { return holds_; }

private:
    FolderLock lock_;
    bool busy_ = false;
    bool holds_ = false;
    bool exported_ = false;
};
