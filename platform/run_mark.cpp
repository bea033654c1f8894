/*
 * Reads run marks back and checks the files of a folder against them. ReadRunMarkWhole parses a
 * mark strictly; RunSetCutShort judges one mark by itself, RunSetFault several sets that share a
 * folder. Both learn what a file holds now from MarkOfFile, whose result has the same type as a
 * parsed line, so name, size and checksum are compared at once. RunSetFault first settles which
 * sets are in force and only then checks their files, because a later set may have rewritten a
 * file of an earlier one.
 */
#include "platform/run_mark.h"

#include "platform/files.h"
#include "platform/line_ends.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <map>
#include <set>

namespace {

constexpr std::uintmax_t kMaxMarkedFiles = 100000;  // far more pages than a report has

struct OpenFile {
    explicit OpenFile(int descriptor)
        : fd(descriptor)
    {
    }
    int fd;
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    ~OpenFile()
    {
        if (fd >= 0) ::close(fd);
    }
};

// The whole text must be one decimal number: from_chars stops at the first other character, so
// "12x" fails the end check, and a blank, a sign or an overflowing value fails too. "007" passes
// as 7 here; the byte comparison in ReadRunMarkWhole refuses it later.
std::optional<std::uintmax_t> Whole(std::string_view text)
{
    std::uintmax_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Splits at the first two blanks. The first must stand at index 16, so the checksum has exactly 16
// characters and cannot overflow 64 bits. Upper-case digits pass here and are caught when
// ReadRunMarkWhole rebuilds the bytes.
std::optional<MarkedFile> ParseLine(std::string_view line)
{
    const std::size_t first = line.find(' ');
    if (first != kMarkChecksumDigits) return std::nullopt;
    const std::size_t second = line.find(' ', first + 1);
    if (second == std::string_view::npos) return std::nullopt;
    MarkedFile file;
    const std::string_view hex = line.substr(0, first);
    const auto [end, error] = std::from_chars(hex.data(), hex.data() + hex.size(), file.checksum, 16);
    if (error != std::errc() || end != hex.data() + hex.size()) return std::nullopt;
    const auto size = Whole(line.substr(first + 1, second - first - 1));
    if (!size) return std::nullopt;
    file.size = *size;
    file.name = std::string(line.substr(second + 1));
    // A name with a slash could lead out of the mark's folder when the callers join the two.
    if (file.name.empty() || file.name.find_first_of(" /") != std::string::npos) return std::nullopt;
    return file;
}

}  // namespace

std::optional<RunMark> ReadRunMarkWhole(const std::filesystem::path& path, std::string* whyNot)
{
    // `line` counts from 1 while k counts from 0, hence the k + 1 in the calls.
    const auto fail = [whyNot](std::size_t line, const std::string& what) -> std::optional<RunMark> {
        if (whyNot != nullptr) *whyNot = std::to_string(line) + "行目: " + what;
        return std::nullopt;
    };
    const std::optional<std::string> bytes = ReadFileBytes(path, whyNot);
    if (!bytes) return std::nullopt;
    const SplitText split = SplitLines(*bytes);
    if (split.lines.empty()) return fail(1, "ファイル数の行がありません");
    RunMark mark;
    // The files, then (where the set has them) the inputs, each section a
    // count line and as many file lines.
    std::size_t k = 0;
    // Shared by both sections, so a name cannot be a file and an input of the same mark either.
    std::set<std::string> named;
    for (std::vector<MarkedFile>* section : {&mark.files, &mark.inputs}) {
        // After the files, k is the index of the line behind them. No line there means a mark
        // without inputs; otherwise that line must be the second count, so split.lines[k] exists
        // in both rounds.
        if (section == &mark.inputs && k == split.lines.size()) break;
        const bool last = section == &mark.inputs;
        const auto count = Whole(split.lines[k]);
        // A line after the files that is no count: the files' count is short.
        if (last && !count)
            return fail(k + 1, "ファイル数 " + std::to_string(mark.files.size()) + " と行数が合いません");
        if (!count || *count > kMaxMarkedFiles) return fail(k + 1, "ファイル数がありません");
        if (split.lines.size() < k + 1 + *count || (last && split.lines.size() != k + 1 + *count))
            return fail(std::min<std::size_t>(split.lines.size(), k + 1 + *count) + 1,
                        "ファイル数 " + std::to_string(*count) + " と行数が合いません");
        // The first ++k steps over the count line, and the last leaves k on the line after the
        // section, also when the count is 0.
        for (std::size_t end = k + 1 + *count; ++k < end;) {
            std::optional<MarkedFile> file = ParseLine(split.lines[k]);
            if (!file) return fail(k + 1, "「チェックサム 大きさ 名前」の形ではありません");
            // Each file once: a name named twice is no mark a writer writes.
            if (!named.insert(file->name).second) return fail(k + 1, file->name + " の名前が二度あります");
            section->push_back(std::move(*file));
        }
    }
    // Only the bytes the writer writes: CR LF line ends, no other spelling.
    if (RunMarkBytes(mark.files, mark.inputs) != *bytes)
        return fail(1, "書き手の書く形（CR LF、小文字の16進数）ではありません");
    return mark;
}

std::optional<std::vector<MarkedFile>> ReadRunMark(const std::filesystem::path& path, std::string* whyNot)
{
    std::optional<RunMark> mark = ReadRunMarkWhole(path, whyNot);
    if (!mark) return std::nullopt;
    return std::move(mark->files);
}

bool RunSetCutShort(const std::filesystem::path& path)
{
    std::error_code ec;
    // symlink_status looks at the link itself, so a mark that is a dangling link counts as present
    // and then as unreadable, which gives true.
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, ec))) return false;
    const std::optional<std::vector<MarkedFile>> files = ReadRunMark(path);
    if (!files) return true;
    for (const MarkedFile& file : *files) {
        const std::filesystem::path named = path.parent_path() / file.name;
        // The size is compared first because it spares reading a file that differs in length. When
        // file_size fails it returns the largest value, which a mark could name, so ec is checked
        // as well.
        if (std::filesystem::file_size(named, ec) != file.size || ec) return true;
        const std::optional<MarkedFile> found = MarkOfFile(named);
        if (!found || *found != file) return true;
    }
    return false;
}

std::optional<MarkedFile> MarkOfFile(const std::filesystem::path& path, std::string* whyNot)
{
    const OpenFile file{OpenInputFile(path, whyNot)};
    if (file.fd < 0) return std::nullopt;
    ::posix_fadvise(file.fd, 0, 0, POSIX_FADV_SEQUENTIAL);
    MarkChecksumState checksum;
    std::uintmax_t size = 0;
    // 256 KiB, allocated once per thread and reused for each file.
    static thread_local std::vector<char> buffer(1 << 18);
    for (;;) {
        const ssize_t got = ::read(file.fd, buffer.data(), buffer.size());
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR) continue;
            if (whyNot != nullptr) *whyNot = SystemReason(errno);
            return std::nullopt;
        }
        checksum.Add(std::string_view(buffer.data(), static_cast<std::size_t>(got)));
        size += static_cast<std::uintmax_t>(got);
    }
    // The size is the sum of the bytes read, not the file system's figure, so size and checksum
    // describe the same bytes.
    return MarkedFile{path.filename().string(), size, checksum.Checksum()};
}

namespace {

/// Each file of a folder as a mark names it, read once however often the
/// marks name it.
class FolderFiles {
public:
    explicit FolderFiles(const std::filesystem::path& folder)
        : folder_(folder)
    {
    }

    /// Why `file` does not stand as the mark `mark` names it; empty when it does.
    std::string Fault(const MarkedFile& file, const std::string& mark)
    {
        // A failed read is kept with its reason as well, so it is not tried again, and every mark
        // naming the file is judged by the same reading.
        auto [found, added] = read_.try_emplace(file.name);
        if (added) found->second.file = MarkOfFile(folder_ / file.name, &found->second.whyNot);
        const Read& read = found->second;
        // A missing file is told from an unreadable one by the reason's text alone, so the file
        // reader must report exactly kFileMissing.
        if (!read.file && read.whyNot == kFileMissing)
            return file.name + " がありません（" + mark + " の実行のファイルがそろっていません）。";
        if (!read.file) return file.name + " を読めません（" + read.whyNot + "）。";
        if (*read.file != file)
            return file.name + " は " + mark +
                   " の実行で書かれたファイルではありません（別の実行のファイルか、書き出しが途中で終わっています）。";
        return {};
    }

private:
    struct Read {
        std::optional<MarkedFile> file;
        std::string whyNot;
    };
    std::filesystem::path folder_;
    std::map<std::string, Read> read_;
};

// Looks at the files only: a set that merely read a file as input does not take it over from the
// set that wrote it.
bool Names(const RunMark& mark, const std::string& name)
{
    return std::any_of(mark.files.begin(), mark.files.end(), [&name](const MarkedFile& f) { return f.name == name; });
}

bool Stands(const std::filesystem::path& path)
{
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

/// The fault of a set without its mark `rule` in a folder where the mark
/// `marked` of another set stands: named by the first file of the set there.
std::string UnmarkedSetFault(const std::vector<std::string>& names, const RunSetRule& rule, const std::string& marked)
{
    const auto own = std::find_if(names.begin(), names.end(), [&rule](const std::string& name) {
        return rule.ownName(name) && name != rule.mark;
    });
    const std::string why =
        "（" + marked + " のあるフォルダで、実行の印 " + rule.mark + " のない実行のファイルです）。";
    if (own != names.end()) return *own + " には実行の印 " + rule.mark + " がありません" + why + kRunAgain;
    return std::string(rule.mark) + " がありません（" + marked + " のあるフォルダで、" + rule.mark +
           " の実行のファイルがありません）。" + kRunAgain;
}

}  // namespace

// Works in three passes: which sets are in force, whether their files match, whether files are
// left over. If sets A and B are both in force and both name one file, with B later in `rules`,
// only B's entry is checked, as B overwrote what A wrote.
std::string RunSetFault(const std::filesystem::path& folder, const std::vector<RunSetRule>& rules,
                        const std::vector<std::string_view>& folderMarks)
{
#ifdef QSB_MARKS_UNCHECKED
    return {};  // a build that measures the check's cost
#endif
    namespace fs = std::filesystem;
    struct InForce {
        // Points into the caller's `rules`, which must stay unchanged during the call.
        const RunSetRule* rule;
        RunMark mark;
    };
    std::vector<std::string> names;  // the folder's files, sorted: the same one named each time
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    // A folder where any marking program wrote its mark is checked whole.
    std::string marked;
    for (const std::string_view mark : folderMarks) {
        if (Stands(folder / mark)) {
            marked = mark;
            break;
        }
    }
    FolderFiles files(folder);
    std::vector<InForce> sets;
    for (const RunSetRule& rule : rules) {
        if (!Stands(folder / rule.mark)) {
            if (marked.empty() || rule.changed == ChangedInput::SetIgnored) continue;
            return UnmarkedSetFault(names, rule, marked);
        }
        std::string whyNot;
        std::optional<RunMark> mark = ReadRunMarkWhole(folder / rule.mark, &whyNot);
        // Such a mark is well formed for ReadRunMarkWhole, which then leaves whyNot unset, so the
        // reason is supplied here.
        if (mark && mark->inputs.empty()) whyNot = "入力のファイルの節がありません";
        if (!mark || mark->inputs.empty())
            return std::string(rule.mark) + " の実行の印を読めません（" + whyNot + "）。" + kRunAgain;
        std::string changed;
        for (const MarkedFile& input : mark->inputs) {
            // The fault's own wording is dropped: a mismatch here means the set is out of date,
            // not that the input is damaged.
            if (!files.Fault(input, rule.mark).empty()) {
                changed = input.name + " が " + rule.mark + " の実行の後に変わっているか、ありません（" + rule.mark +
                          " のファイルはその前の入力から作られたものです）。";
                break;
            }
        }
        if (!changed.empty() && rule.changed == ChangedInput::Refused) return changed + kRunAgain;
        // A SetIgnored set with a changed input is left out, so its entries no longer override
        // those of earlier sets.
        if (changed.empty()) sets.push_back({&rule, std::move(*mark)});
    }
    for (std::size_t k = 0; k < sets.size(); ++k) {
        for (const MarkedFile& file : sets[k].mark.files) {
            // For the last set this range is empty, so all its files are checked.
            const bool later = std::any_of(sets.begin() + static_cast<std::ptrdiff_t>(k) + 1,
                                           sets.end(),
                                           [&file](const InForce& s) { return Names(s.mark, file.name); });
            if (later) continue;
            if (std::string fault = files.Fault(file, sets[k].rule->mark); !fault.empty()) return fault + kRunAgain;
        }
    }
    // A file of a set's program that no mark names: left by a run cut short.
    for (const std::string& name : names) {
        // Only sets in force claim names here, but a file named by any of them is accepted,
        // whichever program's pattern it fits.
        for (const InForce& set : sets) {
            if (!set.rule->ownName(name) || name == set.rule->mark) continue;
            if (std::none_of(sets.begin(), sets.end(), [&name](const InForce& s) { return Names(s.mark, name); }))
                return name + " は " + set.rule->mark +
                       " に名前のないファイルです（別の実行のファイルが残っています）。" + kRunAgain;
        }
    }
    return {};
}
