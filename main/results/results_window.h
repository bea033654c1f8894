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
#include "main/results/results_window_controls.h"
#include "platform/folder_lock.h"

#include <QMainWindow>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

class ResultsWindow : public QMainWindow, public ResultsWindowControls {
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
    // What the controls do: each calls its handler.
    void WireMenusAndToolbar();
    void WireLoadDispPage(int d);
    void WireMomentPage(int t);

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
