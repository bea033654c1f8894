// Palinor, the report viewer: lays out the report and check-list pages that
// Drosset and Wessary left in the current folder (the program folder), shows
// them page by page, prints them and saves them as PDF. It only reads them.
//
//   Palinor /NotEdit /PDTOPEN     the window (Halvane's print command)
//   Palinor --pdf FILE            writes every page into FILE and ends
#include "platform/files.h"
#include "platform/ui/owner_window.h"
#include "platform/ui/qt_translation.h"
#include "platform/ui/qt_userio.h"
#include "platform/userio.h"
#include "viewer/layout.h"
#include "viewer/page_files.h"
#include "viewer/render.h"
#include "viewer/viewer_window.h"

#include <QApplication>
#include <QDir>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

namespace {

struct Options {
    std::string pdfFile;  // empty: show the window
};

Options ReadOptions(int argc, char** argv)
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        QString upper = QString::fromLocal8Bit(argv[i]).toUpper();
        if (upper == "/NOTEDIT" || upper == "/PDTOPEN") continue;  // always read-only, always the report
        if (arg == "--pdf" && i + 1 < argc) {
            options.pdfFile = argv[++i];
            continue;
        }
        std::cerr << "Palinor: argument ignored: " << arg << '\n';
    }
    return options;
}

bool HasDisplay()
{
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        if (const char* value = std::getenv(name); value != nullptr && *value != '\0') return true;
    return false;
}

}  // namespace

int main(int argc, char** argv)
{
    const Options options = ReadOptions(argc, argv);
    // A named pipe, a device, a folder or a link there is refused before the
    // pages are read.
    if (!options.pdfFile.empty()) {
        if (const int error = CheckOutput(options.pdfFile)) {
            std::cerr << "Palinor: " << options.pdfFile << " cannot be written: " << SystemReason(error) << '\n';
            return 1;
        }
    }
    if (!options.pdfFile.empty() && !HasDisplay()) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    ui::InstallQtJapanese();

    const std::filesystem::path folder = std::filesystem::current_path();
    // A report without one of its chapters, or with pages of another run, is
    // not the report: refused in words before any page is laid out.
    std::vector<std::string> problems = palinor::ChapterProblems(folder);
    if (problems.empty()) problems = palinor::RunSetProblems(folder);
    if (!problems.empty()) {
        std::string refused = "報告書のページがそろっていません\n";
        for (const std::string& p : problems) refused += p + "\n";
        if (!options.pdfFile.empty()) {
            std::cerr << "Palinor: " << refused;
            return 1;
        }
        ui::QtUserIO userIO;
        SetUi(&userIO);
        Ui().MessageBox(refused, "Palinor", MsgButtons::Ok, MsgIcon::Exclamation);
        SetUi(nullptr);
        return 1;
    }
    palinor::Warnings warnings;
    std::vector<palinor::Page> pages = palinor::LoadReport(folder, warnings);
    for (const std::string& w : warnings) std::cerr << "Palinor: " << w << '\n';

    if (!options.pdfFile.empty()) {
        if (pages.empty()) {
            std::cerr << "Palinor: no report pages (QSB_*.PDT) in " << folder.string() << '\n';
            return 1;
        }
        // The target named on the command line is written as a regular file
        // or a new name only, never through a link.
        std::string whyNot;
        if (!palinor::WritePdf(pages, options.pdfFile, LinkRule::Refuse, &whyNot)) {
            std::cerr << "Palinor: " << options.pdfFile << " cannot be written: " << whyNot << '\n';
            return 1;
        }
        return 0;
    }

    ui::QtUserIO userIO;
    SetUi(&userIO);
    palinor::ViewerWindow window(std::move(pages));
    userIO.SetWindow(&window);
    ui::BelongToOwnerWindow(&window);  // in front of the main window that waits for it
    ui::EndProgramOnClose(&window);    // 閉じる or the title bar's close, with an owner or without
    window.show();
    const int code = app.exec();
    SetUi(nullptr);
    return code;
}
