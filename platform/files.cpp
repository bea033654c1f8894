#include "platform/files.h"

#include "platform/run_mark_bytes.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr int kMaxLinks = 40;  // the system's own limit before ELOOP

std::optional<std::size_t> outputSpace;  // bytes a test's "disk" still holds

class FileDescriptor {
public:
    explicit FileDescriptor(int fd)
        : fd_(fd)
    {
    }
    ~FileDescriptor()
    {
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }
    int release()
    {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }
    /// Closes now; 0 or the errno of the failure.
    int Close()
    {
        const int rc = ::close(fd_);
        fd_ = -1;
        return rc == 0 ? 0 : errno;
    }

private:
    int fd_;
};

std::string KindOf(mode_t mode)
{
    if (S_ISLNK(mode)) return "シンボリックリンク";
    if (S_ISDIR(mode)) return "フォルダ";
    if (S_ISFIFO(mode)) return "名前付きパイプ";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "デバイス";
    if (S_ISSOCK(mode)) return "ソケット";
    return "特殊なファイル";
}

std::string NotRegular(mode_t mode) { return KindOf(mode) + "で、通常のファイルではありません"; }

// The file a write replaces: a symbolic link is followed to its target (a
// chain of links too, a relative one from its link's folder), so that the
// link stays. A dangling link names the file to create.
int LinkTarget(const fs::path& path, fs::path& target)
{
    target = path;
    for (int n = 0; n < kMaxLinks; ++n) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(target, ec))) return 0;
        const fs::path link = fs::read_symlink(target, ec);
        if (ec) return ec.value();
        target = link.is_absolute() ? link : target.parent_path() / link;
    }
    return ELOOP;
}

// Writes go to a regular file or a new name only.
int RefuseNonRegular(const fs::path& target)
{
    struct stat info {};
    if (::lstat(target.c_str(), &info) != 0) return errno == ENOENT ? 0 : errno;
    if (S_ISDIR(info.st_mode)) return EISDIR;
    return S_ISREG(info.st_mode) ? 0 : -static_cast<int>(info.st_mode & S_IFMT);
}

// Writable as far as the permission bits say (also when running as root,
// so that a read-only file or folder is respected as on the desktop).
int CheckWritable(const fs::path& target)
{
    std::error_code ec;
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    const auto folderStatus = fs::status(folder, ec);
    if (ec || !fs::exists(folderStatus)) return ENOENT;
    if (!fs::is_directory(folderStatus)) return ENOTDIR;
    if ((folderStatus.permissions() & fs::perms::owner_write) == fs::perms::none) return EACCES;
    const auto targetStatus = fs::status(target, ec);
    if (!ec && fs::exists(targetStatus)) {
        if (fs::is_directory(targetStatus)) return EISDIR;
        if ((targetStatus.permissions() & fs::perms::owner_write) == fs::perms::none) return EACCES;
    }
    return 0;
}

// The file a write of `path` replaces, when it may: 0 or why not.
int CheckedTarget(const fs::path& path, LinkRule links, fs::path& target)
{
    target = path;
    if (links == LinkRule::WriteTarget) {
        if (int error = LinkTarget(path, target)) return error;
    }
    if (int error = RefuseNonRegular(target)) return error;
    return CheckWritable(target);
}

int WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        std::size_t chunk = bytes.size();
        if (outputSpace) {
            if (*outputSpace == 0) return ENOSPC;
            chunk = std::min(chunk, *outputSpace);
        }
        const ssize_t written = ::write(fd, bytes.data(), chunk);
        if (written < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        if (outputSpace) *outputSpace -= static_cast<std::size_t>(written);
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}

// Writes `bytes` to a new temporary file beside `target`, named ".<name>.tmp<pid>-<n>".
int WriteTemporary(const fs::path& target, std::string_view bytes, fs::path& temp)
{
    static std::atomic<unsigned> counter{0};
    std::error_code ec;
    // The replacement keeps the permissions of the file it replaces.
    mode_t mode = 0666;
    bool replaces = false;
    if (const auto old = fs::status(target, ec); !ec && fs::exists(old)) {
        mode = static_cast<mode_t>(old.permissions() & fs::perms::mask);
        replaces = true;
    }
    const fs::path folder = target.parent_path();
    int fd = -1;
    while (fd < 0) {
        temp = folder / ("." + target.filename().string() + ".tmp" + std::to_string(::getpid()) + "-" +
                         std::to_string(counter++));
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd < 0 && errno != EEXIST) return errno;
    }
    FileDescriptor file(fd);
    int error = WriteAll(fd, bytes);
    if (error == 0) error = file.Close();
    if (error == 0 && replaces) {
        // open() applied the umask; the old file's bits are wanted.
        if (::chmod(temp.c_str(), mode) != 0) error = errno;
    }
    if (error != 0) {
        fs::remove(temp, ec);
        temp.clear();
    }
    return error;
}

}  // namespace

int OpenInputFile(const fs::path& path, std::string* whyNot)
{
    const auto fail = [whyNot](std::string reason) {
        if (whyNot != nullptr) *whyNot = std::move(reason);
        return -1;
    };
    // Without O_NONBLOCK a named pipe blocks open() until a writer comes.
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (file.get() < 0) {
        const int error = errno;
        // A socket cannot be opened at all (ENXIO): name it by its kind.
        struct stat info {};
        if (error != ENOENT && ::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode))
            return fail(NotRegular(info.st_mode));
        return fail(error == ENOENT ? kFileMissing : SystemReason(error));
    }
    struct stat info {};
    if (::fstat(file.get(), &info) != 0) return fail(SystemReason(errno));
    if (!S_ISREG(info.st_mode)) return fail(NotRegular(info.st_mode));
    if (static_cast<std::uintmax_t>(info.st_size) > kMaxInputFileBytes)
        return fail(TooLargeReason(static_cast<std::uintmax_t>(info.st_size)));
    return file.release();
}

std::optional<std::string> ReadFileBytes(const fs::path& path, std::string* whyNot, std::size_t maxLines)
{
    const auto fail = [whyNot](std::string reason) -> std::optional<std::string> {
        if (whyNot != nullptr) *whyNot = std::move(reason);
        return std::nullopt;
    };
    FileDescriptor file(OpenInputFile(path, whyNot));
    if (file.get() < 0) return std::nullopt;
    std::string bytes;
    if (struct stat info{}; ::fstat(file.get(), &info) == 0) bytes.reserve(static_cast<std::size_t>(info.st_size));
    // A file has at least as many lines as it has line ends of one kind:
    // LF (alone or after CR), or a CR that no LF follows. A file that mixes
    // them is refused later, by the reader that splits it, in those words.
    std::size_t lineFeeds = 0, loneReturns = 0;
    bool afterReturn = false;  // the last byte read was a CR
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(file.get(), buffer, sizeof buffer);
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR) continue;
            return fail(SystemReason(errno));
        }
        const std::string_view chunk(buffer, static_cast<std::size_t>(got));
        if (maxLines != kAnyLineCount) {
            for (const char c : chunk) {
                if (afterReturn && c != '\n') ++loneReturns;
                if (c == '\n') ++lineFeeds;
                afterReturn = c == '\r';
            }
            if (std::max(lineFeeds, loneReturns + (afterReturn ? 1 : 0)) > maxLines)
                return fail(TooManyLinesReason(maxLines));
        }
        bytes.append(chunk);
    }
    return bytes;
}

std::string TooLargeReason(std::uintmax_t size)
{
    return "ファイルが大きすぎます（" + std::to_string(size) + " バイト。読めるのは " +
           std::to_string(kMaxInputFileBytes >> 20) + " MB までです）";
}

std::string TooManyLinesReason(std::size_t maxLines)
{
    return std::string(kTooManyLinesHead) + "（この形式のファイルは " + std::to_string(maxLines) + " 行までです）";
}

std::string UnreadableReason(const fs::path& path)
{
    std::string whyNot;
    return ReadFileBytes(path, &whyNot) ? std::string() : whyNot;
}

std::string SystemReason(int error)
{
    if (error < 0) return NotRegular(static_cast<mode_t>(-error));
    switch (error) {
    case ENOENT: return "ファイルまたはフォルダがありません";
    case ENOTDIR: return "途中のフォルダがフォルダではありません";
    case EACCES:
    case EPERM: return "アクセスの権限がありません";
    case EISDIR: return "フォルダです";
    case ELOOP: return "シンボリックリンクが循環しています";
    case ENOSPC: return "ディスクの空きが足りません";
    case EDQUOT: return "ディスクの使用量の上限を超えます";
    case EROFS: return "読み取り専用の場所です";
    case EIO: return "入出力エラーが起きました";
    case ENAMETOOLONG: return "名前が長すぎます";
    case EMFILE:
    case ENFILE: return "開いているファイルが多すぎます";
    default: return std::string("システムエラー（") + std::strerror(error) + "）";
    }
}

int CheckOutput(const fs::path& path, LinkRule links)
{
    fs::path target;
    return CheckedTarget(path, links, target);
}

int ReplaceFileBytes(const fs::path& path, std::string_view bytes, LinkRule links)
{
    OutputSet output;
    if (const int error = output.Add(path, bytes, links)) return error;
    return output.Commit();
}

namespace {

/// RemoveLeftoverTemporaries for the targets `ownName` takes.
int RemoveLeftoversOf(const fs::path& folder, const std::function<bool(std::string_view name)>& ownName)
{
    int removed = 0;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        // ".<name>.tmp<pid>-<n>", as WriteTemporary names them.
        const std::string file = entry.path().filename().string();
        if (!file.starts_with(".")) continue;
        const std::size_t tmp = file.rfind(".tmp");
        const std::size_t dash = file.rfind('-');
        if (tmp == std::string::npos || tmp < 2 || dash == std::string::npos || dash < tmp + 5) continue;
        const std::string pid = file.substr(tmp + 4, dash - tmp - 4);
        const std::string n = file.substr(dash + 1);
        const auto digits = [](const std::string& t) {
            return !t.empty() && t.size() < 10 && t.find_first_not_of("0123456789") == std::string::npos;
        };
        if (!digits(pid) || !digits(n) || !ownName(std::string_view(file).substr(1, tmp - 1))) continue;
        const pid_t owner = static_cast<pid_t>(std::stol(pid));
        if (owner == ::getpid() || ::kill(owner, 0) == 0 || errno == EPERM) continue;  // its run still goes on
        std::error_code removeError;
        if (!entry.is_symlink(removeError) && entry.is_regular_file(removeError) &&
            fs::remove(entry.path(), removeError))
            ++removed;
    }
    return removed;
}

}  // namespace

int RemoveLeftoverTemporaries(const fs::path& folder, bool (*ownName)(std::string_view name))
{
    return RemoveLeftoversOf(folder, ownName);
}

int RemoveLeftoverTemporariesOf(const fs::path& path, LinkRule links)
{
    fs::path target = path;
    if (links == LinkRule::WriteTarget && LinkTarget(path, target) != 0) return 0;
    const std::string name = target.filename().string();
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    return RemoveLeftoversOf(folder, [&name](std::string_view own) { return own == name; });
}

fs::path FirstRefusedOutput(const fs::path& folder, bool (*ownName)(std::string_view name), int* refusal)
{
    std::error_code ec;
    std::vector<fs::path> names;
    for (const auto& entry : fs::directory_iterator(folder, ec))
        if (ownName(entry.path().filename().string())) names.push_back(entry.path());
    std::sort(names.begin(), names.end());  // the same one named each time
    for (const fs::path& name : names) {
        if (const int error = RefuseNonRegular(name)) {
            *refusal = error;
            return name;
        }
    }
    return {};
}

int OutputSet::Add(const fs::path& path, std::string_view bytes, LinkRule links)
{
    fs::path target;
    if (int error = CheckedTarget(path, links, target)) return error;
    fs::path temp;
    if (int error = WriteTemporary(target, bytes, temp)) return error;
    const std::uint64_t checksum = checksums_ == Checksums::Kept ? MarkChecksum(bytes) : 0;
    for (Output& o : outputs_) {
        if (o.target == target) {
            std::error_code ec;
            fs::remove(o.temp, ec);
            o.temp = temp;
            o.size = bytes.size();
            o.checksum = checksum;
            return 0;
        }
    }
    outputs_.push_back({target, temp, bytes.size(), checksum});
    return 0;
}

int OutputSet::Commit(fs::path* failed)
{
    // A name made a link (or anything else) while the outputs were written
    // stops the whole set before any of them is renamed.
    for (const Output& o : outputs_) {
        if (const int refused = RefuseNonRegular(o.target)) {
            if (failed != nullptr) *failed = o.target;
            Discard();
            return refused;
        }
    }
    int error = 0;
    std::size_t done = 0;
    for (; done < outputs_.size(); ++done) {
        if (::rename(outputs_[done].temp.c_str(), outputs_[done].target.c_str()) != 0) {
            error = errno;
            if (failed != nullptr) *failed = outputs_[done].target;
            break;
        }
    }
    outputs_.erase(outputs_.begin(), outputs_.begin() + static_cast<std::ptrdiff_t>(done));
    Discard();
    return error;
}

int OutputSet::CommitMarked(const fs::path& mark, bool (*ownName)(std::string_view name), fs::path* failed,
                            const std::vector<MarkedFile>& inputs, const std::vector<fs::path>& stale)
{
    if (checksums_ != Checksums::Kept) throw std::logic_error("OutputSet: a run mark without the outputs' checksums");
    std::vector<MarkedFile> files;
    for (const Output& o : outputs_) files.push_back({o.target.filename().string(), o.size, o.checksum});
    const std::string markBytes = RunMarkBytes(files, inputs);
    // No mark yet: this one goes first too, so that the renames never stand
    // without a mark that differs from a set they leave cut short.
    std::error_code markError;
    const bool placedFirst = !fs::exists(fs::symlink_status(mark, markError));
    if (placedFirst) {
        if (const int error = ReplaceFileBytes(mark, markBytes)) {
            if (failed != nullptr) *failed = mark;
            Discard();
            return error;
        }
    }
    // The mark is written with the outputs, before any rename, and renamed last.
    if (const int error = Add(mark, markBytes)) {
        if (placedFirst) fs::remove(mark, markError);
        if (failed != nullptr) *failed = mark;
        Discard();
        return error;
    }
    Output markOutput = outputs_.back();
    outputs_.pop_back();
    OutputSet markSet;
    markSet.outputs_.push_back(markOutput);

    std::vector<fs::path> kept;  // by name: the mark names its files without a folder
    for (const Output& o : outputs_) kept.push_back(o.target.filename());
    if (const int error = Commit(failed)) return error;  // markSet discards the mark
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(mark.parent_path(), ec)) {
        const fs::path& path = entry.path();
        std::error_code fileError;
        if (!ownName(path.filename().string()) || path.filename() == mark.filename() ||
            std::find(kept.begin(), kept.end(), path.filename()) != kept.end() || entry.is_symlink(fileError) ||
            !entry.is_regular_file(fileError))
            continue;
        if (!fs::remove(path, fileError) && fileError) {
            if (failed != nullptr) *failed = path;
            return fileError.value();
        }
    }
    if (const int error = markSet.Commit(failed)) return error;
    // A stale mark left by a failed removal names an earlier input, and so
    // its set is not taken.
    for (const fs::path& other : stale) fs::remove(other, ec);
    return 0;
}

void OutputSet::Discard()
{
    for (const Output& o : outputs_) {
        std::error_code ec;
        fs::remove(o.temp, ec);
    }
    outputs_.clear();
}

std::vector<fs::path> OutputSet::Pending() const
{
    std::vector<fs::path> paths;
    for (const Output& o : outputs_) paths.push_back(o.target);
    return paths;
}

void SetOutputSpaceForTest(std::optional<std::size_t> bytes) { outputSpace = bytes; }
