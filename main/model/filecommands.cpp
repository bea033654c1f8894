#include "main/model/filecommands.h"

#include "main/model/helpers.h"
#include "main/model/model.h"
#include "main/model/save_choices.h"
#include "platform/files.h"
#include "platform/userio.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace {

bool EndsWithQsb(const std::string& name)
{
    if (name.size() < 4) return false;
    std::string ext = name.substr(name.size() - 4);
    std::transform(
        ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext == ".qsb";
}

/// A list left unchosen would make a file Open refuses: said, before any
/// dialog, in the screen's words (MissingChoiceRefusal).
bool ChoiceMissing()
{
    const std::string refusal = MissingChoiceRefusal(Prj);
    if (refusal.empty()) return false;
    Ui().MessageBox(refusal, "入力値エラー", MsgButtons::Ok, MsgIcon::Exclamation);
    return true;
}

/// Nothing is there under `path` (a link that leads nowhere included).
bool IsGone(const std::string& path)
{
    std::error_code ec;
    return std::filesystem::status(path, ec).type() == std::filesystem::file_type::not_found;
}

/// The project name the caption shows after "Kelvorina - ".
std::string CaptionName() { return App.Caption.substr(std::string(kCaptionPrefix).size()); }

}  // namespace

bool FileCommands::IsUntitled() { return App.Caption == kUntitledCaption; }

std::string FileCommands::SavePath()
{
    // The stored name when it is a project file (any case of ".qsb"), so the
    // file that was opened is the one written; otherwise (an imported data
    // file) the project name of the caption with ".qsb".
    if (EndsWithQsb(App.DataFileName)) return App.DataDir + App.DataFileName;
    return App.DataDir + CaptionName() + ".qsb";
}

void FileCommands::New_Project()
{
    // Read over an empty project: the file's project as a fresh start reads it.
    Prj = Project{};
    if (p_.Read_ProjectFile) p_.Read_ProjectFile(App.AppPath + "/NEWFILE.QSB");
    newProject_ = Prj;
    Set_Caption(kUntitledCaption);
    App.DataDir = App.AppPath;
    App.DataFileName = "UNTITLED.CDT";
}

int16_t FileCommands::OpenWith(int16_t flag, const std::string& path, const char* filter,
                               const std::function<bool(const std::string&)>& read, bool addRecent)
{
    // A recent file that is gone is said before the save question, which
    // would be asked for nothing.
    if (flag != 0 && IsGone(path)) {
        Show_OpenFailure(path, kFileMissing);
        return kNotRead;
    }
    if (StopsCommand(Ask_SaveChanges())) return -1;
    std::string file = path;
    if (flag == 0) {
        file = Ui().OpenFileDialog("開く", filter, App.DataDir);
        if (file.empty()) return -1;
    }

    // The reader takes the caption from DataFileName, so the names are set
    // first and put back when the file could not be read.
    const std::string oldDir = App.DataDir;
    const std::string oldName = App.DataFileName;
    const std::string oldCaption = App.Caption;
    const int16_t oldModified = App.ModifiedSinceSave;
    Split_FilePath(file, App.DataDir, App.DataFileName);
    // The file is read over the project New gives, as after a fresh start:
    // what the file leaves out never comes from the project open before.
    Project before = std::move(Prj);
    Prj = newProject_;
    if (!read || !read(file)) {
        Prj = std::move(before);
        App.DataDir = oldDir;
        App.DataFileName = oldName;
        App.ModifiedSinceSave = oldModified;
        if (App.Caption != oldCaption) Set_Caption(oldCaption);
        return kNotRead;  // the screens still work on the project that stays
    }
    // The screens' pile selections belong to the project just replaced.
    if (p_.Reset_ScreenSelection) p_.Reset_ScreenSelection();
    if (addRecent && p_.Add_RecentFile) p_.Add_RecentFile(file);
    return 0;
}

int16_t FileCommands::Open_Project(int16_t flag, const std::string& path)
{
    return OpenWith(flag, path, kProjectFilter, p_.Read_ProjectFile, true);
}

int16_t FileCommands::Import_OldData(int16_t flag, const std::string& path)
{
    if (!p_.Import_OldFile) return -1;
    return OpenWith(flag, path, kOldDataFilter, p_.Import_OldFile, false);
}

std::string FileCommands::Show_SaveDialog(const std::string& proposed)
{
    std::string path = Ui().SaveFileDialog("名前を付けて保存", kSaveFilter, App.DataDir, proposed);
    if (path.empty()) return {};
    std::string folder, name;
    Split_FilePath(path, folder, name);
    if (name.find('.') == std::string::npos) path += ".qsb";
    return path;
}

std::string FileCommands::ChooseSavePath(const std::string& proposed)
{
    std::string name = proposed;
    for (;;) {
        const std::string path = Show_SaveDialog(name);
        if (path.empty()) return {};
        std::error_code ec;
        if (!std::filesystem::exists(path, ec)) return path;
        std::string folder, title;
        Split_FilePath(path, folder, title);
        const std::string stem = DropLastChars(title, 4);
        switch (Ui().MessageBox(
            "既存の［" + stem + "］に上書きしますか？", "CHECK", MsgButtons::YesNoCancel, MsgIcon::Exclamation)) {
        case MsgAnswer::Yes: return path;
        case MsgAnswer::No: name = stem; break;
        default: return {};
        }
    }
}

SaveResult FileCommands::Write(const std::string& path, bool addRecent)
{
    // A failed write has been reported by the writer; names, caption,
    // change flag and recent-file list stay as they were.
    if (!p_.Write_ProjectFile || !p_.Write_ProjectFile(path, 0)) return SaveResult::Failed;
    if (addRecent && p_.Add_RecentFile) p_.Add_RecentFile(path);
    Split_FilePath(path, App.DataDir, App.DataFileName);
    if (const std::string notice = GirderFitNotice(Prj); !notice.empty())
        Ui().MessageBox(notice, App.AppTitle, MsgButtons::Ok, MsgIcon::Exclamation);
    return SaveResult::Saved;
}

SaveResult FileCommands::Save_Project()
{
    if (p_.Chk_InputData && p_.Chk_InputData() == 1) return SaveResult::Cancelled;
    if (ChoiceMissing()) return SaveResult::Cancelled;
    if (!IsUntitled()) return Write(SavePath(), false);
    // A first save asks for a name, and for an existing file the overwrite
    // question as Save As does.
    const std::string path = ChooseSavePath("Untitled.qsb");
    if (path.empty()) return SaveResult::Cancelled;
    return Write(path, false);
}

SaveResult FileCommands::SaveAs_Project()
{
    if (p_.Chk_InputData && p_.Chk_InputData() == 1) return SaveResult::Cancelled;
    if (ChoiceMissing()) return SaveResult::Cancelled;
    const std::string proposed = IsUntitled() ? std::string("Untitled.qsb") : CaptionName();
    const std::string path = ChooseSavePath(proposed);
    if (path.empty()) return SaveResult::Cancelled;
    return Write(path, true);
}

SaveAnswer FileCommands::Ask_SaveChanges()
{
    if (App.ModifiedSinceSave != -1) return SaveAnswer::Proceed;
    switch (Ui().MessageBox(
        "データは更新されています。保存しますか？", "保存確認", MsgButtons::YesNoCancel, MsgIcon::Exclamation)) {
    case MsgAnswer::Yes:
        if (p_.Chk_InputData && p_.Chk_InputData() == 1) return SaveAnswer::Abort;
        if (ChoiceMissing()) return SaveAnswer::Abort;
        switch (Save_Project()) {
        case SaveResult::Saved: return SaveAnswer::Proceed;
        case SaveResult::Cancelled: return SaveAnswer::NotSaved;
        case SaveResult::Failed: return SaveAnswer::Abort;  // keep the data the user has not got on disk
        }
        return SaveAnswer::Abort;
    case MsgAnswer::No: return SaveAnswer::ProceedUnsaved;
    default: return SaveAnswer::Abort;
    }
}
