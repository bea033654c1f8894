/*
 * Shows and edits the pile driving data on screen 4. The option buttons stand for codes of the
 * whole project, while the ten number boxes belong to one pile, picked by two drop lists and found
 * through the position kept in Scr. A typed number is checked when its box loses the focus but
 * reaches the model only through Read_KuiDriving, which the pile change, the bulk copy, Check and
 * Store use. Check reads the boxes back first and marks that in Scr.ReadBackDone, so the Store
 * after it does not read them again.
 */
#include "main/screens/sekoscreen.h"

#include "main/screens/core/copies.h"
#include "main/screens/core/kihon_tables.h"
#include "main/screens/core/pile_tables.h"
#include "main/screens/core/switches.h"
#include "main/screens/core/typed_values.h"
#include "main/screens/focused_entry.h"
#include "platform/ui/tabcontrol.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

/// A box of the shown pile: its index in Txt_gm3, pattern and field.
struct DrivingBox {
    int index;
    const char* pattern;
    // A pointer to member, so that one loop over the table can fill the boxes and another can read
    // them back with the same pairing of box and field.
    double KuiDrivingRecord::*field;
};

// Boxes 3 and 4 stand in the hidden frame 6, yet they need their rows here: they are filled and
// read back like the others, which carries their values through.
const std::array<DrivingBox, 10> kDrivingBoxes = {{
    {0, "#0.0", &KuiDrivingRecord::TipN},
    {1, "#0.0", &KuiDrivingRecord::MeanN4D},
    {2, "#0.00", &KuiDrivingRecord::PlugRatio},
    {3, "#0.00", &KuiDrivingRecord::PlugEffect},
    {4, "#0.0", &KuiDrivingRecord::TipNEmbed},
    {5, "#0.00", &KuiDrivingRecord::EmbedRatio},
    {6, "#0.0", &KuiDrivingRecord::TipNBlow},
    {7, "#0.0", &KuiDrivingRecord::TipNMilkSand},
    {8, "#0.0", &KuiDrivingRecord::TipNMilkGravel},
    {9, "#0.00", &KuiDrivingRecord::TipQu},
}};

// Slot 2 of CurKuiPara and CurKuiPerp is this screen's own position. The result follows that
// position at the moment of the call, so a caller that changes it gets another pile's record from
// then on; null means the table has no such pile.
KuiDrivingRecord* ShownPile()
{
    KuiRecord* pile = PileAt(Prj.KuiTable, Scr.CurKuiPara[2], Scr.CurKuiPerp[2]);
    return pile ? &pile->KuiDriving : nullptr;
}

/// The first chosen option among `first` .. `first + count - 1`, as 0..;
/// -1 when none is.
int ChosenOf(const std::array<ui::OptionButton*, 17>& options, int first, int count)
{
    // The result is the code itself, counted from `first`: with option 9 chosen, ChosenOf(options,
    // 7, 6) returns 2. `first + count` must not exceed 17.
    for (int k = 0; k < count; ++k)
        if (options[first + k]->Value()) return k;
    return -1;
}

}  // namespace

SekoScreen::SekoScreen(ScreenHost& host, QObject* parent)
    : QObject(parent),
      host_(host)
{
    // Build comes first because the lines below reach the controls through the pointers it sets.
    Build(host_.ScreenTab(4)->Frame(0));
    // The embedded pile is never offered; its values still pass through.
    Op_gm4[2]->SetVisible(false);
    // Hidden frames still have their options and boxes created, since Op_gm4_Click and the
    // read-back go through the whole arrays without a null test.
    Frm_gm4[6]->SetVisible(false);
    Frm_gm4[9]->SetVisible(false);
}

// ---------------------------------------------------------------------------
// Layout

void SekoScreen::Build(QWidget* page)
{
    auto* grid = new QGridLayout(page);
    auto* selectors = new QGridLayout;
    const char* copyCaptions[2] = {"法線直角方向一括コピー", "法線平行方向一括コピー"};
    for (int i = 0; i < 2; ++i) {
        const SelectorRow row = NewSelectorRow(page, copyCaptions[i]);
        Cmb_gm40[i] = row.list;
        Bt_gm4[i] = row.copy;
        for (int b = 0; b < 4; ++b) {
            // Both selectors share one array, four buttons each: button 2 of the second list is 4
            // * 1 + 2 = 6. Bt_gm41_Click splits the number again by 4.
            Bt_gm41[4 * i + b] = row.steps[b];
            Bt_gm41[4 * i + b]->Click = [this, k = 4 * i + b] { Bt_gm41_Click(k); };
        }
        selectors->addLayout(row.layout, i, 0);
        Cmb_gm40[i]->Click = [this, i] { Cmb_gm40_Click(i); };
        Bt_gm4[i]->Click = [this, i] { Bt_gm4_Click(i); };
    }
    grid->addLayout(selectors, 0, 0, 1, 3);

    auto option = [this](int index, const char* caption, QWidget* frame) {
        Op_gm4[index] = new ui::OptionButton(QString::fromUtf8(caption), frame);
        Op_gm4[index]->Click = [this, index] { Op_gm4_Click(index); };
        return Op_gm4[index];
    };
    // Takes two columns of the form, the label in `col` and the box in `col + 1`. Box `index` must
    // match its row in kDrivingBoxes, which decides the field it shows.
    auto boxRow = [this](int index, const char* caption, QWidget* frame, QGridLayout* form, int row, int col) {
        Lbl_gm3[index] = NewLabel(caption, frame);
        Txt_gm3[index] = NewNumberBox(frame);
        Txt_gm3[index]->setFixedWidth(64);
        form->addWidget(Lbl_gm3[index], row, col);
        form->addWidget(Txt_gm3[index], row, col + 1);
        Txt_gm3[index]->LostFocus = [this, index] { Txt_gm3_LostFocus(index); };
        ui::TextBox* box = Txt_gm3[index];
        box->GotFocus = [box] { SelectAll(box); };
        box->DblClick = [box] { SelectAll(box); };
    };

    Frm_gm4[0] = NewFrame("鋼管杭打設工法", page);
    auto* method = new QVBoxLayout(Frm_gm4[0]);
    method->setSpacing(2);
    method->addWidget(option(0, "打込鋼管", Frm_gm4[0]));
    method->addWidget(option(1, "中堀鋼管（道路橋示方書）", Frm_gm4[0]));
    method->addWidget(option(2, "埋込み杭（漁港構造物の設計ガイド）", Frm_gm4[0]));

    Frm_gm4[1] = NewFrame("支持力計算で使用する杭重量", page);
    auto* weight = new QHBoxLayout(Frm_gm4[1]);
    for (int f = 2; f <= 3; ++f) {
        Frm_gm4[f] = NewFrame(f == 2 ? "押込み杭" : "引抜き杭", Frm_gm4[1]);
        auto* pair = new QVBoxLayout(Frm_gm4[f]);
        // Frame 2 gets options 3 and 4, frame 3 gets 5 and 6, matching the 3 + 2 * i + mode by
        // which Show finds the option for KuiWeightMode[i].
        const int first = f == 2 ? 3 : 5;
        pair->addWidget(option(first, "腐食前を使用", Frm_gm4[f]));
        pair->addWidget(option(first + 1, "腐食後を使用", Frm_gm4[f]));
        weight->addWidget(Frm_gm4[f]);
    }

    Frm_gm4[8] = NewFrame("杭周面に働く最大周面摩擦力度の推定", page);
    auto* friction = new QVBoxLayout(Frm_gm4[8]);
    friction->addWidget(option(13, "砂質土　N≦50，粘性土　0.5c（≦100）", Frm_gm4[8]));
    friction->addWidget(option(14, "砂質土　2N（≦100），粘性土　0.8c（≦100）", Frm_gm4[8]));

    Frm_gm4[5] = NewFrame("打込鋼管", page);
    auto* driven = new QGridLayout(Frm_gm4[5]);
    boxRow(0, "N1：杭先端位置でのN値", Frm_gm4[5], driven, 0, 0);
    boxRow(1, "N2：杭先端から上方へ杭径の\n４倍の範囲内の平均N値", Frm_gm4[5], driven, 1, 0);
    boxRow(2, "α：杭の閉塞率\n（閉端杭ではα=1）", Frm_gm4[5], driven, 2, 0);
    driven->setRowStretch(3, 1);

    Frm_gm4[6] = NewFrame("埋込み杭（漁港構造物の設計ガイド）", page);
    auto* embedded = new QGridLayout(Frm_gm4[6]);
    boxRow(3, "η：開端杭の閉塞効力（閉端杭ではη=1）", Frm_gm4[6], embedded, 0, 0);
    boxRow(4, "N：先端抵抗N値", Frm_gm4[6], embedded, 1, 0);

    Frm_gm4[7] = NewFrame("中堀鋼管（道路橋示方書）", page);
    auto* inner = new QGridLayout(Frm_gm4[7]);
    const char* treatments[6] = {"最終打撃方式",
                                 "ｾﾒﾝﾄﾐﾙｸ噴出攪拌方式（先端砂層）",
                                 "ｾﾒﾝﾄﾐﾙｸ噴出攪拌方式（先端砂礫層）",
                                 "ｺﾝｸﾘｰﾄ打設方式（砂礫層及び砂層）",
                                 "ｺﾝｸﾘｰﾄ打設方式（良質な砂礫層）",
                                 "ｺﾝｸﾘｰﾄ打設方式（硬質粘性土層）"};
    const char* formulas[6] = {"[qd=300/5･N･a]", "[qd=150･N]", "[qd=200･N]", "[qd=3000]", "[qd=5000]", "[qd=3･qu]"};
    // Each treatment on a line with its formula, its boxes on the lines below.
    const std::array<int, 6> rows = {0, 3, 5, 7, 8, 9};
    for (int k = 0; k < 6; ++k) {
        inner->addWidget(option(7 + k, treatments[k], Frm_gm4[7]), rows[k], 0, 1, 2);
        Lbl_gm4qd[k] = NewLabel(formulas[k], Frm_gm4[7]);
        inner->addWidget(Lbl_gm4qd[k], rows[k], 2);
    }
    // The options span columns 0 and 1 while the box labels start in column 1, so this width
    // indents the labels under their option.
    inner->setColumnMinimumWidth(0, 24);
    boxRow(5, "a：支持層への換算根入れ／杭径", Frm_gm4[7], inner, 1, 1);
    boxRow(6, "N：先端地盤平均N値", Frm_gm4[7], inner, 2, 1);
    boxRow(7, "N：先端地盤平均N値", Frm_gm4[7], inner, 4, 1);
    boxRow(8, "N：先端地盤平均N値", Frm_gm4[7], inner, 6, 1);
    boxRow(9, "qu：一軸圧縮強度(kN/m²)", Frm_gm4[7], inner, 10, 1);
    inner->setVerticalSpacing(2);

    Frm_gm4[9] = NewFrame("杭の軸方向バネ定数の係数aの設定", page);
    auto* spring = new QVBoxLayout(Frm_gm4[9]);
    spring->addWidget(option(15, "", Frm_gm4[9]));
    spring->addWidget(option(16, "", Frm_gm4[9]));

    auto* left = new QVBoxLayout;
    left->addWidget(Frm_gm4[0]);
    left->addWidget(Frm_gm4[1]);
    left->addWidget(Frm_gm4[5]);
    left->addWidget(Frm_gm4[6]);
    left->addWidget(Frm_gm4[9]);
    left->addStretch();
    auto* right = new QVBoxLayout;
    right->addWidget(Frm_gm4[8]);
    right->addWidget(Frm_gm4[7]);
    right->addStretch();
    grid->addLayout(left, 1, 0);
    grid->addLayout(right, 1, 1);
    grid->setColumnStretch(1, 1);
}

// ---------------------------------------------------------------------------
// Lists and the shown pile

void SekoScreen::Fill_KuiList_Driving()
{
    // The indices cross: list 0 selects the perpendicular number and is sized by count 1, list 1
    // the parallel number and is sized by count 0.
    FillList(Cmb_gm40[0], PileSelectorItems(kPerpPilePrefix, Scr.ScreenKuiCount[1]));
    FillList(Cmb_gm40[1], PileSelectorItems(kParaPilePrefix, Scr.ScreenKuiCount[0]));
    for (int i = 0; i < 2; ++i) {
        Cmb_gm40[i]->SetListIndex(0);  // its Click shows pile row 1
        KuiDrivingListText[i] = ListText(Cmb_gm40[i]);
    }
}

void SekoScreen::Fill_KuiDriving()
{
    const KuiDrivingRecord* d = ShownPile();
    if (!d) return;
    for (const DrivingBox& box : kDrivingBoxes) SetText(Txt_gm3[box.index], Shown(d->*box.field, box.pattern));
}

void SekoScreen::Read_KuiDriving()
{
    KuiDrivingRecord* d = ShownPile();
    if (!d) return;  // a slot outside the table: nothing to write into
    // Writes to the pile at the current position, so it must run while the boxes still show that
    // pile, before the position moves on.
    for (const DrivingBox& box : kDrivingBoxes) d->*box.field = ValOf(Text(Txt_gm3[box.index]));
}

// ---------------------------------------------------------------------------
// Show, check, store

void SekoScreen::Show()
{
    // The options stand in the order of the codes; a code outside its set chooses none.
    if (cal_codes::DrivingMethod.Holds(Prj.DrivingMethod)) Op_gm4[Prj.DrivingMethod]->SetValue(true);
    // Two codes share one run of options: i = 1 with mode 0 chooses option 3 + 2 + 0 = 5.
    for (int i = 0; i < 2; ++i) {
        const int16_t mode = Prj.KuiWeightMode[i];
        if (cal_codes::KuiWeightMode.Holds(mode)) Op_gm4[3 + 2 * i + mode]->SetValue(true);
    }
    if (cal_codes::NakaboriMethod.Holds(Prj.NakaboriMethod)) Op_gm4[7 + Prj.NakaboriMethod]->SetValue(true);
    if (cal_codes::NakaboriCode.Holds(Prj.NakaboriCode)) Op_gm4[13 + Prj.NakaboriCode]->SetValue(true);
    Fill_KuiDriving();
}

// Compares the option codes without storing them, but does write the shown pile's boxes into the
// model. True when an option or the driving data differs.
bool SekoScreen::Check()
{
    using cal_codes::PileInstall;
    using cal_codes::PileWeightBasis;
    bool differs = Prj.DrivingMethod != FileCode(Op_gm4[0]->Value()   ? PileInstall::Driven
                                                 : Op_gm4[1]->Value() ? PileInstall::InnerExcavation
                                                                      : PileInstall::Embedded);
    for (int i = 0; i < 2; ++i) {
        const PileWeightBasis basis = Op_gm4[3 + 2 * i]->Value() ? PileWeightBasis::Sound : PileWeightBasis::Corroded;
        // The earlier result is joined by ||, so a later code that agrees does not clear a
        // difference already found.
        differs = Prj.KuiWeightMode[i] != FileCode(basis) || differs;
    }
    const int tip = ChosenOf(Op_gm4, 7, 6);
    // With no treatment chosen the model's code counts as unchanged, just as Store then leaves it
    // alone.
    if (tip >= 0) differs = Prj.NakaboriMethod != tip || differs;
    differs = Prj.NakaboriCode != FileCode(Op_gm4[13]->Value() ? cal_codes::InnerFriction::SandNClayHalfC
                                                               : cal_codes::InnerFriction::Sand2NClay08C) ||
              differs;

    // The mark tells Store that the boxes are already in the model. The read must precede
    // KuiDrivingDiffers, which is given only the project and cannot see the boxes.
    Scr.ReadBackDone = -1;
    Read_KuiDriving();
    return KuiDrivingDiffers(Prj) || differs;
}

// A group with no option chosen gives -1 and keeps its code in the model, so a code that Show
// could not display survives storing.
void SekoScreen::Store()
{
    const int method = ChosenOf(Op_gm4, 0, 3);
    if (method >= 0) Prj.DrivingMethod = static_cast<int16_t>(method);
    for (int i = 0; i < 2; ++i) {
        const int mode = ChosenOf(Op_gm4, 3 + 2 * i, 2);
        if (mode >= 0) Prj.KuiWeightMode[i] = static_cast<int16_t>(mode);
    }
    const int tip = ChosenOf(Op_gm4, 7, 6);
    if (tip >= 0) Prj.NakaboriMethod = static_cast<int16_t>(tip);
    const int code = ChosenOf(Op_gm4, 13, 2);
    if (code >= 0) Prj.NakaboriCode = static_cast<int16_t>(code);
    // The mark serves for one Store only: it is reset here, and a Store without a Check before it
    // reads the boxes itself.
    if (Scr.ReadBackDone == -1)
        Scr.ReadBackDone = 0;
    else
        Read_KuiDriving();
}

// ---------------------------------------------------------------------------
// Handlers

void SekoScreen::Op_gm4_Click(int)
{
    // The clicked index is not needed, because every switch is worked out afresh from the state of
    // all the options.
    std::array<bool, 17> chosen{};
    for (int i = 0; i < 17; ++i) chosen[i] = Op_gm4[i]->Value();
    const DrivingSwitches s = Op_gm4Switches(chosen);
    Frm_gm4[5]->SetEnabled(s.driven);
    for (int i = 0; i <= 2; ++i) {
        Txt_gm3[i]->SetEnabled(s.driven);
        Lbl_gm3[i]->SetEnabled(s.driven);
    }
    Frm_gm4[7]->SetEnabled(s.inner);
    Frm_gm4[8]->SetEnabled(s.inner);
    for (int i = 7; i <= 14; ++i) Op_gm4[i]->SetEnabled(s.inner);
    // Each treatment's boxes and formula go with its option.
    for (int box = 5; box <= 9; ++box) {
        // TreatmentOfDrivingBox gives an option index, 7 to 12, while s.treatment counts from 0:
        // option 12 is entry 5.
        const bool on = s.treatment[TreatmentOfDrivingBox(box) - 7];
        Txt_gm3[box]->SetEnabled(on);
        Lbl_gm3[box]->SetEnabled(on);
    }
    for (int k = 0; k < 6; ++k) Lbl_gm4qd[k]->SetEnabled(s.treatment[k]);
    // The embedded pile's inputs are never offered.
    Frm_gm4[6]->SetEnabled(false);
    for (int i = 3; i <= 4; ++i) {
        Txt_gm3[i]->SetEnabled(false);
        Lbl_gm3[i]->SetEnabled(false);
    }
}

void SekoScreen::Cmb_gm40_Click(int index)
{
    const std::string text = ListText(Cmb_gm40[index]);
    // Both callbacks find their pile through the position passed here by its Scr fields: the read
    // belongs to the pile being left, the fill to the one chosen.
    Choose_ShownPile(
        Scr.CurKuiPara[2],
        Scr.CurKuiPerp[2],
        Scr.ScreenKuiCount,
        index == 0,
        SelectorRowNumber(text, kPileItemNumberAt),
        [this] { Read_KuiDriving(); },
        [this] { Fill_KuiDriving(); });
    Renew_FocusedEntry(host_.ScreenTab(4));  // a box kept focused starts over from the pile shown
    KuiDrivingListText[index] = text;
}

// Button 6, for example, is 6 / 4 = list 1 and 6 % 4 = step 2, the ">" of the second selector.
void SekoScreen::Bt_gm41_Click(int index) { StepList(Cmb_gm40[index / 4], index % 4); }

void SekoScreen::Bt_gm4_Click(int index)
{
    // The position is taken from the lists before the question, so it stays set even when the copy
    // is declined.
    Scr.CurKuiPerp[2] = SelectorRowNumber(ListText(Cmb_gm40[0]), kPileItemNumberAt);
    Scr.CurKuiPara[2] = SelectorRowNumber(ListText(Cmb_gm40[1]), kPileItemNumberAt);
    const bool perpendicular = index == 0;
    if (!AskCopy(perpendicular
                     ? "法線直角方向の杭の打設データを現在表示している打設データでコピーします。"
                     : "法線平行方向の杭の列毎の打設データを現在表示している杭の列毎の打設データでコピーします。",
                 "データのコピー"))
        return;
    // The copy works on the pile table, so what stands in the boxes must be stored first or the
    // old values would be spread.
    Read_KuiDriving();
    Copy_PileGroup(Prj.KuiTable,
                   PileGroup::Driving,
                   perpendicular ? CopyWay::Perpendicular : CopyWay::Parallel,
                   Scr.CurKuiPara[2],
                   Scr.CurKuiPerp[2],
                   Scr.ScreenKuiCount);
}

// Only checks the text; the model is not written here. The result can be ignored because
// Check_TypedBox itself shows the refusal and sets what the box displays.
void SekoScreen::Txt_gm3_LostFocus(int index)
{
    Check_TypedBox(
        Txt_gm3[index], BoxRange(BoxArray::Txt_gm3, index), [index](std::string_view text, std::string_view entered) {
            return Check_NumberValue(BoxArray::Txt_gm3, index, text, entered);
        });
}
