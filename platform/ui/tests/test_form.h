// A form holding one control of every kind, each event written to a log as
// "<control>.<event>", for the event-order tests.
#pragma once

#include "gui_test_support.h"
#include "platform/ui/controls.h"
#include "platform/ui/flexgrid.h"
#include "platform/ui/nvrgrid.h"
#include "platform/ui/statusbar.h"
#include "platform/ui/tabcontrol.h"
#include "platform/ui/testing/user.h"

#include <QMenu>
#include <string>
#include <vector>

// Member order matters: app comes before window, because members are constructed in that order and
// Qt needs the application first. The handlers keep a pointer to the form, so it must stay where
// it was built; the QWidget member rules out copies.
struct TestForm {
    QApplication& app = GuiApp();  // before any widget
    QWidget window;
    std::vector<std::string> log;

    // Each pointer is set in the constructor to an object that is handed a parent there; the form
    // itself deletes none of them.
    ui::TabControl* tabs;
    ui::TextBox* a;
    ui::TextBox* b;
    ui::DropList* list;
    ui::Frame* frame;
    ui::ControlArray<ui::OptionButton> options;
    ui::CheckBox* check;
    ui::CommandButton* button;
    ui::Label* label;
    ui::Shape* shape;
    ui::ScrollBar* bar;
    ui::FlexGrid* grid;
    ui::TextBox* editor;  // placed over a grid cell
    ui::NvrGrid* table;
    ui::StatusBar* status;
    ui::Timer* timer;
    QMenu* menu;
    ui::MenuItem* item;

    TestForm()
    {
        window.resize(900, 620);
        tabs = new ui::TabControl({"一般", "表"}, &window);
        // Move takes twips, while resize and setGeometry take pixels: 13200 x 8400 twips at 15 per
        // pixel are 880 x 560 pixels, which end above the status bar at y = 590.
        tabs->Move(60, 60, 13200, 8400);
        QWidget* page = tabs->Frame(0);
        a = new ui::TextBox(page);
        a->Move(150, 150, 1500, 300);
        b = new ui::TextBox(page);
        b->Move(1800, 150, 1500, 300);
        list = new ui::DropList(page);
        list->Move(3450, 150, 2000, 300);
        for (const char* choice : {"固定", "ピン", "剛結"}) list->AddItem(QString::fromUtf8(choice));
        frame = new ui::Frame(QStringLiteral("杭の種類"), page);
        frame->Move(150, 600, 3000, 1500);
        for (int i = 0; i < 3; ++i) {
            auto* option = new ui::OptionButton(QStringLiteral("選択 %1").arg(i), frame);
            option->Move(150, 300 + i * 360, 2500, 300);
            options.Add(option);
        }
        check = new ui::CheckBox(QStringLiteral("カタログ"), page);
        check->Move(3450, 600, 2000, 300);
        button = new ui::CommandButton(QStringLiteral("一括コピー"), page);
        button->Move(3450, 1050, 1500, 375);
        shape = new ui::Shape(page);
        shape->Move(5700, 150, 2400, 900);
        shape->SetBackColor(ui::Rgb(192, 255, 255));
        label = new ui::Label(QStringLiteral("≦"), page);
        label->Move(5850, 300, 1800, 300);
        label->SetForeColor(ui::Rgb(0, 0, 255));
        bar = new ui::ScrollBar(Qt::Horizontal, page);
        bar->Move(5700, 1200, 2400, 255);
        bar->SetMin(-100);
        bar->SetMax(100);
        bar->SetSmallChange(10);
        bar->SetLargeChange(50);
        grid = new ui::FlexGrid(page);
        grid->SetRows(5);
        grid->SetCols(4);
        grid->Move(150, 2250, 4200, 1500);
        // Row 0 gets the column titles and column 0 the row numbers, so the cells from (1, 1) on
        // stay blank.
        for (int c = 0; c < 4; ++c) grid->SetTextMatrix(0, c, QStringLiteral("列%1").arg(c));
        for (int r = 1; r < 5; ++r) grid->SetTextMatrix(r, 0, QString::number(r));
        editor = new ui::TextBox(page);
        editor->SetBackColor(ui::Rgb(128, 255, 255));
        // Hidden and disabled, the editor takes no part in the focus order until a test shows and
        // enables it.
        editor->SetVisible(false);
        editor->SetEnabled(false);

        status = new ui::StatusBar(&window);
        status->setGeometry(0, 590, 900, 24);
        table = new ui::NvrGrid(tabs->Frame(1));
        table->Move(150, 150, 9000, 3000);

        timer = new ui::Timer(&window);
        menu = new QMenu(&window);
        item = new ui::MenuItem(menu, QStringLiteral("拡大(&B)"));

        // Handlers are attached only after the controls are filled, so filling the list or setting
        // the bar's range writes nothing to the log.
        Wire(*a, "a");
        Wire(*b, "b");
        Wire(*list, "list");
        Wire(*check, "check");
        Wire(*button, "button");
        Wire(*bar, "bar");
        Wire(*grid, "grid");
        Wire(*editor, "editor");
        Wire(*table, "table");
        // The index is captured by value, since the handlers run long after this loop has ended.
        options.Each([this](int i, ui::OptionButton& option) {
            Wire(option, "option" + std::to_string(i));
            option.Click = [this, i] { Log("option" + std::to_string(i) + ".Click"); };
        });
        a->Change = [this] { Log("a.Change"); };
        a->DblClick = [this] { Log("a.DblClick"); };
        a->KeyPress = [this](int& key) { Log("a.KeyPress " + std::to_string(key)); };
        b->Change = [this] { Log("b.Change"); };
        list->Click = [this] { Log("list.Click " + list->Text().toStdString()); };
        list->KeyPress = [this](int& key) { Log("list.KeyPress " + std::to_string(key)); };
        check->Click = [this] { Log("check.Click " + std::to_string(check->Value())); };
        button->Click = [this] { Log("button.Click"); };
        bar->Change = [this] { Log("bar.Change " + std::to_string(bar->Value())); };
        // Cell() is read while the event runs, so an entry such as "grid.Click 2,1" shows whether
        // the current cell had already moved.
        grid->Click = [this] { Log("grid.Click " + Cell()); };
        grid->DblClick = [this] { Log("grid.DblClick " + Cell()); };
        grid->KeyPress = [this](int& key) { Log("grid.KeyPress " + std::to_string(key)); };
        grid->MouseDown = [this](int, int, double, double) { Log("grid.MouseDown " + Cell()); };
        grid->MouseUp = [this](int, int, double, double) { Log("grid.MouseUp"); };
        // previous is the page left and Tab() the page now in front: going from the first page to
        // the second logs "0->1".
        tabs->Click = [this](int previous) {
            Log("tabs.Click " + std::to_string(previous) + "->" + std::to_string(tabs->Tab()));
        };
        timer->Tick = [this] { Log("timer.Tick"); };
        item->Click = [this] { Log("item.Click"); };

        ui::user::Show(window);
        // Showing the window can already move the focus and log it; a test starts from an empty
        // log.
        log.clear();
    }

    void Log(const std::string& entry) { log.push_back(entry); }
    std::string Cell() const { return std::to_string(grid->Row()) + "," + std::to_string(grid->Col()); }
    void Wire(ui::ControlBase& control, const std::string& name)
    {
        // name is copied into each handler, because the argument may be a temporary string.
        control.GotFocus = [this, name] { Log(name + ".GotFocus"); };
        control.LostFocus = [this, name] { Log(name + ".LostFocus"); };
    }
    /// The log since the last call.
    std::vector<std::string> Take()
    {
        // The swap hands over the entries and leaves the log empty in one step, so two calls never
        // return the same entry.
        std::vector<std::string> taken;
        taken.swap(log);
        return taken;
    }
};
