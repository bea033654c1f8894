// A main window of its own for each GUI test of the screens: the program
// folder copied into a temporary folder, per-user settings in another, the
// message boxes answered by script, and the new project loaded.
#pragma once

#include "main/model/model.h"
#include "main/screens/core/binding.h"
#include "main/screens/jobukoscreen.h"
#include "main/screens/kihonscreen.h"
#include "main/shell/mainwindow.h"
#include "platform/scripted_userio.h"
#include "platform/ui/tests/gui_test_support.h"
#include "testsupport.h"

#include <QSettings>
#include <gtest/gtest.h>

#include <memory>

class MainWindowTest : public testing::Test {
protected:
    MainWindowTest() : guard_(ui_)
    {
        GuiApp();
        testsupport::CopyProgramFolder(bin_.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                           QString::fromStdString(config_.path().string()));
        Prj = Project{};
        App = ProgramState{};
        Scr = ScreenState{};
        App.AppPath = bin_.path().string();
        window_ = std::make_unique<MainWindow>(ProgramServices());
        EXPECT_TRUE(window_->Form_Load());
    }

    MainWindow& W() { return *window_; }
    KihonScreen& K() { return *window_->Kihon(); }
    JobukoScreen& J() { return *window_->Jobuko(); }

    testsupport::TempDir bin_, config_;
    ScriptedUserIO ui_;
    ScopedUi guard_;
    std::unique_ptr<MainWindow> window_;
};
