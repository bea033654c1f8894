#include "main/model/flagcheck.h"

#include "common/exchange_files.h"
#include "main/model/helpers.h"
#include "platform/number_text.h"
#include "platform/textfile.h"
#include "platform/userio.h"
#include "platform/vbnumber.h"

#include <array>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <vector>

namespace {

constexpr int kModelFlagLines = 5;
constexpr int16_t kRaised = 1;

// One message per line of the file, in its order.
constexpr std::array<const char*, kModelFlagLines> kModelFlagMessages = {
    "腐食後の杭の厚みが 0 以下になる部分があります",
    "杭の土層諸元が正しく設定されていない箇所があります",
    "杭径・杭の肉厚が正しく設定されていない箇所があります",
    "土質条件に関する補正係数が正しく設定されていない箇所があります",
    // The span's two end zones overlap: the generator would drop the j end's
    // rigid length and member.
    "上部工の剛域長と両端の区間長の和が支間長を超える区間があります\n"
    "上部工画面の「上部工断面性能」（PC 桟橋では「受梁－桁長の断面性能」）の表で、"
    "各区間の「i端剛域長」＋「部材1長さ」＋「j端剛域長」＋「部材2長さ」を"
    "杭の間隔（支間長）以下にして下さい。",
};

/// The `count` lines of a flag file as short integers (a blank line 0);
/// nothing when the file is missing, unreadable, short, has a line after
/// them or holds a line that is not a number as a whole or beyond a short
/// integer.
std::optional<std::vector<int16_t>> ReadFlags(const std::string& path, int count)
{
    try {
        // The writers write `count` lines and nothing after them.
        const LineTable lines = ReadTextLines(path, static_cast<std::size_t>(count));
        if (static_cast<int>(lines.size()) != count) return std::nullopt;
        std::vector<int16_t> flags;
        for (int i = 0; i < count; ++i) {
            const bool blank = lines[i].find_first_not_of(' ') == std::string::npos;
            const std::optional<double> value = blank ? 0.0 : PaddedNumber(lines[i]);
            if (!value) return std::nullopt;
            flags.push_back(VbCInt(*value));
        }
        return flags;
    } catch (const TextFileError&) {
        return std::nullopt;
    } catch (const std::overflow_error&) {
        return std::nullopt;
    }
}

int16_t FailOpen(const std::string& path)
{
    Show_OpenFailure(path);
    return 1;
}

}  // namespace

int16_t Chk_ModelFlags(const std::string& folder)
{
    const std::string path = (std::filesystem::path(folder) / kChkFile).string();
    const auto flags = ReadFlags(path, kModelFlagLines);
    if (!flags) return FailOpen(path);
    for (std::size_t i = 0; i < kModelFlagMessages.size(); ++i) {
        if ((*flags)[i] == kRaised) {
            Ui().MessageBox(kModelFlagMessages[i], "入力値エラー", MsgButtons::Ok, MsgIcon::Critical);
            return 1;
        }
    }
    return 0;
}

int16_t Chk_CalFlag(const std::string& folder)
{
    const std::string path = (std::filesystem::path(folder) / kFlagFile).string();
    const auto flags = ReadFlags(path, 1);
    if (!flags) return FailOpen(path);
    return (*flags)[0] != 0 ? 1 : 0;
}
