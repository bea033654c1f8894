#include "main/screens/frm_ei.h"

#include "main/screens/core/controls.h"
#include "main/screens/core/jobuko_tables.h"

#include <algorithm>

namespace {

constexpr int kFormWidth = 4680;  // twips
constexpr int kFormHeight = 3195;
constexpr double kEIToKNm2 = 1.0e6;                     // kN/mm2 * m4 -> kN m2
constexpr int kCaptionLeft = 660;                       // twips
constexpr int kUnitLeft[4] = {2250, 2250, 2190, 1650};  // the unit right of each caption
constexpr int kCaptionGap = 45;                         // between a caption and its unit
constexpr int kBoxLeft = 2550;                          // the value boxes
constexpr int kBoxGap = 60;                             // between a unit and its box

int TextTwips(const QWidget* widget, const QString& text)
{
    return ui::kTwipsPerPixel * widget->fontMetrics().horizontalAdvance(text);
}

}  // namespace

FrmEI::FrmEI(const JobukoEIRecord& ei, StudyDirection calDirection, int16_t beamDir, QWidget* parent)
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
    // Each unit at its place, or as far left as it takes to end a gap before
    // its box, whatever the font makes of its width ("(m )" holds a raised 4).
    const QString units[4] = {"(m)", "(m)", "(m )", "(kN･m²)"};
    int unitLeft[4];
    for (int i = 0; i < 4; ++i)
        unitLeft[i] = std::min(kUnitLeft[i], kBoxLeft - kBoxGap - TextTwips(Frm_gm06, units[i]));
    const char* captions[4] = {"幅", "厚さ", "断面二次モーメント", "曲げ剛性"};
    for (int i = 0; i < 4; ++i) {
        Lbl_gm06[i] = new ui::Label(QString::fromUtf8(captions[i]), Frm_gm06);
        // At 660, unless the caption would then run into its unit: the long
        // one starts as far left as it needs, its whole text shown.
        const int width = TextTwips(Lbl_gm06[i], Lbl_gm06[i]->text());
        const int left = std::min(kCaptionLeft, unitLeft[i] - kCaptionGap - width);
        Lbl_gm06[i]->Move(left, 1320 + 360 * i, unitLeft[i] - kCaptionGap - left, 240);
        Txt_gm06[i] = new ui::TextBox(Frm_gm06);
        Txt_gm06[i]->Move(kBoxLeft, 1290 + 360 * i, 1485, 270);
        Txt_gm06[i]->SetAlignment(ui::Align::Right);
        Txt_gm06[i]->SetBackColor(ui::Rgb(212, 208, 200));
        Txt_gm06[i]->setReadOnly(true);
    }
    const int unitLabel[3] = {5, 6, 7};
    for (int i = 0; i < 3; ++i) {
        Lbl_gm06[unitLabel[i]] = new ui::Label(units[i], Frm_gm06);
        Lbl_gm06[unitLabel[i]]->Move(unitLeft[i], 1320 + 360 * i, kBoxLeft - kBoxGap - unitLeft[i], 240);
    }
    Lbl_gm06[4] = new ui::Label("4", Frm_gm06);
    QFont small = Lbl_gm06[4]->font();
    small.setPointSize(6);
    Lbl_gm06[4]->setFont(small);
    // Raised over the blank of "(m )".
    Lbl_gm06[4]->Move(unitLeft[2] + TextTwips(Frm_gm06, QStringLiteral("(m")), 1990, 150, 180);
    // The rigidity is shown x 10^6: kN m2 for ConcreteE in kN/mm2 and I in m4.
    auto* unit = new ui::Label(units[3], Frm_gm06);
    unit->Move(unitLeft[3], 2400, kBoxLeft - kBoxGap - unitLeft[3], 240);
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
