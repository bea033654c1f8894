#include "platform/process.h"

#include "platform/folder_lock.h"

#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <string_view>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

constexpr int kPollMilliseconds = 10;  // between calls of whileWaiting

class Fd {
public:
    explicit Fd(int fd = -1)
        : fd_(fd)
    {
    }
    ~Fd() { Close(); }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    void Close()
    {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

private:
    int fd_;
};

class SpawnActions {
public:
    SpawnActions() { posix_spawn_file_actions_init(&actions_); }
    ~SpawnActions() { posix_spawn_file_actions_destroy(&actions_); }
    SpawnActions(const SpawnActions&) = delete;
    SpawnActions& operator=(const SpawnActions&) = delete;
    posix_spawn_file_actions_t* get() { return &actions_; }

private:
    posix_spawn_file_actions_t actions_;
};

// Starts the child with default signal handling and nothing blocked, whatever
// the caller (e.g. a GUI library) has changed for itself.
class SpawnAttributes {
public:
    SpawnAttributes()
    {
        posix_spawnattr_init(&attributes_);
        sigset_t none, all;
        sigemptyset(&none);
        sigfillset(&all);
        posix_spawnattr_setsigmask(&attributes_, &none);
        posix_spawnattr_setsigdefault(&attributes_, &all);
        posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    }
    ~SpawnAttributes() { posix_spawnattr_destroy(&attributes_); }
    SpawnAttributes(const SpawnAttributes&) = delete;
    SpawnAttributes& operator=(const SpawnAttributes&) = delete;
    const posix_spawnattr_t* get() const { return &attributes_; }

private:
    posix_spawnattr_t attributes_;
};

// Reads what the pipe holds now; false at end of file.
bool Drain(int fd, std::string& text)
{
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got > 0) {
            text.append(buffer, static_cast<std::size_t>(got));
        } else if (got == 0) {
            return false;
        } else if (errno == EINTR) {
            continue;
        } else {
            return errno == EAGAIN || errno == EWOULDBLOCK;
        }
    }
}

/// The environment of a started program: this one's, with the run lock's
/// descriptor named when this process holds one, and never a descriptor
/// this process was given itself.
std::vector<std::string> ChildEnvironment(int runLock, bool progress)
{
    const std::string variable = std::string(kRunLockDescriptorVariable) + "=";
    const std::string progressVariable = std::string(kProgressVariable) + "=";
    std::vector<std::string> entries;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string_view entry(*e);
        if (!entry.starts_with(variable) && !entry.starts_with(progressVariable)) entries.emplace_back(*e);
    }
    if (runLock >= 0) entries.push_back(variable + std::to_string(runLock));
    if (progress) entries.push_back(progressVariable + "1");
    return entries;
}

/// Passes each complete line of `pending` on and keeps the rest.
void PassLines(std::string& pending, const ProgressLine& progressLine)
{
    std::size_t start = 0;
    for (std::size_t end; (end = pending.find('\n', start)) != std::string::npos; start = end + 1)
        progressLine(pending.substr(start, end - start));
    pending.erase(0, start);
}

ProcessResult NotStarted(const std::filesystem::path& program, const std::string& reason)
{
    ProcessResult result;
    result.stderrText = program.string() + ": " + reason;
    return result;
}

// Kills and reaps the child unless it has been waited for.
class ChildGuard {
public:
    explicit ChildGuard(pid_t pid)
        : pid_(pid)
    {
    }
    ~ChildGuard()
    {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        while (::waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {}
    }
    ChildGuard(const ChildGuard&) = delete;
    ChildGuard& operator=(const ChildGuard&) = delete;
    void Reaped() { pid_ = 0; }

private:
    pid_t pid_;
};

}  // namespace

std::string ExecutableName(const std::string& exeName)
{
    constexpr std::string_view kExtension = ".exe";
    if (exeName.size() > kExtension.size()) {
        const std::string tail = exeName.substr(exeName.size() - kExtension.size());
        bool same = true;
        for (std::size_t i = 0; i < tail.size(); ++i)
            same = same && std::tolower(static_cast<unsigned char>(tail[i])) == kExtension[i];
        if (same) return exeName.substr(0, exeName.size() - kExtension.size());
    }
    return exeName;
}

ProcessResult RunProgram(const std::filesystem::path& programFolder, const std::string& exeName,
                         const std::function<void()>& whileWaiting, const std::vector<std::string>& arguments,
                         const ProgressLine& progressLine)
{
    // Absolute, because the child changes folder before the program is loaded.
    const std::filesystem::path folder = std::filesystem::absolute(programFolder);
    const std::filesystem::path program = folder / ExecutableName(exeName);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(program, ec)) return NotStarted(program, "not found");
    if (::access(program.c_str(), X_OK) != 0)
        return NotStarted(program, std::string("cannot be run: ") + std::strerror(errno));

    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) return NotStarted(program, std::string("no pipe: ") + std::strerror(errno));
    Fd readEnd(pipeFds[0]);
    Fd writeEnd(pipeFds[1]);
    int outFds[2] = {-1, -1};
    if (progressLine && ::pipe2(outFds, O_CLOEXEC) != 0)
        return NotStarted(program, std::string("no pipe: ") + std::strerror(errno));
    Fd outRead(outFds[0]);
    Fd outWrite(outFds[1]);

    SpawnActions actions;
    posix_spawn_file_actions_addopen(actions.get(), STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(actions.get(), writeEnd.get(), STDERR_FILENO);
    if (progressLine) posix_spawn_file_actions_adddup2(actions.get(), outWrite.get(), STDOUT_FILENO);
    posix_spawn_file_actions_addchdir_np(actions.get(), folder.c_str());
    // The run's lock goes with the program: dup2 onto itself keeps the
    // descriptor open across the start.
    const int runLock = HeldRunLockDescriptor();
    if (runLock >= 0) posix_spawn_file_actions_adddup2(actions.get(), runLock, runLock);
    std::vector<std::string> environment = ChildEnvironment(runLock, static_cast<bool>(progressLine));
    std::vector<char*> envp;
    for (std::string& entry : environment) envp.push_back(entry.data());
    envp.push_back(nullptr);

    const std::string path = program.string();
    std::vector<char*> argv{const_cast<char*>(path.c_str())};
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    const SpawnAttributes attributes;
    const int spawnError = ::posix_spawn(&pid, path.c_str(), actions.get(), attributes.get(), argv.data(), envp.data());
    writeEnd.Close();  // the child holds its own copy; EOF comes when it ends
    outWrite.Close();
    if (spawnError != 0) return NotStarted(program, std::string("cannot be started: ") + std::strerror(spawnError));
    ChildGuard guard(pid);

    ::fcntl(readEnd.get(), F_SETFL, ::fcntl(readEnd.get(), F_GETFL) | O_NONBLOCK);
    if (progressLine) ::fcntl(outRead.get(), F_SETFL, ::fcntl(outRead.get(), F_GETFL) | O_NONBLOCK);
    ProcessResult result;
    result.started = true;
    bool pipeOpen = true;
    bool outOpen = static_cast<bool>(progressLine);
    std::string pendingOut;
    int status = 0;
    for (;;) {
        // Keep reading, so a program writing much to standard error or
        // output never blocks on a full pipe.
        pollfd p[2];
        nfds_t count = 0;
        if (pipeOpen) p[count++] = {readEnd.get(), POLLIN, 0};
        if (outOpen) p[count++] = {outRead.get(), POLLIN, 0};
        if (count == 0) {
            ::usleep(kPollMilliseconds * 1000);
        } else if (::poll(p, count, kPollMilliseconds) > 0) {
            if (pipeOpen) pipeOpen = Drain(readEnd.get(), result.stderrText);
            if (outOpen) {
                outOpen = Drain(outRead.get(), pendingOut);
                PassLines(pendingOut, progressLine);
            }
        }
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid) break;
        if (done < 0 && errno != EINTR) {
            result.crashed = true;  // its end cannot be known: treat it as a failure
            result.exitCode = -1;
            result.stderrText += program.string() + ": lost track of the program: " + std::strerror(errno);
            guard.Reaped();
            return result;
        }
        if (whileWaiting) whileWaiting();
    }
    guard.Reaped();
    // What the program wrote before it ended is in the pipe now. A process it
    // left behind may keep the pipe open, so do not wait for end of file.
    if (pipeOpen) Drain(readEnd.get(), result.stderrText);
    if (outOpen) {
        Drain(outRead.get(), pendingOut);
        PassLines(pendingOut, progressLine);
    }

    if (WIFSIGNALED(status)) {
        result.crashed = true;
        result.signalNumber = WTERMSIG(status);
        result.exitCode = -1;
    } else {
        result.exitCode = WEXITSTATUS(status);
    }
    return result;
}
