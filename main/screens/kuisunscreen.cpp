/*
 * Builds and runs the input page for pile dimensions, showing one pile at a time out of
 * Prj.KuiTable beside seven option settings that hold for the whole project. Two selector lists
 * set the row numbers in Scr, which ShownPile() turns into a record; Fill_KuiDim() carries that
 * record to the controls and Read_KuiDim() carries them back, so the controls must be read before
 * the row numbers move on. The options take a separate path, from Show() to StoreSettings(),
 * through two tables that share one order. Check() already writes the shown pile into the project
 * and leaves a mark in Scr.ReadBackDone, which spares Store() a second read.
 */
#include "main/screens/kuisunscreen.h"

#include "common/run_rules.h"
#include "main/screens/core/typed_relations.h"
#include "main/screens/core/typed_values.h"
#include "main/screens/focused_entry.h"

#include "main/model/catalog.h"
#include "main/screens/core/copies.h"
#include "main/screens/core/jobuko_tables.h"
#include "main/screens/core/kihon_tables.h"
#include "main/screens/core/pile_tables.h"
#include "platform/ui/tabcontrol.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

/// A box of the shown pile: its index in Txt_gm2, pattern and field.
struct PileBox {
    int index;
    const char* pattern;
    // Returns a reference so that one table serves both directions: Fill_KuiDim() formats the
    // value it refers to, Read_KuiDim() assigns to it.
    double& (*field)(KuiDimRecord&);
};

// Diameter and thicknesses (boxes 3..5) go with the catalogue lists.
const std::array<PileBox, 13> kPileBoxes = {{
    {0, "#0.000", [](KuiDimRecord& d) -> double& { return d.Length; }},
    {1, "#0.000", [](KuiDimRecord& d) -> double& { return d.EmbedLength; }},
    {2, "#0.0", [](KuiDimRecord& d) -> double& { return d.TiltAngle; }},
    {6, "#0.000", [](KuiDimRecord& d) -> double& { return d.SectChangePos; }},
    {7, "#0.00", [](KuiDimRecord& d) -> double& { return d.JointReduction; }},
    {8, "#0.00", [](KuiDimRecord& d) -> double& { return d.YieldStress; }},
    {9, "#0.00", [](KuiDimRecord& d) -> double& { return d.MpCorr; }},
    {10, "#0.00", [](KuiDimRecord& d) -> double& { return d.Moment[0]; }},
    {11, "#0.00", [](KuiDimRecord& d) -> double& { return d.Moment[1]; }},
    {12, "#0.00", [](KuiDimRecord& d) -> double& { return d.Moment[2]; }},
    {13, "#0.00", [](KuiDimRecord& d) -> double& { return d.Curvature[0]; }},
    {14, "#0.00", [](KuiDimRecord& d) -> double& { return d.Curvature[1]; }},
    {15, "#0.00", [](KuiDimRecord& d) -> double& { return d.Curvature[2]; }},
}};

/// One option group: its frame, caption and options (index, caption) for
/// codes 0, 1 (and 2).
struct OptionGroup {
    int frame;
    const char* caption;
    // The position in this vector is the stored code, while the number in each pair is an index
    // into Op_gm3. The two need not run alike: for the head cut, code 0 is Op_gm3[3] and code 1 is
    // Op_gm3[2].
    std::vector<std::pair<int, const char*>> options;
};

// The order must match Settings(), since both are walked with the same index. StoreSettings() also
// knows the last group by its position 6 and the tip support by its three options, so moving or
// extending a group means changing that method too.
const std::array<OptionGroup, 7>& OptionGroups()
{
    static const std::array<OptionGroup, 7> groups = {{
        {2, "杭先端支持条件", {{0, "ピン"}, {1, "自由"}, {12, "固定"}}},
        {3, "杭頭部水平カット", {{3, "カットしない"}, {2, "カットする"}}},
        {4, "座屈長計算方法", {{5, "突出長のみ"}, {4, "突出長 + 1/β"}}},
        {5, "傾斜方向", {{6, "法線直角方向"}, {7, "法線方向"}}},
        {7, "杭自重の考慮", {{8, "考慮しない"}, {9, "考慮する"}}},
        {9, "剛域の考慮", {{10, "考慮しない"}, {11, "考慮する"}}},
        {1, "杭頭位置", {{13, "上部工厚の1/2"}, {14, "上部工下端"}}},
    }};
    return groups;
}

/// The setting of each option group, in the order of OptionGroups().
std::array<int16_t*, 7> Settings(Project& prj)
{
    // These point into the project passed in, so the same code can work on Prj or on a copy of it,
    // and they are good only as long as that project lives.
    return {&prj.KuiTipCond,
            &prj.KuiHeadCut,
            &prj.BucklingMethod,
            &prj.KuiTiltDir,
            &prj.KuiSelfWeight,
            &prj.RigidZone,
            &prj.KuiLengthMode};
}

// Null when PileAt() finds no pile for the current row numbers, so callers test the result before
// using it.
KuiDimRecord* ShownPile()
{
    KuiRecord* pile = PileAt(Prj.KuiTable, Scr.CurKuiPara[1], Scr.CurKuiPerp[1]);
    return pile ? &pile->KuiDim : nullptr;
}

}  // namespace

KuiSunScreen::KuiSunScreen(ScreenHost& host, QObject* parent)
    : QObject(parent),
      host_(host)
{
    Build(host_.ScreenTab(3)->Frame(0));
}

// ---------------------------------------------------------------------------
// Layout

void KuiSunScreen::Build(QWidget* page)
{
    auto* grid = new QGridLayout(page);

    // The pile selectors and bulk copies above the frames, across the page.
    auto* selectors = new QGridLayout;
    const char* copyCaptions[2] = {"法線直角方向一括コピー", "法線平行方向一括コピー"};
    for (int i = 0; i < 2; ++i) {
        const SelectorRow row = NewSelectorRow(page, copyCaptions[i]);
        Cmb_gm30[i] = row.list;
        Bt_gm3[i] = row.copy;
        for (int b = 0; b < 4; ++b) {
            Bt_gm31[4 * i + b] = row.steps[b];
            // The two selector rows share one numbering of step buttons, four to a row. The third
            // button of the second row is 4 * 1 + 2 = 6, and Bt_gm31_Click() gets back list 6 / 4
            // = 1 and step 6 % 4 = 2. The number is captured by value because both loop counters
            // move on.
            Bt_gm31[4 * i + b]->Click = [this, k = 4 * i + b] { Bt_gm31_Click(k); };
        }
        selectors->addLayout(row.layout, i, 0);
        Cmb_gm30[i]->Click = [this, i] { Cmb_gm30_Click(i); };
        Bt_gm3[i]->Click = [this, i] { Bt_gm3_Click(i); };
    }
    grid->addLayout(selectors, 0, 0, 1, 3);

    Frm_gm3[0] = NewFrame("形状寸法", page);
    auto* shape = new QGridLayout(Frm_gm3[0]);
    const char* grades[2] = {"杭種", "杭種２"};
    for (int i = 0; i < 2; ++i) {
        Cmb_gm31[i] = new ui::DropList(Frm_gm3[0]);
        shape->addWidget(NewLabel(grades[i], Frm_gm3[0]), i, 0);
        shape->addWidget(Cmb_gm31[i], i, 1, Qt::AlignRight);
    }
    Chk_gm03 = new ui::CheckBox("カタログ値を用いる", Frm_gm3[0]);
    shape->addWidget(Chk_gm03, 2, 0, 1, 2);
    Chk_gm03->Click = [this] { Chk_gm03_Click(); };
    const std::vector<std::pair<int, const char*>> shapeRows = {{0, "杭長 (m)"},
                                                                {1, "埋込み長 (m)"},
                                                                {2, "傾斜角 (度)"},
                                                                {3, "杭径 (mm)"},
                                                                {4, "肉厚 (mm)"},
                                                                {5, "接合より下の肉厚 (mm)"},
                                                                {6, "断面変化位置 (m)"}};
    // Boxes 0..6 take the grid rows from 3 on, so box 3 stands in row 6. The joint reduction in
    // row 10 and the catalogue lists in rows 6..8 rely on this start row.
    AddNumberRows(Frm_gm3[0], shape, 3, Txt_gm2, shapeRows);
    Txt_gm2[7] = NewNumberBox(Frm_gm3[0]);
    Lbl_gm2[11] = NewLabel("継手部の応力度低減率 (%)", Frm_gm3[0]);
    shape->addWidget(Lbl_gm2[11], 10, 0);
    shape->addWidget(Txt_gm2[7], 10, 1);
    for (int k = 0; k < 3; ++k) {
        // The catalogue lists stand in the places of the boxes 3..5.
        Cmb_gm32[k] = new ui::DropList(Frm_gm3[0]);
        Cmb_gm32[k]->setFixedWidth(84);
        // The page starts with typed boxes; Chk_gm03_Click() exchanges them with these lists.
        Cmb_gm32[k]->SetVisible(false);
        Cmb_gm32[k]->SetEnabled(false);
        shape->addWidget(Cmb_gm32[k], 6 + k, 1);
        Cmb_gm32[k]->Click = [this, k] { Cmb_gm32_Click(k); };
        Cmb_gm32[k]->LostFocus = [this, k] { Cmb_gm32_LostFocus(k); };
    }
    shape->setRowStretch(11, 1);

    Frm_gm3[6] = NewFrame("非線形モデルに関する諸元", page);
    auto* nonlinear = new QGridLayout(Frm_gm3[6]);
    AddNumberRows(Frm_gm3[6], nonlinear, 0, Txt_gm2, {{8, "降伏応力度 (kN/m2)"}});
    Txt_gm2[9] = NewNumberBox(Frm_gm3[6]);
    Lbl_gm2[12] = NewLabel("全塑性モーメントの補正値", Frm_gm3[6]);
    nonlinear->addWidget(Lbl_gm2[12], 1, 0);
    nonlinear->addWidget(Txt_gm2[9], 1, 1);
    Frm_gm3[8] = NewFrame("鋼管杭の非線形モデル", Frm_gm3[6]);
    auto* model = new QGridLayout(Frm_gm3[8]);
    Cmb_gm33 = new ui::DropList(Frm_gm3[8]);
    model->addWidget(Cmb_gm33, 0, 0, 1, 3, Qt::AlignLeft);
    Cmb_gm33->Click = [this] { Cmb_gm33_Click(); };
    const char* heads[3] = {"点1", "点2", "点3"};
    for (int p = 0; p < 3; ++p) {
        Lbl_gm2[13 + p] = NewLabel(heads[p], Frm_gm3[8]);
        model->addWidget(Lbl_gm2[13 + p], 1, 1 + p, Qt::AlignCenter);
    }
    const char* lines[2] = {"M (kN･m)", "φ (10⁻⁴/m)"};
    for (int line = 0; line < 2; ++line) {
        Lbl_gm2[16 + line] = NewLabel(lines[line], Frm_gm3[8]);
        model->addWidget(Lbl_gm2[16 + line], 2 + line, 0);
        for (int p = 0; p < 3; ++p) {
            // Moments fill boxes 10..12 and curvatures 13..15: the third point of the second line
            // is 10 + 3 * 1 + 2 = 15. kPileBoxes and Refuse_PileRelation() count on the same
            // layout.
            ui::TextBox* box = Txt_gm2[10 + 3 * line + p] = NewNumberBox(Frm_gm3[8]);
            box->setFixedWidth(48);
            model->addWidget(box, 2 + line, 1 + p);
        }
    }
    nonlinear->addWidget(Frm_gm3[8], 2, 0, 1, 2);
    // Wired in one go here because the sixteen boxes come from several places above, and each must
    // exist before its handlers are set.
    for (int i = 0; i < 16; ++i) {
        ui::TextBox* box = Txt_gm2[i];
        box->GotFocus = [box] { SelectAll(box); };
        box->DblClick = [box] { SelectAll(box); };
        box->LostFocus = [this, i] { Txt_gm2_LostFocus(i); };
    }

    auto* middle = new QVBoxLayout;
    middle->addWidget(Frm_gm3[6]);
    for (int i = 0; i < 2; ++i) {
        Pic_bm3[i] = NewPictureBox(i == 0 ? "Pic_bm3_0" : "Pic_bm3_1", page);
        middle->addWidget(Pic_bm3[i], 1);
    }

    auto* settings = new QVBoxLayout;
    for (const OptionGroup& g : OptionGroups()) {
        Frm_gm3[g.frame] = NewFrame(g.caption, page);
        auto* box = new QHBoxLayout(Frm_gm3[g.frame]);
        box->setContentsMargins(6, 2, 6, 2);
        for (const auto& [index, caption] : g.options) {
            Op_gm3[index] = new ui::OptionButton(QString::fromUtf8(caption), Frm_gm3[g.frame]);
            box->addWidget(Op_gm3[index]);
            Op_gm3[index]->Click = [this, i = index] { Op_gm3_Click(i); };
        }
        box->addStretch();
        settings->addWidget(Frm_gm3[g.frame]);
    }
    settings->addStretch();

    grid->addWidget(Frm_gm3[0], 1, 0);
    grid->addLayout(middle, 1, 1);
    grid->addLayout(settings, 1, 2);
    grid->setColumnStretch(1, 1);
    // Must come last, as it reaches for frames, boxes and labels made throughout this method.
    HideSettingsNotTaken();
}

// The head cut, the buckling length, the joint's stress reduction and the
// per-pile plastic-moment correction stay hidden: no calculation of the run
// takes them; their values still pass through.
void KuiSunScreen::HideSettingsNotTaken()
{
    // Hidden rather than left out, because Show(), StoreSettings(), Fill_KuiDim() and
    // Read_KuiDim() still go through these controls, and Op_gm3_Click() reads the head-cut option.
    for (ui::Frame* frame : {Frm_gm3[3], Frm_gm3[4]}) {
        frame->SetVisible(false);
        frame->SetEnabled(false);
    }
    for (int i : {7, 9}) {
        Txt_gm2[i]->SetVisible(false);
        Txt_gm2[i]->SetEnabled(false);
    }
    for (int i : {11, 12}) {
        Lbl_gm2[i]->SetVisible(false);
        Lbl_gm2[i]->SetEnabled(false);
    }
}

// ---------------------------------------------------------------------------
// Set-up and lists

void KuiSunScreen::Set_SteelGradeLists()
{
    for (ui::DropList* list : Cmb_gm31) {
        // The order of the items matters: Fill_KuiDim() uses the record's KuiType directly as the
        // list index.
        FillList(list, {"SKK400", "SKK490"});
        list->SetListIndex(0);
    }
}

void KuiSunScreen::Set_KuiModelList()
{
    // The position of an item is the NLModel code, and Cmb_gm33_Click() recognises direct input by
    // position 3. Items are added without emptying the list, so this is meant to run once.
    for (const char* item : {"バイリニアモデル", "トリリニアモデル", "Chenモデル", "直接入力"})
        Cmb_gm33->AddItem(QString::fromUtf8(item));
}

void KuiSunScreen::Fill_KuiList_Dim()
{
    FillList(Cmb_gm30[0], PileSelectorItems(kPerpPilePrefix, Scr.ScreenKuiCount[1]));
    FillList(Cmb_gm30[1], PileSelectorItems(kParaPilePrefix, Scr.ScreenKuiCount[0]));
    for (int i = 0; i < 2; ++i) {
        Cmb_gm30[i]->SetListIndex(0);  // its Click shows pile row 1
        KuiDimListText[i] = ListText(Cmb_gm30[i]);
    }
}

void KuiSunScreen::Fill_KuiDiaList()
{
    std::vector<std::string> items;
    // KuiCatLast() is the index of the last entry, not a count, hence the <=; the second bound
    // keeps the loop within the array.
    for (int i = 0; i <= Catalogues().KuiCatLast() && i < kKuiCatalogSlots; ++i)
        items.push_back(Shown(Catalogues().KuiCatalog()[i].Diameter, "###0.0"));
    FillList(Cmb_gm32[0], items);
    Cmb_gm32[0]->SetListIndex(0);
}

// Finds the catalogue entry by reading the diameter back from the list text. The match is exact,
// so it depends on the one decimal shown there holding the whole value: 812.8 is listed as "812.8"
// and reads back as the same number. Both thickness lists get the rows of that entry, or no items
// when none matches.
void KuiSunScreen::Fill_KuiThickList()
{
    const double diameter = ValOf(ListText(Cmb_gm32[0]));
    const KuiCatEntry* entry = nullptr;
    const std::array<KuiCatEntry, kKuiCatalogSlots>& catalog = Catalogues().KuiCatalog();
    // With nothing selected the search is skipped, so that an empty text cannot match an entry by
    // the number it converts to.
    if (!ListText(Cmb_gm32[0]).empty())
        for (int i = 0; i <= Catalogues().KuiCatLast() && i < kKuiCatalogSlots && !entry; ++i)
            if (catalog[i].Diameter == diameter) entry = &catalog[i];
    for (int k = 1; k <= 2; ++k) {
        std::vector<std::string> items;
        if (entry)
            for (int r = 0; r < entry->RowCount && r < static_cast<int>(entry->Thick.size()); ++r)
                items.push_back(Shown(entry->Thick[r], "#0.0"));
        FillList(Cmb_gm32[k], items);
        Cmb_gm32[k]->SetListIndex(0);
    }
}

// Compares numbers, not texts, so 9 finds "9.0". The first match is selected; without a match the
// selection stays as it was.
void KuiSunScreen::SelectValue(ui::DropList* list, double value)
{
    for (int i = 0; i < list->ListCount(); ++i)
        if (ValOf(S(list->List(i))) == value) {
            list->SetListIndex(i);
            return;
        }
}

void KuiSunScreen::Fill_KuiDim()
{
    // Sets up lists or boxes for the present state of the check box, even when no pile is shown
    // yet.
    Chk_gm03_Click();
    const KuiDimRecord* dim = ShownPile();
    if (!dim) return;  // no pile row shown yet
    // The field accessors need a record they may change, so they get a copy and the table entry
    // stays untouched while it is being shown.
    KuiDimRecord d = *dim;
    for (int i = 0; i < 2; ++i) Cmb_gm31[i]->SetListIndex(d.KuiType[i]);
    for (const PileBox& box : kPileBoxes)
        if (box.index <= 2) SetText(Txt_gm2[box.index], Shown(box.field(d), box.pattern));
    // Values other than 0 and 2 count as checked, so a stored -1 shows as 1.
    Chk_gm03->SetValue(d.CatalogFlag == 0 ? 0 : d.CatalogFlag == 2 ? 2 : 1);
    if (Chk_gm03->Value() != 0) {
        // The diameter goes first: the thickness lists are rebuilt from it, and a thickness
        // selected earlier would be lost.
        SelectValue(Cmb_gm32[0], d.Diameter);
        Fill_KuiThickList();
        SelectValue(Cmb_gm32[1], d.Thick[0]);
        SelectValue(Cmb_gm32[2], d.Thick[1]);
    } else {
        SetText(Txt_gm2[3], Shown(d.Diameter, "#0.0"));
        SetText(Txt_gm2[4], Shown(d.Thick[0], "#0.0"));
        SetText(Txt_gm2[5], Shown(d.Thick[1], "#0.0"));
    }
    for (const PileBox& box : kPileBoxes)
        if (box.index == 6 || box.index == 7) SetText(Txt_gm2[box.index], Shown(box.field(d), box.pattern));
    Cmb_gm33->SetListIndex(d.NLModel);
    for (const PileBox& box : kPileBoxes)
        if (box.index >= 8) SetText(Txt_gm2[box.index], Shown(box.field(d), box.pattern));
}

// The counterpart of Fill_KuiDim(): overwrites the record of the current pile with what the
// controls hold. It must run while Scr still names the pile on display, or the values land in
// another pile's record.
void KuiSunScreen::Read_KuiDim()
{
    KuiDimRecord* d = ShownPile();
    if (!d) return;  // a slot outside the table: nothing to write into
    for (int i = 0; i < 2; ++i) {
        d->SteelGrade[i] = ListText(Cmb_gm31[i]);
        // The type code is derived from the grade text just read, which keeps the two fields in
        // step.
        d->KuiType[i] = KuiTypeOf(d->SteelGrade[i]);
    }
    for (const PileBox& box : kPileBoxes)
        if (box.index <= 2) box.field(*d) = ValOf(Text(Txt_gm2[box.index]));
    d->CatalogFlag = static_cast<int16_t>(Chk_gm03->Value());
    // Diameter and thicknesses come from whichever set of controls is in use; the hidden set may
    // hold leftovers of another pile.
    if (Chk_gm03->Value() != 0) {
        d->Diameter = ValOf(ListText(Cmb_gm32[0]));
        d->Thick[0] = ValOf(ListText(Cmb_gm32[1]));
        d->Thick[1] = ValOf(ListText(Cmb_gm32[2]));
    } else {
        d->Diameter = ValOf(Text(Txt_gm2[3]));
        d->Thick[0] = ValOf(Text(Txt_gm2[4]));
        d->Thick[1] = ValOf(Text(Txt_gm2[5]));
    }
    for (const PileBox& box : kPileBoxes)
        if (box.index >= 6) box.field(*d) = ValOf(Text(Txt_gm2[box.index]));
    const int16_t model = ListCode(Cmb_gm33);
    // A code beyond the list leaves the stored model alone: with four items, 3 is taken and 4 is
    // not.
    if (model < Cmb_gm33->ListCount()) d->NLModel = model;
}

// ---------------------------------------------------------------------------
// Show, check, store

void KuiSunScreen::Show()
{
    const auto& groups = OptionGroups();
    const std::array<int16_t*, 7> settings = Settings(Prj);
    for (std::size_t g = 0; g < groups.size(); ++g) {
        const int16_t code = *settings[g];
        const auto& options = groups[g].options;
        // A code without an option of its own selects the last option.
        const std::size_t at = code >= 0 && code < static_cast<int>(options.size()) ? code : options.size() - 1;
        Op_gm3[options[at].first]->SetValue(true);
    }
    Fill_KuiDim();
}

// Writes to the project it is given, not necessarily Prj: Check() passes a copy to compare with,
// Store() the real one.
void KuiSunScreen::StoreSettings(Project& prj) const
{
    const auto& groups = OptionGroups();
    const std::array<int16_t*, 7> settings = Settings(prj);
    for (std::size_t g = 0; g < groups.size(); ++g) {
        const auto& options = groups[g].options;
        // Two buttons are enough even for three options, since the third is on when both are off.
        // TwoWayKept() also receives the present code of the setting.
        const bool opt0 = Op_gm3[options[0].first]->Value();
        const bool opt1 = Op_gm3[options[1].first]->Value();
        if (options.size() == 3)
            *settings[g] = ThreeWay(opt0, opt1);  // tip support
        else if (g == 6)
            *settings[g] = TwoWayElse(opt0);  // pile-head position
        else
            *settings[g] = TwoWayKept(opt0, opt1, *settings[g]);
    }
}

bool KuiSunScreen::Check()
{
    // The options are stored into a copy so that a changed one can be detected while Prj keeps its
    // old settings until Store().
    Project stored = Prj;
    StoreSettings(stored);
    bool differs = false;
    const auto now = Settings(Prj);
    const auto then = Settings(stored);
    for (std::size_t g = 0; g < now.size(); ++g) differs = *now[g] != *then[g] || differs;

    // Tells the next Store() that the pile shown has been read back already; it clears the mark
    // and skips its own read.
    Scr.ReadBackDone = -1;
    Read_KuiDim();
    // Compared after the read-back, so that values still standing in the boxes are part of the
    // comparison.
    return KuiDimDiffers(Prj) || differs;
}

void KuiSunScreen::Store()
{
    StoreSettings(Prj);
    if (Scr.ReadBackDone == -1)
        Scr.ReadBackDone = 0;
    else
        Read_KuiDim();
    if (Prj.PierType != PierKind::Pc) return;
    // A PC pier's cap beams are as wide as their widest pile; the rows the
    // count still names are kept. The girder and calculation spans follow
    // the new widths.
    const std::vector<double> widths = CapBeamWidths(Prj);
    // Entry 0 is not a beam, so the last beam number is the size less one. With four entries and a
    // BeamCount of 5, n is 3 and the rows run to index 5: beams 1..3 get new widths, 4 and 5 keep
    // theirs. Rows beyond both counts are dropped.
    const int n = static_cast<int>(widths.size()) - 1;
    auto& rows = Prj.Jobuko.BeamRows;
    rows.resize(static_cast<std::size_t>(std::max<int>(n, Prj.Jobuko.BeamCount)) + 1);
    for (int k = 1; k <= n; ++k) rows[k].Width = widths[k];
    Cal_GirderSpans(Prj, run_rules::CapBeamsAcrossFace(Prj.BeamDir) ? 0 : 1);
}

// ---------------------------------------------------------------------------
// Handlers

void KuiSunScreen::Cmb_gm30_Click(int index)
{
    // In catalogue mode Fill_KuiDim() does not write the typed boxes, so they would keep numbers
    // of an earlier pile. Emptying them loses nothing, because Read_KuiDim() takes these values
    // from the lists in that mode.
    if (Chk_gm03->Value() != 0)
        for (int k = 3; k <= 5; ++k) SetText(Txt_gm2[k], "");
    const std::string text = ListText(Cmb_gm30[index]);
    // Both callbacks work on the pile that Scr names, so the reading belongs before the change of
    // row number and the filling after it.
    Choose_ShownPile(
        Scr.CurKuiPara[1],
        Scr.CurKuiPerp[1],
        Scr.ScreenKuiCount,
        index == 0,
        SelectorRowNumber(text, kPileItemNumberAt),
        [this] { Read_KuiDim(); },
        [this] { Fill_KuiDim(); });
    Renew_FocusedEntry(host_.ScreenTab(3));  // a box kept focused starts over from the pile shown
    KuiDimListText[index] = text;
}

void KuiSunScreen::Bt_gm31_Click(int index) { StepList(Cmb_gm30[index / 4], index % 4); }

void KuiSunScreen::Bt_gm3_Click(int index)
{
    // The row numbers are taken from the lists again, so that the reading and the copy below both
    // start from the pile the lists name. This happens even if the question is then declined.
    Scr.CurKuiPerp[1] = SelectorRowNumber(ListText(Cmb_gm30[0]), kPileItemNumberAt);
    Scr.CurKuiPara[1] = SelectorRowNumber(ListText(Cmb_gm30[1]), kPileItemNumberAt);
    const bool perpendicular = index == 0;
    if (!AskCopy(perpendicular
                     ? "法線直角方向の杭の寸法データを現在表示している寸法データでコピーします。"
                     : "法線平行方向の杭の列毎の寸法データを現在表示している杭の列毎の寸法データでコピーします。",
                 "データのコピー"))
        return;
    // Values typed but not yet stored must reach the table first, since the copy works from the
    // table and not from the boxes.
    Read_KuiDim();
    Copy_PileGroup(Prj.KuiTable,
                   PileGroup::Dimensions,
                   perpendicular ? CopyWay::Perpendicular : CopyWay::Parallel,
                   Scr.CurKuiPara[1],
                   Scr.CurKuiPerp[1],
                   Scr.ScreenKuiCount);
}

// Switches between catalogue lists and typed boxes. It runs on a click and also at the start of
// each Fill_KuiDim(), which afterwards puts the record's own values over whatever is restored
// here.
void KuiSunScreen::Chk_gm03_Click()
{
    const bool catalogue = Chk_gm03->Value() != 0;
    // The list texts are remembered while the catalogue is off, because refilling the lists later
    // resets them to their first items.
    if (!catalogue) {
        KuiCatDiaText = ListText(Cmb_gm32[0]);
        KuiCatThickText = {ListText(Cmb_gm32[1]), ListText(Cmb_gm32[2])};
    }
    for (int k = 0; k < 3; ++k) {
        Cmb_gm32[k]->SetEnabled(catalogue);
        Cmb_gm32[k]->SetVisible(catalogue);
        Txt_gm2[3 + k]->SetVisible(!catalogue);
        Txt_gm2[3 + k]->SetEnabled(!catalogue);
    }
    if (!catalogue) return;
    Fill_KuiDiaList();
    // The remembered diameter has to be back before the thickness lists are filled from it, and
    // the thicknesses can be restored only after that.
    Cmb_gm32[0]->SetText(Q(KuiCatDiaText));
    Fill_KuiThickList();
    Cmb_gm32[1]->SetText(Q(KuiCatThickText[0]));
    Cmb_gm32[2]->SetText(Q(KuiCatThickText[1]));
}

void KuiSunScreen::Cmb_gm32_Click(int index)
{
    // Thicknesses depend on the diameter alone, so choosing a thickness rebuilds nothing.
    if (index == 0) Fill_KuiThickList();
}

void KuiSunScreen::Cmb_gm32_LostFocus(int index)
{
    // Cap-beam widths of a PC pier follow the pile diameter. The update waits until the diameter
    // list is left, and the callback is tested because it may not be set.
    if (index == 0 && Prj.PierType == PierKind::Pc && Update_HoroLenTab) Update_HoroLenTab();
}

void KuiSunScreen::Cmb_gm33_Click()
{
    // The count is tested first so that item 3 is not asked for before the list has been filled.
    const bool typed = Cmb_gm33->ListCount() > 3 && Cmb_gm33->Text() == Cmb_gm33->List(3);
    for (int i = 13; i <= 22; ++i)
        if (Lbl_gm2[i]) Lbl_gm2[i]->SetEnabled(typed);
    for (int i = 10; i <= 15; ++i) Txt_gm2[i]->SetEnabled(typed);
}

void KuiSunScreen::Op_gm3_Click(int)
{
    // Runs for the options of every group, but the picture depends on the head cut alone:
    // Pic_bm3[0] for uncut piles, Pic_bm3[1] otherwise.
    const bool uncut = Op_gm3[3]->Value();
    Pic_bm3[0]->setVisible(uncut);
    Pic_bm3[0]->setEnabled(uncut);
    Pic_bm3[1]->setVisible(!uncut);
    Pic_bm3[1]->setEnabled(!uncut);
}

// Checks a box against the others it is tied to and returns true when the entry was refused, in
// which case the caller must stop.
bool KuiSunScreen::Refuse_PileRelation(int index)
{
    constexpr int kLength = 0, kJoint = 6, kFirstMphi = 10, kLastMphi = 15;
    const std::string pile = run_rules::PileWords(Scr.CurKuiPara[1], Scr.CurKuiPerp[1]);
    // Length and joint position share one relation that either can break, so leaving either box
    // tests both texts.
    if (index == kLength || index == kJoint)
        return Refuse_BrokenRelation(Txt_gm2[index], JointRefusal(Text(Txt_gm2[kJoint]), Text(Txt_gm2[kLength]), pile));
    if (index < kFirstMphi || index > kLastMphi) return false;
    std::array<std::string, 6> texts;
    // The whole set of moments and curvatures is handed over, as one point can be judged only
    // beside the others.
    for (int k = 0; k < 6; ++k) texts[static_cast<std::size_t>(k)] = Text(Txt_gm2[kFirstMphi + k]);
    return Refuse_BrokenRelation(Txt_gm2[index], MphiBoxRefusal(index, texts, pile));
}

// Checks go from the box alone to its ties with others: first its range, then wall against
// diameter, then the remaining relations. A refusal ends the method, so the girder lengths are not
// updated from a refused diameter.
void KuiSunScreen::Txt_gm2_LostFocus(int index)
{
    const auto check = [index](std::string_view text, std::string_view entered) {
        return Check_PileValue(index, text, entered);
    };
    if (!Check_TypedBox(Txt_gm2[index], BoxRange(BoxArray::Txt_gm2, index), check)) return;
    // A box left with its text unchanged skips the wall test, so merely passing through does not
    // raise a refusal.
    if (index >= 3 && index <= 5 && Txt_gm2[index]->Text() != Txt_gm2[index]->EnteredText()) {
        // A wall leaves a bore: under half the diameter.
        const double diameter = ValOf(Text(Txt_gm2[3]));
        for (int wall : {4, 5}) {
            const std::string refusal = WallRefusal(ValOf(Text(Txt_gm2[wall])), diameter);
            // A new diameter is tested against both walls, a new wall only for itself: leaving box
            // 4 says nothing about box 5.
            if (refusal.empty() || (index != 3 && index != wall)) continue;
            SetText(Txt_gm2[index], S(Txt_gm2[index]->EnteredText()));
            ShowRefusal(refusal);
            Txt_gm2[index]->TakeFocusBack();
            return;
        }
    }
    if (Refuse_PileRelation(index)) return;
    // A new diameter of a PC pier changes the cap-beam widths of the girder lengths.
    if (index == 3 && Prj.PierType == PierKind::Pc && Update_HoroLenTab) Update_HoroLenTab();
}
