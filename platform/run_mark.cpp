#include "platform/run_mark.h"

#include "platform/files.h"
#include "platform/line_ends.h"

#include <algorithm>
#include <charconv>

namespace {

constexpr std::uintmax_t kMaxMarkedFiles = 100000;  // far more pages than a report has

std::optional<std::uintmax_t> Whole(std::string_view text)
{
    std::uintmax_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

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
    if (file.name.empty() || file.name.find_first_of(" /") != std::string::npos) return std::nullopt;
    return file;
}

}  // namespace

std::optional<RunMark> ReadRunMarkWhole(const std::filesystem::path& path, std::string* whyNot)
{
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
    for (std::vector<MarkedFile>* section : {&mark.files, &mark.inputs}) {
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
        for (std::size_t end = k + 1 + *count; ++k < end;) {
            std::optional<MarkedFile> file = ParseLine(split.lines[k]);
            if (!file) return fail(k + 1, "「チェックサム 大きさ 名前」の形ではありません");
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
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, ec))) return false;
    const std::optional<std::vector<MarkedFile>> files = ReadRunMark(path);
    if (!files) return true;
    for (const MarkedFile& file : *files) {
        const std::filesystem::path named = path.parent_path() / file.name;
        if (std::filesystem::file_size(named, ec) != file.size || ec) return true;
        const std::optional<std::string> bytes = ReadFileBytes(named);
        if (!bytes || MarkOf(file.name, *bytes) != file) return true;
    }
    return false;
}

std::optional<MarkedFile> MarkOfFile(const std::filesystem::path& path, std::string* whyNot)
{
    const std::optional<std::string> bytes = ReadFileBytes(path, whyNot);
    if (!bytes) return std::nullopt;
    return MarkOf(path.filename().string(), *bytes);
}

namespace {

/// Why `file` of `folder` does not stand as the mark `mark` names it; empty
/// when it does.
std::string MarkedFileFault(const std::filesystem::path& folder, const MarkedFile& file, const std::string& mark)
{
    std::string whyNot;
    const std::optional<MarkedFile> found = MarkOfFile(folder / file.name, &whyNot);
    if (!found && whyNot == kFileMissing)
        return file.name + " がありません（" + mark + " の実行のファイルがそろっていません）。";
    if (!found) return file.name + " を読めません（" + whyNot + "）。";
    if (*found != file)
        return file.name + " は " + mark +
               " の実行で書かれたファイルではありません（別の実行のファイルか、書き出しが途中で終わっています）。";
    return {};
}

bool Names(const RunMark& mark, const std::string& name)
{
    return std::any_of(mark.files.begin(), mark.files.end(), [&name](const MarkedFile& f) { return f.name == name; });
}

}  // namespace

std::string RunSetFault(const std::filesystem::path& folder, const std::vector<RunSetRule>& rules)
{
    namespace fs = std::filesystem;
    struct InForce {
        const RunSetRule* rule;
        RunMark mark;
    };
    std::vector<InForce> sets;
    for (const RunSetRule& rule : rules) {
        std::error_code ec;
        if (!fs::exists(fs::symlink_status(folder / rule.mark, ec))) continue;
        std::string whyNot;
        std::optional<RunMark> mark = ReadRunMarkWhole(folder / rule.mark, &whyNot);
        if (!mark) return std::string(rule.mark) + " の実行の印を読めません（" + whyNot + "）。" + kRunAgain;
        std::string changed;
        for (const MarkedFile& input : mark->inputs) {
            if (!MarkedFileFault(folder, input, rule.mark).empty()) {
                changed = input.name + " が " + rule.mark + " の実行の後に変わっているか、ありません（" + rule.mark +
                          " のファイルはその前の入力から作られたものです）。";
                break;
            }
        }
        if (!changed.empty() && rule.changed == ChangedInput::Refused) return changed + kRunAgain;
        if (changed.empty()) sets.push_back({&rule, std::move(*mark)});
    }
    for (std::size_t k = 0; k < sets.size(); ++k) {
        for (const MarkedFile& file : sets[k].mark.files) {
            const bool later = std::any_of(sets.begin() + static_cast<std::ptrdiff_t>(k) + 1,
                                           sets.end(),
                                           [&file](const InForce& s) { return Names(s.mark, file.name); });
            if (later) continue;
            if (std::string fault = MarkedFileFault(folder, file, sets[k].rule->mark); !fault.empty())
                return fault + kRunAgain;
        }
    }
    // A file of a set's program that no mark names: left by a run cut short.
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());  // the same one named each time
    for (const std::string& name : names) {
        for (const InForce& set : sets) {
            if (!set.rule->ownName(name) || name == set.rule->mark) continue;
            if (std::none_of(sets.begin(), sets.end(), [&name](const InForce& s) { return Names(s.mark, name); }))
                return name + " は " + set.rule->mark +
                       " に名前のないファイルです（別の実行のファイルが残っています）。" + kRunAgain;
        }
    }
    return {};
}
