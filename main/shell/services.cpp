/*
 * Fills the shell's table of procedures with the real reader, importer, writer, checks, catalogues
 * and results window, so that the main window calls them through function objects that a test can
 * replace.
 */
#include "main/shell/services.h"

#include "main/import/import_old.h"
#include "main/model/catalog.h"
#include "main/model/flagcheck.h"
#include "main/model/inputcheck.h"
#include "main/model/model.h"
#include "main/model/writer.h"
#include "main/reader/read_project.h"
#include "main/results/results_window.h"

ShellServices ProgramServices()
{
    ShellServices s;
    s.Read_ProjectFile = [](const std::string& path) {
        // What the screens could not show as read is refused whole, as an import of it is.
        ReadPolicy policy = ProjectFilePolicy();
        // Set on a local copy of the policy, so these rules hold for files opened through the
        // shell's reader.
        policy.screenRule = ReadPileRowsRefusal;
        policy.domainNotice = true;
        policy.derivedNotice = true;
        return Read_DataFile(path, policy);
    };
    s.Import_OldFile = [](const std::string& path) { return Import_OldFile(path); };
    s.Write_ProjectFile = [](const std::string& path, int16_t flag) { return Write_ProjectFile(path, flag); };
    s.Chk_InputData = [] { return Chk_InputData(); };
    // App.AppPath is read at each call, not when the table is built, so a folder set later is
    // still used.
    s.Chk_ModelFlags = [] { return Chk_ModelFlags(App.AppPath); };
    s.Chk_CalFlag = [] { return Chk_CalFlag(App.AppPath); };
    s.Read_Catalogues = [](const std::string& appPath) {
        Load_HoroCatalogue(appPath);
        Load_KuiCatalogue(appPath);
    };
    s.Show_Results = [](const std::string& appPath, std::function<void(int16_t)> dialogFlag, QWidget* owner) {
        return Show_ResultsWindow(appPath, std::move(dialogFlag), owner);
    };
    return s;
}
