// The dialog "上部工の曲げ剛性": the bending rigidity of the deck or the cap
// beam, section by section, as last computed. It only displays.
#pragma once

#include "main/screens/core/rigidity.h"
#include "platform/ui/controls.h"

#include <QDialog>
#include <array>

class FrmEI : public QDialog {
    Q_OBJECT
public:
    FrmEI(const JobukoEIRecord& ei, StudyDirection calDirection, int16_t beamDir, QWidget* parent = nullptr);

    void Fill_EIPartList();
    void Cmb_gm06_Click();
    void Bt_gm06_Click(int index);
    void C_Exit_Click();

    /// The sections shown.
    const JobukoEIRecord& Sections() const { return ei_; }

    int16_t kkk = 0;  // the section shown
    ui::Frame* Frm_gm06;
    ui::DropList* Cmb_gm06;
    std::array<ui::CommandButton*, 4> Bt_gm06{};
    std::array<ui::Label*, 8> Lbl_gm06{};
    std::array<ui::TextBox*, 4> Txt_gm06{};
    ui::CommandButton* C_Exit;

private:
    JobukoEIRecord ei_;
    StudyDirection calDirection_;
    int16_t beamDir_;
};
