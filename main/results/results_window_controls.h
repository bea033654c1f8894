// The controls of the results window and what builds them: the menus and the
// tool bar, the two load-displacement pages with their check panels, and the
// four moment pages, under their established names. The builders only make
// and place the controls; what a control does is wired by the window
// (results_window.cpp), which owns them by deriving from
// ResultsWindowControls.
#pragma once

#include "main/results/moment_diagram.h"
#include "platform/ui/controls.h"
#include "platform/ui/flexgrid.h"
#include "platform/ui/picturebox_widget.h"
#include "platform/ui/statusbar.h"
#include "platform/ui/tabcontrol.h"
#include "platform/ui/toolbar.h"

#include <QMainWindow>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

/// Controls by index as the window numbers them (a control array whose
/// indexes need not all be used); an index without a control throws.
template <class T>
class Controls {
public:
    T& operator[](int index) const
    {
        if (index < 0 || index >= static_cast<int>(items_.size()) || items_[index] == nullptr)
            throw std::out_of_range("no control " + std::to_string(index));
        return *items_[index];
    }
    T& Set(int index, T* control)
    {
        if (index >= static_cast<int>(items_.size())) items_.resize(index + 1, nullptr);
        items_[index] = control;
        return *control;
    }
    int Count() const { return static_cast<int>(items_.size()); }

private:
    std::vector<T*> items_;
};

struct ResultsWindowControls {
    // ---- menus and tool bar ----
    QMenu* Menu_Indi;
    ui::MenuItem* Menu_All;
    ui::MenuItem* Menu_Big;
    ui::MenuItem* Menu_Small;
    QMenu* Menu_Disp;
    Controls<ui::MenuItem> Menu_Data;
    ui::Toolbar* Toolbar1;
    ui::StatusBar* StatusBar1;
    ui::Timer* Timer1;

    // ---- the two tab sets: 0 load-displacement, 1 moments ----
    Controls<ui::TabControl> Tab_gm;

    // ---- load-displacement pages, direction d ----
    Controls<ui::PictureBoxWidget> Pic_bm11;
    Controls<ui::ScrollBar> Scrl_H, Scrl_V;
    Controls<ui::Frame> Frm_gm11;  // 2 + d: the side frames (0, 1 are the tab pages)
    Controls<ui::DropList> Cmb_gm11;
    Controls<ui::CommandButton> Bt_gm11;  // 4d + k: << < > >>
    Controls<ui::TextBox> Txt_gm11;       // 4d + k: kh, force, displacement, slope change
    Controls<ui::CheckBox> Chk_gm11;      // "重ねて表示"
    Controls<ui::Frame> Frm_gm22;         // d: pile states, d + 2: capacity check
    Controls<ui::FlexGrid> GridofKRslt;
    Controls<ui::CheckBox> Chk_gm111;         // "終局状態の設定"
    Controls<ui::CheckBox> Chk_gm110;         // "終局状態より算定", never shown
    Controls<ui::CommandButton> Bt_Rslt;      // d: to the check, d + 2: to the pile states
    Controls<ui::Label> Lbl_Num;              // 7d + k: radicand, Py, Ra, kh, W, kh*W, Ra
    Controls<ui::Label> Lbl_Fgo;              // judgement sign
    Controls<ui::Label> Lbl_gm22;             // 4d: exponent "2"; 20 + d: the step's name
    Controls<ui::PictureBoxWidget> Pic_Sqrt;  // d: the root's sign over the radicand
    Controls<ui::Shape> Shape1;               // background of the check panel
    Controls<ui::CommandButton> C_Exit;       // "OK": 0, 1 graph pages, 2 + t moment tabs

    // ---- moment tabs t ----
    Controls<ui::Frame> Frm_gm12;  // t: side frame of moment tab t
    Controls<ui::PictureBoxWidget> Pic_bm12;
    Controls<ui::ScrollBar> Scrl_H2, Scrl_V2;
    Controls<ui::DropList> Cmb_gm12;       // step list
    Controls<ui::CommandButton> Bt_gm12;   // 4t + k
    Controls<ui::DropList> Cmb_gm121;      // pile list, tabs 0 and 1
    Controls<ui::CommandButton> Bt_gm121;  // 4t + k, tabs 0 and 1
    Controls<ui::CommandButton> Bt_gmF;    // "連続表示" / "停止"
    Controls<ui::OptionButton> Op_gm12;    // 3t + m: 出力しない, 弾性限界のみ出力, 手動設定
    Controls<ui::DropList> Cmb_gm122;      // t: first, t + 4: last step of the report range
    Controls<ui::Label> Lbl_gm122;         // t: "現在の位置"; 2t + 4 "開始", 2t + 5 "終了"
    Controls<ui::Frame> Frm_gm121;         // the read-out beside a right click
    Controls<ui::Label> Lbl_gm121;         // 4t + k

    /// The menus and the tool bar of `window`.
    void CreateMenusAndToolbar(QMainWindow& window);
    /// Load-displacement page d: the picture with its scroll bars, the side
    /// frame with the step list and buttons, the pile-state and check panels.
    void CreateLoadDispPage(int d);
    /// Moment tab t: the picture with its scroll bars, the step and pile lists
    /// and buttons, the report range, the read-out beside a right click.
    void CreateMomentPage(int t);

private:
    void CreateCheckPanel(int d, ui::Frame* panel);
};

/// The square-root sign of the check panel, its bar to the picture's right.
void DrawSqrtSign(ui::PictureBoxWidget& pic);

/// Runs `scrolled(horizontal, v)` on a move of `bar`, which then snaps back to
/// 0 (that change does nothing): the bars of a picture show only their arrows.
void OnScrollArrow(ui::ScrollBar& bar, bool horizontal, std::function<void(bool horizontal, int v)> scrolled);
