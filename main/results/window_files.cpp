#include "main/results/window_files.h"

#include "common/exchange_files.h"
#include "common/printed_fields.h"
#include "common/result_formats.h"
#include "main/model/helpers.h"
#include "main/model/model.h"
#include "main/model/writer.h"
#include "main/results/capacity_check.h"
#include "platform/textfile.h"
#include "platform/userio.h"

namespace fs = std::filesystem;

namespace {

constexpr int kField = result_format::kWindowFieldWidth;
/// Fields of each line of "RSLT%d.DAT".
std::vector<int> RsltFields()
{
    std::vector<int> fields;
    for (const auto& line : result_format::kCapacityLines)
        fields.push_back(static_cast<int>(PatternFields(line, kField).size()));
    return fields;
}

void ShowWriteFailure(const std::string& text)
{
    Ui().MessageBox(text, App.AppTitle, MsgButtons::Ok, MsgIcon::Exclamation);
}

}  // namespace

std::vector<std::string> KjGraph_Lines(const ReportRange ranges[kMomentTabs], const int16_t modes[kMomentTabs])
{
    std::vector<std::string> lines;
    for (int t = 0; t < kMomentTabs; ++t) {
        const auto& pattern = result_format::kOutputChoiceLine;
        lines.push_back(Format_Right(ranges[t].First, pattern[0], kField) +
                        Format_Right(ranges[t].Last, pattern[1], kField) + Format_Right(modes[t], pattern[2], kField));
    }
    return lines;
}

std::string GlfData_Line(const int16_t modes[kMomentTabs])
{
    std::string line;
    for (int t = 0; t < kMomentTabs; ++t) line += Format_Right(modes[t], "0", kField);
    return line;
}

bool Write_FieldFile(const fs::path& path, const std::vector<std::string>& lines, const std::vector<int>& fieldsPerLine)
{
    for (std::size_t i = 0; i < lines.size() && i < fieldsPerLine.size(); ++i) {
        if (CharCount(lines[i]) != static_cast<std::size_t>(kField * fieldsPerLine[i])) {
            ShowWriteFailure(path.string() + ": 書き込みを中止しました（" + std::to_string(i + 1) + "行目の値が" +
                             std::to_string(kField) + "桁の欄に収まりません: " + lines[i] + "）");
            return false;
        }
    }
    try {
        WriteTextLines(path, lines);
        return true;
    } catch (const TextFileError& e) {
        ShowWriteFailure(e.what());  // "<path>: 書き込めません（<reason>）"
        return false;
    }
}

bool Write_RsltFiles(const fs::path& folder, const ResultsData& data, const bool overlayTicked[2])
{
    bool written = true;
    for (int d = 0; d < 2; ++d) {
        written =
            Write_FieldFile(folder / RsltFile(d), Rslt_FileLines(data, d, overlayTicked[d]), RsltFields()) && written;
    }
    return written;
}

bool Write_KjGraph(const fs::path& folder, const ReportRange ranges[kMomentTabs], const int16_t modes[kMomentTabs])
{
    return Write_FieldFile(folder / kOutputChoiceFile, KjGraph_Lines(ranges, modes), {3, 3, 3, 3});
}

bool Write_GlfData(const fs::path& folder, const int16_t modes[kMomentTabs])
{
    return Write_FieldFile(folder / "GLF_DATA", {GlfData_Line(modes)}, {4});
}
