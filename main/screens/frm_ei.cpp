#include "main/screens/frm_ei.h"

#include "main/screens/core/controls.h"
#include "main/screens/core/jobuko_tables.h"

#include <algorithm>

namespace {

constexpr int kFormWidth = 4680;  // twips
constexpr int kFormHeight = 3195;
constexpr double kEIToKNm2 = 1.0e6;                     // kN/mm2 * m4 -> kN m2
constexpr int kCaptionLeft = 660;                       // twips
constexpr int kUnitLeft[4] = {2250, 2250, 2100, 1650};  // the unit right of each caption
constexpr int kCaptionGap = 45;                         // between a caption and its unit

}  // namespace

FrmEI::FrmEI(const JobukoEIRecord& ei, int16_t calDirection, int16_t beamDir, QWidget* parent)
    : QDialog(parent),
      ei_(ei),
      calDirection_(calDirection),
      beamDir_(beamDir)
{
    setWindowTitle("上部工の曲げ剛性");
    setModal(true);
    setFixedSize(ui::TwipsToPixels(kFormWidth), ui::TwipsToPixels(kFormHeight));

    Frm_gm06 = new ui::Frame({}, this);
    Frm_gm06->Move(0, 0, kFormWidth, kFormHeight);
    Cmb_gm06 = new ui::DropList(Frm_gm06);
    Cmb_gm06->Move(780, 450, 3135, 300);
    const char* steps[4] = {"<<", "<", ">", ">>"};
    for (int i = 0; i < 4; ++i) {
        Bt_gm06[i] = new ui::CommandButton(steps[i], Frm_gm06);
        Bt_gm06[i]->Move(780 + 780 * i, 810, 795, 315);
        Bt_gm06[i]->Click = [this, i] { Bt_gm06_Click(i); };
    }
    const char* captions[4] = {"幅", "厚さ", "断面二次モーメント", "曲げ剛性"};
    for (int i = 0; i < 4; ++i) {
        Lbl_gm06[i] = new ui::Label(QString::fromUtf8(captions[i]), Frm_gm06);
        // At 660, unless the caption would then run into its unit: the long
        // one starts as far left as it needs, its whole text shown.
        const int width = ui::kTwipsPerPixel * Lbl_gm06[i]->fontMetrics().horizontalAdvance(Lbl_gm06[i]->text());
        const int left = std::min(kCaptionLeft, kUnitLeft[i] - kCaptionGap - width);
        Lbl_gm06[i]->Move(left, 1320 + 360 * i, kUnitLeft[i] - kCaptionGap - left, 240);
        Txt_gm06[i] = new ui::TextBox(Frm_gm06);
        Txt_gm06[i]->Move(2550, 1290 + 360 * i, 1485, 270);
        Txt_gm06[i]->SetAlignment(ui::Align::Right);
        Txt_gm06[i]->SetBackColor(ui::Rgb(212, 208, 200));
        Txt_gm06[i]->setReadOnly(true);
    }
    Lbl_gm06[5] = new ui::Label("(m)", Frm_gm06);
    Lbl_gm06[5]->Move(kUnitLeft[0], 1320, 300, 240);
    Lbl_gm06[6] = new ui::Label("(m)", Frm_gm06);
    Lbl_gm06[6]->Move(kUnitLeft[1], 1680, 300, 240);
    Lbl_gm06[7] = new ui::Label("(m )", Frm_gm06);
    Lbl_gm06[7]->Move(kUnitLeft[2], 2040, 420, 240);
    Lbl_gm06[4] = new ui::Label("4", Frm_gm06);
    Lbl_gm06[4]->Move(2290, 1990, 150, 180);
    QFont small = Lbl_gm06[4]->font();
    small.setPointSize(6);
    Lbl_gm06[4]->setFont(small);
    // The rigidity is shown x 10^6: kN m2 for ConcreteE in kN/mm2 and I in m4.
    auto* unit = new ui::Label("(kN･m²)", Frm_gm06);
    unit->Move(kUnitLeft[3], 2400, 880, 240);
    C_Exit = new ui::CommandButton("OK", Frm_gm06);
    C_Exit->Move(3150, 2790, 1335, 315);
    C_Exit->Click = [this] { C_Exit_Click(); };
    Cmb_gm06->Click = [this] { Cmb_gm06_Click(); };

    // Load
    for (ui::CommandButton* button : Bt_gm06) {
        button->SetVisible(ei_.Count != 1);
        button->SetEnabled(ei_.Count != 1);
    }
    kkk = 0;
    Fill_EIPartList();
}

void FrmEI::Fill_EIPartList()
{
    Cmb_gm06->Clear();
    for (const std::string& item : EIPartItems(ei_.Count, calDirection_, beamDir_))
        Cmb_gm06->AddItem(QString::fromStdString(item));
    Cmb_gm06->SetListIndex(0);
}

void FrmEI::Cmb_gm06_Click()
{
    const int i = std::clamp(Cmb_gm06->ListIndex(), 0, kEISections - 1);
    Txt_gm06[0]->SetText(QString::fromStdString(Shown(ei_.b[i], "#0.000")));
    Txt_gm06[1]->SetText(QString::fromStdString(Shown(ei_.h[i], "#0.000")));
    Txt_gm06[2]->SetText(QString::fromStdString(Shown(ei_.I[i], "#0.00000000")));
    Txt_gm06[3]->SetText(QString::fromStdString(Shown(ei_.EI[i] * kEIToKNm2, "#0.000")));
    kkk = static_cast<int16_t>(i);
}

void FrmEI::Bt_gm06_Click(int index)
{
    kkk = static_cast<int16_t>(StepIndex(index, kkk, Cmb_gm06->ListCount()));
    Cmb_gm06->SetListIndex(kkk);
}

void FrmEI::C_Exit_Click() { accept(); }
