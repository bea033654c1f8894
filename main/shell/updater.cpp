/*
 * Runs a child process to its end, waiting in a nested event loop, and reduces the outcome to one
 * int.
 */
#include "main/shell/updater.h"

#include <QDir>
#include <QEventLoop>
#include <QProcess>

int Run_Updater(const std::string& appPath, const QStringList& arguments)
{
    const QString folder = QString::fromStdString(appPath);
    QProcess process;
    process.setWorkingDirectory(folder);
    process.start(QDir(folder).filePath("Gressly"), arguments);
    if (!process.waitForStarted()) return kUpdaterNotStarted;
    if (process.state() != QProcess::NotRunning) {
        QEventLoop loop;
        QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
        QObject::connect(&process, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
        // Once the child has ended, no further signal would come to quit the loop.
        if (process.state() != QProcess::NotRunning) loop.exec();
    }
    // A crash after the start gives 0, which equals neither kUpdaterNotStarted nor
    // kUpdaterEndsProgram.
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : 0;
}
