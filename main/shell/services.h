// The procedures of the other parts of the program that the shell calls:
// project-file reader and writer, importer, input and flag-file checks,
// catalogues and the results display. `ProgramServices` wires the real ones.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

class QWidget;

struct ShellServices {
    std::function<bool(const std::string& path)> Read_ProjectFile;
    /// Reads an old data file and converts its driving data.
    std::function<bool(const std::string& path)> Import_OldFile;
    std::function<bool(const std::string& path, int16_t flag)> Write_ProjectFile;
    std::function<int16_t()> Chk_InputData;
    std::function<int16_t()> Chk_ModelFlags;
    std::function<int16_t()> Chk_CalFlag;
    /// Reads PC_HORO, the hollow-girder catalogue of its edition and the
    /// steel-pile catalogue from the program folder.
    std::function<void(const std::string& appPath)> Read_Catalogues;
    /// Loads the result files and opens the results window modeless, in
    /// front of `owner` (the window it disables); `dialogFlag` is told 1
    /// when it has opened and 0 when it closes. False (no window) after the
    /// message that the results cannot be shown.
    std::function<bool(const std::string& appPath, std::function<void(int16_t)> dialogFlag, QWidget* owner)>
        Show_Results;
};

ShellServices ProgramServices();
