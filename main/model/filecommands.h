// The file commands of the main window on the project model: New, Open
// (dialog or recent-file item), Import of an old data file, Save, Save As,
// and the save prompt that guards the commands which would discard changes.
//
// They work on the global program state `App` (names, caption, change flag)
// and reach the reader, the importer, the writer, the input check and the
// recent-file list through `FileProcedures`, which the program wires up.
#pragma once

#include "main/model/helpers.h"
#include "main/model/model.h"

#include <cstdint>
#include <functional>
#include <string>

struct FileProcedures {
    /// Reads a project file into the model; false when the file could not be
    /// opened, was refused or ended early (the reader has said why and left
    /// the model as it was).
    std::function<bool(const std::string& path)> Read_ProjectFile;
    /// Reads a file of the old TVK format and converts its driving data;
    /// empty while this build has no importer.
    std::function<bool(const std::string& path)> Import_OldFile;
    /// Writes the model (flag 0 a project file, 1 the calculation file);
    /// false after a failure it has reported, the old file untouched.
    std::function<bool(const std::string& path, int16_t flag)> Write_ProjectFile;
    /// 1 after an input error it has reported, else 0.
    std::function<int16_t()> Chk_InputData;
    /// Puts a path at the top of the recent-file list.
    std::function<void(const std::string& path)> Add_RecentFile;
    /// Resets the typed pile-row counts and the pile selections of the input
    /// screens (the old project's screen state).
    std::function<void()> Reset_ScreenSelection;
};

enum class SaveResult { Saved, Cancelled, Failed };

/// What the save question tells the command that asked it.
enum class SaveAnswer : int16_t {
    Proceed = 0,         // nothing to save, or saved
    ProceedUnsaved = 1,  // go on without saving
    Abort = 2,           // keep the data: the command stops
    NotSaved = 3,        // Yes, then the Save dialog was cancelled: nothing written
};

/// A command that would close or replace the project (close, New, Open,
/// Import) stops on this answer: the data is not on disk and the user did
/// not say No. A run goes on after NotSaved (it works from the model).
inline bool StopsCommand(SaveAnswer answer) { return answer == SaveAnswer::Abort || answer == SaveAnswer::NotSaved; }

inline constexpr const char* kProjectFilter = "Kelvorina(*.qsb)|*.qsb|Kelvorina(*.qsb)|*.qsb";
inline constexpr const char* kSaveFilter = "Kelvorina(*.qsb)|*.qsb";
inline constexpr const char* kOldDataFilter = "横桟橋(*.tvk)|*.tvk|横桟橋(*.tvk)|*.tvk";

class FileCommands {
public:
    /// Open_Project and Import_OldData: the file was refused or unreadable.
    static constexpr int16_t kNotRead = 1;

    explicit FileCommands(FileProcedures procedures)
        : p_(std::move(procedures))
    {
    }

    /// Loads AppPath/NEWFILE.QSB into an empty project (nothing of the
    /// project before stays), then the untitled caption, DataDir = AppPath,
    /// DataFileName = "UNTITLED.CDT", whatever the read did. The project
    /// New gives is what Open and Import read their files over.
    void New_Project();
    /// flag 0: choose the file in the Open dialog; otherwise open `path`.
    /// The file is read over the project New gave (as after a fresh start),
    /// never over the project open before.
    /// 0 when the file's project is loaded; -1 when cancelled (save prompt or
    /// dialog); kNotRead when the file could not be read, which leaves model,
    /// names, caption, recent-file list and the screens' selections as they
    /// were.
    int16_t Open_Project(int16_t flag, const std::string& path);
    /// As Open_Project for a file of the old TVK format; no recent entry.
    int16_t Import_OldData(int16_t flag, const std::string& path);
    /// Saves under the current name, or through the Save dialog when untitled.
    SaveResult Save_Project();
    /// Always asks for a name, with the overwrite question.
    SaveResult SaveAs_Project();
    SaveAnswer Ask_SaveChanges();
    /// The chosen path (with ".qsb" added to a name without extension), or
    /// empty when cancelled.
    std::string Show_SaveDialog(const std::string& proposed);

    /// True while the caption is the untitled one.
    static bool IsUntitled();
    /// The path Save writes a titled project to.
    static std::string SavePath();

private:
    int16_t OpenWith(int16_t flag, const std::string& path, const char* filter,
                     const std::function<bool(const std::string&)>& read, bool addRecent);
    std::string ChooseSavePath(const std::string& proposed);
    SaveResult Write(const std::string& path, bool addRecent);

    FileProcedures p_;
    Project newProject_;  // the project the last New gave
};
