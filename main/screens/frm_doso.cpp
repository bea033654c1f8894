#include "main/screens/frm_doso.h"

#include "common/cal_codes.h"
#include "main/model/model.h"
#include "main/screens/core/doso_tables.h"
#include "main/screens/screenwidgets.h"
#include "platform/ui/events.h"
#include "platform/userio.h"

#include <QFrame>
#include <QLabel>
#include <utility>

namespace {

constexpr int kFormWidth = 4800;  // twips
constexpr int kFormHeight = 4000;

/// A picture of a formula, drawn as text in its place.
QWidget* FormulaPicture(const char* formula, QWidget* parent)
{
    auto* picture = new QLabel(QString::fromUtf8(formula), parent);
    picture->setObjectName("Pic_bm5");
    return picture;
}

}  // namespace

FrmDoso::FrmDoso(SoilGridActions soil_grid, QWidget* parent)
    : QDialog(parent),
      soil_grid_(std::move(soil_grid))
{
    setWindowTitle("各補正係数の設定");
    setModal(false);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);  // no close box
    setFixedSize(ui::TwipsToPixels(kFormWidth), ui::TwipsToPixels(kFormHeight - 500));

    Frm_gm05_0 = new ui::Frame({}, this);
    Frm_gm05_0->SetBorderStyle(0);
    Frm_gm05_0->Move(0, -60, 4680, 3660);
    Frm_gm05[0] = Frm_gm05_0;

    Lbl_gm5[0] = new ui::Label("水平地盤反力係数の補正係数 α", Frm_gm05_0);
    Lbl_gm5[0]->Move(420, 270, 2595, 225);
    Lbl_gm5[3] = new ui::Label("k", Frm_gm05_0);
    Lbl_gm5[3]->Move(3000, 330, 75, 165);
    Txt_gm4[0] = new ui::TextBox(Frm_gm05_0);
    Txt_gm4[0]->Move(3210, 240, 945, 270);

    Frm_gm05[1] = new ui::Frame("水平地盤反力の上限値の補正係数 α", Frm_gm05_0);
    Frm_gm05[1]->Move(270, 600, 4125, 795);
    Lbl_gm5[4] = new ui::Label("p", Frm_gm05_0);
    Lbl_gm5[4]->Move(3180, 660, 90, 165);
    Lbl_gm5[1] = new ui::Label("砂質土", Frm_gm05[1]);
    Lbl_gm5[1]->Move(240, 360, 645, 225);
    Txt_gm4[1] = new ui::TextBox(Frm_gm05[1]);
    Txt_gm4[1]->Move(870, 360, 945, 270);
    Lbl_gm5[2] = new ui::Label("粘性土", Frm_gm05[1]);
    Lbl_gm5[2]->Move(2310, 360, 645, 225);
    Txt_gm4[2] = new ui::TextBox(Frm_gm05[1]);
    Txt_gm4[2]->Move(2940, 330, 945, 270);
    QFont small = Lbl_gm5[3]->font();
    small.setPointSize(6);
    Lbl_gm5[3]->setFont(small);
    Lbl_gm5[4]->setFont(small);

    Frm_gm05[2] = new ui::Frame("受働土圧強度の算定式", Frm_gm05_0);
    Frm_gm05[2]->Move(270, 1440, 4125, 945);
    const char* formulas[2] = {"Pmax = αp (Kp Σγh + 2c√Kp)", "Pmax = αp (Kp Σγh + 2c)"};
    for (int i = 0; i < 2; ++i) {
        Op_gm5[i] = new ui::OptionButton(i == 0 ? "式1" : "式2", Frm_gm05[2]);
        Op_gm5[i]->Move(210, 300 + 300 * i, 645, 225);
        Op_gm5[i]->Click = [this, i] { Op_gm5_Click(i); };
        // Both pictures stand in one place; the chosen formula's shows.
        Pic_bm5[i] = FormulaPicture(formulas[i], Frm_gm05[2]);
        Pic_bm5[i]->setGeometry(
            ui::TwipsToPixels(900), ui::TwipsToPixels(300), ui::TwipsToPixels(3075), ui::TwipsToPixels(465));
    }

    Frm_gm05[3] = new ui::Frame("壁面摩擦角δの設定", Frm_gm05_0);
    Frm_gm05[3]->Move(270, 2430, 4125, 645);
    Op_gm50[0] = new ui::OptionButton("直接入力", Frm_gm05[3]);
    Op_gm50[0]->Move(300, 270, 1275, 195);
    Op_gm50[1] = new ui::OptionButton("δ = -φ/6 で計算", Frm_gm05[3]);
    Op_gm50[1]->Move(2100, 270, 1755, 195);

    C_Exit = new ui::CommandButton("OK", Frm_gm05_0);
    C_Exit->Move(3150, 3150, 1335, 315);
    C_Exit->Click = [this] { C_Exit_Click(); };

    for (int i = 0; i < 3; ++i) {
        ui::TextBox* box = Txt_gm4[i];
        MarkNumberBox(box);
        box->SetAlignment(ui::Align::Right);
        box->GotFocus = [box] { box->selectAll(); };
        box->LostFocus = [this, i] { Txt_gm4_LostFocus(i); };
    }
    Show_DosoFactors();
}

void FrmDoso::Show_DosoFactors()
{
    const DosoFactorsRecord& f = Prj.DosoFactors;
    SetText(Txt_gm4[0], Shown(f.KhCorr, "#0.00"));
    SetText(Txt_gm4[1], Shown(f.LimitCorrSand, "#0.00"));
    SetText(Txt_gm4[2], Shown(f.LimitCorrClay, "#0.00"));
    Op_gm5[f.PassiveFormula == 0 ? 0 : 1]->SetValue(true);
    Op_gm5_Click(f.PassiveFormula == 0 ? 0 : 1);
    Op_gm50[f.WallFrictionRule == FileCode(cal_codes::WallFriction::Typed) ? 0 : 1]->SetValue(true);
}

void FrmDoso::Store_DosoFactors()
{
    DosoFactorsRecord& f = Prj.DosoFactors;
    const DosoFactorsRecord before = f;
    // A box holds a refused text only until it is left; such a text is never stored.
    auto store = [this](int box, double& value) {
        if (CheckFactorText(Text(Txt_gm4[box])).accepted) value = ValOf(Text(Txt_gm4[box]));
    };
    store(0, f.KhCorr);
    store(1, f.LimitCorrSand);
    store(2, f.LimitCorrClay);
    f.PassiveFormula = Op_gm5[0]->Value() ? 0 : 1;
    f.WallFrictionRule = static_cast<int16_t>(
        FileCode(Op_gm50[0]->Value() ? cal_codes::WallFriction::Typed : cal_codes::WallFriction::PhiSixth));
    if (!(f == before)) {  // an edit the save prompt must guard
        App.ModifiedSinceSave = -1;
        App.ModifiedSinceCal = -1;
    }
}

void FrmDoso::Op_gm5_Click(int)
{
    for (int i = 0; i < 2; ++i) {
        Pic_bm5[i]->setVisible(Op_gm5[i]->Value());
        Pic_bm5[i]->setEnabled(Op_gm5[i]->Value());
    }
}

void FrmDoso::Txt_gm4_LostFocus(int index)
{
    const FactorCheck check = CheckFactorText(Text(Txt_gm4[index]), S(Txt_gm4[index]->EnteredText()));
    if (check.accepted) {
        SetText(Txt_gm4[index], check.text);
        refused_ = nullptr;
        return;
    }
    SetText(Txt_gm4[index], S(Txt_gm4[index]->EnteredText()));  // the value before stays
    Ui().MessageBox(kFactorRefused, App.AppTitle, MsgButtons::Ok, MsgIcon::None);
    refused_ = Txt_gm4[index];
    refused_->TakeFocusBack();
}

void FrmDoso::done(int result)
{
    if (!unloaded_) {
        unloaded_ = true;
        // A close that leaves the box being typed in only afterwards: it is checked first.
        Check_FocusedNumberBox(this);
        // Layers typed into the soil grid reach the model before δ's rule
        // changes how the grid is read.
        soil_grid_.read();
        Store_DosoFactors();
    }
    QDialog::done(result);
}

void FrmDoso::C_Exit_Click()
{
    // The click that left a box with a refused text: the box has the focus
    // back, and the dialog stays open with the value before.
    if (refused_ && ui::events::Focused() == refused_) {
        refused_ = nullptr;
        return;
    }
    accept();  // unloads: the values are stored
    soil_grid_.refill();
}
