// One run at a time per program folder, and one Halvane per program folder:
// an flock() on a lock file in the folder. The lock fails closed: it is
// taken only on a regular file of our own with no other name (never through
// a link, never on a folder, a named pipe or a device), and anything else at
// the lock's name refuses the run, naming the file, and stays as it is.
//
// The lock belongs to the open file, not to a process: the programs a run
// starts inherit the locked descriptor, so the lock lives as long as any
// program of the run, also when the one that took it is killed. The system
// releases it when the last of them ends, however it ends. The holder that
// took it removes the file when it lets go, so that a folder without a run
// holds no lock file.
#pragma once

#include <filesystem>
#include <string>

/// The lock file of a calculation or report run in the program folder.
inline constexpr const char* kRunLockFile = ".QSB_RUN.lock";
/// The lock file of the Halvane that works on the program folder.
inline constexpr const char* kInstanceLockFile = ".Halvane.lock";
/// Set for the programs a run starts: the number of the locked descriptor
/// they inherit. A program runs under its parent's lock only when that
/// descriptor is the folder's lock file and holds its lock.
inline constexpr const char* kRunLockDescriptorVariable = "QSB_RUN_LOCK_FD";
/// Why a second run in one program folder is refused.
inline constexpr const char* kAnotherRunText = "このフォルダでは別の計算を実行中です。終わってから実行してください。";

class FolderLock {
public:
    enum class State {
        Held,     // this object holds the lock
        Busy,     // another holder has it
        Refused,  // no lock can be taken there (see Refusal())
    };

    /// Tries to take the lock file `name` in `folder`, without waiting.
    FolderLock(const std::filesystem::path& folder, const char* name);
    /// The same, but first through `inherited`, a descriptor this program
    /// was started with: taken over when it is that lock file and holds (or
    /// gets) its lock; then the file stays when this object lets go.
    FolderLock(const std::filesystem::path& folder, const char* name, int inherited);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    State state() const { return state_; }
    /// Refused: "<path> をロックに使えません（<reason>）".
    const std::string& Refusal() const { return refusal_; }
    /// The locked descriptor while held, else -1.
    int Descriptor() const { return fd_; }

private:
    void Take();
    bool TakeOver(int inherited);

    std::filesystem::path path_;
    int fd_ = -1;
    bool inherited_ = false;  // taken over from the program that started this one
    State state_ = State::Refused;
    std::string refusal_;
};

/// The run lock of a program: taken in `folder`, or taken over from the
/// program that started this one under its lock. While held, the programs
/// this process starts (platform/process.h) inherit it.
class RunLock {
public:
    explicit RunLock(const std::filesystem::path& folder);
    ~RunLock();
    RunLock(const RunLock&) = delete;
    RunLock& operator=(const RunLock&) = delete;

    /// Another run holds the folder: this one must not start.
    bool Busy() const { return lock_.state() == FolderLock::State::Busy; }
    /// No lock can be taken there: this run must not start either. The
    /// reason names the lock file; empty when the lock was taken or is busy.
    const std::string& Refusal() const { return lock_.Refusal(); }
    /// This run holds the folder, so what an earlier, killed run left may
    /// be cleared.
    bool Holds() const { return lock_.state() == FolderLock::State::Held; }

private:
    FolderLock lock_;
    bool passedOn_ = false;
};

/// What a window says when `run` may not go on in `folder`: the folder and
/// kAnotherRunText on two lines when another run holds it, else the refusal
/// naming the lock file; empty when `run` holds the folder.
std::string RunLockMessage(const RunLock& run, const std::filesystem::path& folder);

/// The locked descriptor of the run lock this process holds, which the
/// programs it starts inherit; -1 when it holds none.
int HeldRunLockDescriptor();
