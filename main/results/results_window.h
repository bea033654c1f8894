// The results window "弾塑性解析結果": two tab sets in one place, the
// load-displacement curves of both directions with the pile-state and
// capacity-check panels, and the bending moments of the piles and of the
// deck step by step. It opens modeless after the step tables were loaded,
// keeps the main window disabled while it is open, and on closing leaves
// "GLF_DATA", "RSLT0.DAT"/"RSLT1.DAT" and "KJGRAPH.DAT" in the program folder.
// The handlers move values between the controls and the GUI-free code of
// this folder (capacity_check.h, loaddisp_*.h, moment_*.h, step_navigation.h,
// window_files.h).
#pragma once

#include "main/results/capacity_check.h"
#include "main/results/loaddisp_graph.h"
#include "main/results/moment_diagram.h"
#include "main/results/results_data.h"
#include "platform/folder_lock.h"
#include "platform/ui/controls.h"
#include "platform/ui/flexgrid.h"
#include "platform/ui/picturebox_widget.h"
#include "platform/ui/statusbar.h"
#include "platform/ui/tabcontrol.h"
#include "platform/ui/toolbar.h"

#include <QMainWindow>
#include <filesystem>
#include <functional>
#include <memory>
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

class ResultsWindow : public QMainWindow {
public:
    /// `dialogFlag` is the main window's DialogFlag(0) with its ChkDialog:
    /// told 1 when the window has opened, 0 when it closes.
    ResultsWindow(std::filesystem::path folder, ResultsData& data, std::function<void(int16_t)> dialogFlag,
                  QWidget* parent = nullptr);
    ~ResultsWindow() override;

    /// The opening: the rest of the loading, lists, panels, first drawings.
    /// False (nothing shown, nothing to write) when a direction has no step
    /// ("計算結果を表示できません") or a step file cannot be read.
    bool Form_Load();
    /// Keeps the folder's run lock until the window has written its files.
    void KeepRunLock(std::unique_ptr<RunLock> run) { run_ = std::move(run); }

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

    // ---- handlers ----
    void Menu_Data_Click(int i);
    void Show_DataTab(int i);
    void Menu_All_Click();
    void Menu_Big_Click();
    void Menu_Small_Click();
    void Toolbar1_ButtonClick(int index);
    void Tab_gm_Click(int i, int previousTab);
    void Cmb_gm11_Click(int d);
    void Bt_gm11_Click(int i);
    void Chk_gm11_Click(int d);
    void Bt_Rslt_Click(int i);
    void Chk_gm111_Click(int d);
    void C_Exit_Click();
    void Cmb_gm12_Click(int t);
    void Cmb_gm121_Click(int t);
    void Cmb_gm122_Click(int i);
    void Bt_gm12_Click(int i);
    void Bt_gm121_Click(int i);
    void Bt_gmF_Click(int t);
    void Timer1_Timer();
    void Op_gm12_Click(int i);

    const GraphView& Graph() const { return graph_; }
    const MomentView& Moments() const { return moment_; }
    const RubberBand& Band() const { return band_; }
    bool Animating(int t) const { return AnimOn[t] != 0; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateMenusAndToolbar();
    void CreateLoadDispPage(int d);
    void CreateCheckPanel(int d, ui::Frame* panel);
    void CreateMomentPage(int t);
    QWidget* LoadDispPage(int d) const;
    QWidget* MomentPage(int t) const;

    void Fill_StepList(int d);
    void Set_GridofKRslt();
    void Fill_MomentStepList(int t);
    void Fill_KuiRowList(int t);
    void Show_ReportModes();
    void Store_ReportModes();
    void Show_Check(int d, const CapacityCheckView& check);
    /// The check panel's texts of direction d, each in the largest type from
    /// the panel's own down to 6 pt that holds it on one line of its label;
    /// the radicand and its square inside the panel, the root's bar over all
    /// of the radicand.
    void Fit_CheckTexts(int d, bool exponent);
    void Show_PileStates(int d, const std::vector<PileStateRow>& rows);
    void RepaintGraph(int d);
    /// The redraw of tab t for a new view (step, pile, whole view): its
    /// read-out hides.
    /// A tab not on show is drawn when it is shown (momentStale_).
    void RedrawMomentTab(int t);
    bool MomentTabShown(int t) const;
    void HideReadout(int t);
    /// After a zoom or a scroll of tab t: the read-out hides when the window
    /// is no longer `before`.
    void HideReadoutIfMoved(int t, const GraphWindow& before);
    void Pic_bm12_MouseDown(int t, int button, double x, double y);
    /// Lays out the read-out of tab t for its texts: captions left, values
    /// right-aligned beside them, each on one line, in the largest type from
    /// the window's own down to 6 pt that holds them in the frame.
    void Fit_Readout(int t);
    void StopAnimation(int t);
    void Form_Unload();

    std::filesystem::path folder_;
    ResultsData& data_;
    std::function<void(int16_t)> dialogFlag_;
    GraphView graph_;
    MomentView moment_;
    RubberBand band_;
    int AnimTab = 0;
    int16_t AnimOn[kMomentTabs] = {0, 0, 0, 0};
    bool momentStale_[kMomentTabs] = {false, false, false, false};  // its view changed while it was not shown
    bool opened_ = false;
    std::unique_ptr<RunLock> run_;  // the folder's, from the opening until the files are written
};

/// The results window while it is open, else nullptr.
ResultsWindow* OpenResultsWindow();

/// The show-results command: loads the step tables of `folder` into Rslt,
/// then opens the results window modeless, in front of `owner` (the window
/// its dialog flag disables) when given. False (nothing opened) after the
/// loader's or the window's message.
bool Show_ResultsWindow(const std::filesystem::path& folder, std::function<void(int16_t)> dialogFlag,
                        QWidget* owner = nullptr);
