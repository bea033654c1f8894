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

std::optional<std::vector<MarkedFile>> ReadRunMark(const std::filesystem::path& path, std::string* whyNot)
{
    const auto fail = [whyNot](std::size_t line, const std::string& what) -> std::optional<std::vector<MarkedFile>> {
        if (whyNot != nullptr) *whyNot = std::to_string(line) + "行目: " + what;
        return std::nullopt;
    };
    const std::optional<std::string> bytes = ReadFileBytes(path, whyNot);
    if (!bytes) return std::nullopt;
    const SplitText split = SplitLines(*bytes);
    if (split.lines.empty()) return fail(1, "ファイル数の行がありません");
    const auto count = Whole(split.lines[0]);
    if (!count || *count > kMaxMarkedFiles) return fail(1, "ファイル数がありません");
    if (split.lines.size() != *count + 1)
        return fail(std::min<std::size_t>(split.lines.size(), *count + 1) + 1,
                    "ファイル数 " + std::to_string(*count) + " と行数が合いません");
    std::vector<MarkedFile> files;
    for (std::size_t k = 1; k < split.lines.size(); ++k) {
        std::optional<MarkedFile> file = ParseLine(split.lines[k]);
        if (!file) return fail(k + 1, "「チェックサム 大きさ 名前」の形ではありません");
        files.push_back(std::move(*file));
    }
    // Only the bytes the writer writes: CR LF line ends, no other spelling.
    if (RunMarkBytes(files) != *bytes) return fail(1, "書き手の書く形（CR LF、小文字の16進数）ではありません");
    return files;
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
