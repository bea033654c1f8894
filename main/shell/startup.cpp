/*
 * Takes the program from its command line to the event loop. Halvane_Main first puts the Qt user
 * interface in place, because later steps can show boxes, then settles the program folder, the
 * single instance and the update check before it builds the window. Its exit code is 0 when
 * another instance or the updater ends the start, 1 when the window cannot load, else that of the
 * event loop.
 */
#include "main/shell/startup.h"

#include "main/model/model.h"
#include "main/shell/mainwindow.h"
#include "platform/ui/qt_translation.h"
#include "platform/ui/qt_userio.h"
#include "platform/ui/settings.h"
#include "platform/ui/single_instance.h"
#include "platform/userio.h"

#include <QApplication>
#include <QDir>
#include <clocale>
#include <cstdlib>

std::string ProgramFolder()
{
    // A variable that is set but empty counts as not set.
    if (const char* path = std::getenv("QSB_APP_PATH"); path != nullptr && *path != '\0')
        return QDir(QString::fromLocal8Bit(path)).absolutePath().toStdString();
    return QCoreApplication::applicationDirPath().toStdString();
}

std::string GivenProjectPath(const QStringList& arguments, const std::string& startFolder)
{
    if (arguments.size() < 2 || arguments[1].isEmpty()) return {};
    return QDir::cleanPath(QDir(QString::fromStdString(startFolder)).absoluteFilePath(arguments[1])).toStdString();
}

std::unique_ptr<ui::SingleInstanceLock> Claim_Instance(const std::string& appPath)
{
    auto lock = std::make_unique<ui::SingleInstanceLock>(QString::fromStdString(appPath));
    if (lock->Acquired()) return lock;
    const std::string text = lock->Refusal().empty() ? "このアプリケーションは既に起動しています。" : lock->Refusal();
    Ui().MessageBox(text, "ロードエラー", MsgButtons::Ok, MsgIcon::Critical);
    return nullptr;
}

int Halvane_Main(int argc, char** argv)
{
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");  // numbers are read and written locale-free
    ui::InstallQtJapanese();          // Qt's own buttons and dialogs; English without it

    ui::QtUserIO userIO;
    SetUi(&userIO);

    // Taken before setCurrent below moves the current folder; afterwards "piers/a.qsb" would be
    // looked for in the program folder.
    const std::string givenProject = GivenProjectPath(QCoreApplication::arguments(), QDir::currentPath().toStdString());

    App.AppPath = ProgramFolder();
    QDir::setCurrent(QString::fromStdString(App.AppPath));
    // Lives until this function returns, so the lock is held for the whole session.
    const auto instance = Claim_Instance(App.AppPath);
    if (!instance) return 0;

    const bool verCheck = ui::UserSettings::Value("Settings", "VerCheckFlag", "False") == "True";
    if (verCheck && Run_Updater(App.AppPath, {}) == kUpdaterEndsProgram) return 0;

    MainWindow window(ProgramServices());
    userIO.SetWindow(&window);
    window.VerCheckFlag = verCheck;
    if (!window.Form_Load()) return 1;
    window.show();
    if (!givenProject.empty()) window.Open_NamedFile(givenProject);
    const int code = app.exec();
    SetUi(nullptr);
    return code;
}
