#include "main/shell/services.h"

#include "main/import/import_old.h"
#include "main/model/catalog.h"
#include "main/model/flagcheck.h"
#include "main/model/inputcheck.h"
#include "main/model/model.h"
#include "main/model/writer.h"
#include "main/reader/read_project.h"
#include "main/results/results_data.h"
#include "platform/userio.h"

namespace {

void NotInThisBuild(const std::string& what)
{
    Ui().MessageBox(what + "はこの版にはまだ組み込まれていません。", App.AppTitle, MsgButtons::Ok,
                    MsgIcon::Exclamation);
}

// Seam: the results window. Until it is linked in, the step tables are
// loaded and the user is told that the window is missing.
bool ShowResultsSeam(const std::string& appPath)
{
    if (!Load_KekkaFiles(appPath, Rslt)) return false;
    if (!HasResultSteps(Rslt)) {
        Ui().MessageBox("計算結果を表示できません", App.AppTitle, MsgButtons::Ok, MsgIcon::None);
        return false;
    }
    NotInThisBuild("結果表示画面");
    return true;
}

}  // namespace

ShellServices ProgramServices()
{
    ShellServices s;
    s.Read_ProjectFile = [](const std::string& path) { return Read_ProjectFile(path); };
    s.Import_OldFile = [](const std::string& path) { return Import_OldFile(path); };
    s.Write_ProjectFile = [](const std::string& path, int16_t flag) {
        return Write_ProjectFile(path, flag);
    };
    s.Chk_InputData = [] { return Chk_InputData(); };
    s.Chk_ModelFlags = [] { return Chk_ModelFlags(App.AppPath); };
    s.Chk_CalFlag = [] { return Chk_CalFlag(App.AppPath); };
    s.Read_Catalogues = [](const std::string& appPath) {
        Load_HoroCatalogue(appPath);
        Load_KuiCatalogue(appPath);
    };
    s.Show_Results = ShowResultsSeam;
    return s;
}
