#include "main/screens/kihonscreen.h"

#include "main/figures/jobuko_shape.h"
#include "main/model/exampositions.h"
#include "main/model/helpers.h"
#include "main/screens/core/cell_editing.h"
#include "main/screens/core/copies.h"
#include "main/screens/core/kihon_tables.h"
#include "main/screens/core/pile_rows.h"
#include "main/screens/core/pile_tables.h"
#include "main/screens/core/typed_values.h"
#include "platform/ui/events.h"
#include "platform/ui/tabcontrol.h"
#include "platform/userio.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

const std::array<NumberBox, 11> kBoxes01 = {{
    {0, "#0.000", [](Project& p) -> double& { return p.DeckLength; }},
    {1, "#0.000", [](Project& p) -> double& { return p.DeckWidth; }},
    {2, "#0.000", [](Project& p) -> double& { return p.DeckTopLevel; }},
    {3, "#0.000", [](Project& p) -> double& { return p.DeckBottomLevel; }},
    {4, "#0.000", [](Project& p) -> double& { return p.SlabWidth; }},
    {5, "#0.000", [](Project& p) -> double& { return p.DesignDepth[0]; }},
    {6, "#0.000", [](Project& p) -> double& { return p.DesignDepth[1]; }},
    {7, "#0.000", [](Project& p) -> double& { return p.SlopePos[0]; }},
    {8, "#0.000", [](Project& p) -> double& { return p.SlopePos[1]; }},
    {9, "#0.0", [](Project& p) -> double& { return p.ConcreteFck; }},
    {10, "0.000", [](Project& p) -> double& { return p.ConcreteE; }},
}};

// In the order the screen shows and stores them. IterLimit is an i16: it
// goes through a double of its own.
double iterLimitValue = 0;
const std::array<NumberBox, 15> kBoxes03 = {{
    {2, "#0.00", [](Project& p) -> double& { return p.CathodicRate; }},
    {0, "#0", [](Project& p) -> double& { return p.CathodicYears; }},
    {1, "#0", [](Project& p) -> double& { return p.ServiceLife; }},
    {3, "#0.0", [](Project& p) -> double& { return p.CtoNDenom; }},
    {4, "#0.000", [](Project& p) -> double& { return p.KhParam[0]; }},
    {5, "#0.000", [](Project& p) -> double& { return p.KhParam[1]; }},
    {6, "#0.00", [](Project& p) -> double& { return p.KhParam[2]; }},
    {12, "#0.000", [](Project& p) -> double& { return p.KhParam[3]; }},
    {7, "#0.00", [](Project& p) -> double& { return p.ConvTol[0]; }},
    {8, "#0.00", [](Project& p) -> double& { return p.ConvTol[1]; }},
    {9, "#0.00", [](Project& p) -> double& { return p.ConvTol[2]; }},
    {10, "#0", [](Project&) -> double& { return iterLimitValue; }, true},
    {11, "#0.0", [](Project& p) -> double& { return p.DivPitch; }},
    {13, "#0.00", [](Project& p) -> double& { return p.MpFactor; }},
    {14, "#0.0", [](Project& p) -> double& { return p.AllowDuctility; }},
}};

/// The model value of a box (IterLimit widened to a double).
double ValueOf(const NumberBox& def, Project& prj)
{
    if (def.integer) return prj.IterLimit;
    return def.field(prj);
}

void StoreValue(const NumberBox& def, Project& prj, const std::string& text)
{
    if (def.integer)
        prj.IterLimit = ValInt16(text);
    else
        def.field(prj) = ValOf(text);
}

std::array<int16_t, 2> ModelCounts() { return {Prj.KuiCountPara(), Prj.KuiCountPerp()}; }

constexpr int kFigureWidth = 5400, kFigureHeight = 5800;  // twips, both pictures of the screen

}  // namespace

KihonScreen::KihonScreen(ScreenHost& host, QObject* parent)
    : QObject(parent),
      host_(host)
{
    ui::TabControl* tab = host_.ScreenTab(1);
    BuildPage0(tab->Frame(0));
    BuildPage1(tab->Frame(1));
    BuildPage2(tab->Frame(2));
    BuildPage3(tab->Frame(3));
    Set_ConnectionLists();
    Set_GridofFsk(*GridofFsk);
    Set_GridofPile();
    kuiPlan_ = figures::KuiPlan::ForPicture(*Pic_bm1[2]);
    WireHandlers();
    // The calculation method stays hidden until its label is clicked.
    Frm_gm1[1]->SetVisible(false);
    Frm_gm1[1]->SetEnabled(false);
    QWidget* window = tab->window();
    Lbl_gm000 = new ui::Label("Label1", window);
    Lbl_gm000->Move(330, 12900, 15, 45);
    Lbl_gm000->Click = [this] { Lbl_gm000_Click(); };
}

void KihonScreen::WireHandlers()
{
    for (int i = 0; i <= 10; ++i) {
        ui::TextBox* box = Txt_gm01_[i];
        box->GotFocus = [this, i] { Txt_gm01_GotFocus(i); };
        box->DblClick = [box] { SelectAll(box); };
        box->Change = [this, i] { Txt_gm01_Change(i); };
        box->LostFocus = [this, i] { Txt_gm01_LostFocus(i); };
    }
    for (int i = 0; i <= 14; ++i) {
        ui::TextBox* box = Txt_gm03_[i];
        box->GotFocus = [this, i] { Txt_gm03_GotFocus(i); };
        box->DblClick = [box] { SelectAll(box); };
        box->LostFocus = [this, i] { Txt_gm03_LostFocus(i); };
    }
    for (int i = 0; i < 2; ++i) Cmb_gm001[i]->GotFocus = [this, i] { Cmb_gm001_GotFocus(i); };
    GridofFsk->ValidateEdit = [this](int row, int col, const QString& typed) {
        return GridofFsk_ValidateEdit(row, col, S(typed));
    };
    for (int i = 0; i < 2; ++i) {
        ui::TextBox* box = Txt_gm02_[i];
        box->GotFocus = [this, i] { Txt_gm02_GotFocus(i); };
        box->DblClick = [box] { SelectAll(box); };
        box->LostFocus = [this, i] { Txt_gm02_LostFocus(i); };
        GridofPile[i]->Click = [this, i] { GridofPile_Click(i); };
        GridofPile[i]->DblClick = [this, i] { GridofPile_DblClick(i); };
        GridofPile[i]->KeyPress = [this, i](int& key) { GridofPile_KeyPress(i, key); };
        Txt_gm021[i]->GotFocus = [this, i] { Txt_gm021_GotFocus(i); };
        Txt_gm021[i]->KeyPress = [this, i](int& key) { Txt_gm021_KeyPress(i, key); };
        Txt_gm021[i]->LostFocus = [this, i] { Txt_gm021_LostFocus(i); };
        Txt_gm021[i]->TabKey = [this, i](bool forward) { return Txt_gm021_TabKey(i, forward); };
        Txt_gm021[i]->Escape = [this, i] {
            CancelCellEdit(GridofPile[i], Txt_gm021[i]);
            Redraw_PlanAfterSpacing(i);
        };
        GridofPile[i]->SetTabStops([](int, int col) { return col == 1; });
    }
}

// ---------------------------------------------------------------------------
// Layout

void KihonScreen::BuildPage0(QWidget* page)
{
    auto* grid = new QGridLayout(page);
    Frm_gm1[12] = NewFrame("業務名称  （半角６０文字まで）", page);
    Txt_gm00 = new ui::TextBox(Frm_gm1[12]);
    (new QHBoxLayout(Frm_gm1[12]))->addWidget(Txt_gm00);
    grid->addWidget(Frm_gm1[12], 0, 0, 1, 2);

    struct Group {
        int frame;
        const char* caption;
        std::vector<std::pair<int, const char*>> options;
    };
    const std::array<Group, 4> groups = {{
        {0, "桟橋種類", {{0, "ＰＣ桟橋"}, {1, "ＲＣ桟橋"}}},
        {2, "検討方向", {{5, "法線直角方向"}, {4, "法線平行方向"}}},
        {7, "丸め方法", {{6, "四捨五入（JIS Z8401 規則B）"}, {7, "五捨五入（JIS Z8401 規則A）"}}},
        {1, "計算方法", {{2, "フレーム計算"}, {3, "伝達マトリックス+フレーム計算"}, {8, "伝達マトリックス"}}},
    }};
    auto* left = new QVBoxLayout;
    for (const Group& g : groups) {
        Frm_gm1[g.frame] = NewFrame(g.caption, page);
        auto* box = new QVBoxLayout(Frm_gm1[g.frame]);
        for (const auto& [index, caption] : g.options) {
            Op_gm0[index] = new ui::OptionButton(QString::fromUtf8(caption), Frm_gm1[g.frame]);
            box->addWidget(Op_gm0[index]);
            Op_gm0[index]->Click = [this, i = index] { Op_gm0_Click(i); };
        }
        left->addWidget(Frm_gm1[g.frame]);
    }
    left->addStretch();
    grid->addLayout(left, 1, 0);
    grid->addWidget(NewPictureBox("Pic_bm1_0", page), 1, 1);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(1, 1);
}

// Beside the figure the inputs stand in two narrow columns: the deck and the
// ground with their captions beside the boxes, the slab and the concrete
// with their captions above.
void KihonScreen::BuildPage1(QWidget* page)
{
    auto* grid = new QGridLayout(page);
    auto stacked = [](QWidget* frame, QVBoxLayout* column, const char* caption, QWidget* input) {
        column->addWidget(NewLabel(caption, frame));
        column->addWidget(input, 0, Qt::AlignLeft);
    };
    ui::Frame* deck = NewFrame("上部工形状", page);
    AddNumberRows(deck,
                  new QGridLayout(deck),
                  0,
                  Txt_gm01_,
                  {{0, "延長 (m)"}, {1, "幅 (m)"}, {2, "上部工天端高 (m)"}, {3, "上部工下端高 (m)"}});
    Frm_gm1[6] = NewFrame("地表面の設定", page);
    AddNumberRows(
        Frm_gm1[6],
        new QGridLayout(Frm_gm1[6]),
        0,
        Txt_gm01_,
        {{5, "設計水深 前面 (m)"}, {6, "設計水深 背面 (m)"}, {7, "法勾配開始位置 (m)"}, {8, "法勾配終点位置 (m)"}});

    ui::Frame* slab = NewFrame("連接版", page);
    auto* slabColumn = new QVBoxLayout(slab);
    Txt_gm01_[4] = NewNumberBox(slab);
    stacked(slab, slabColumn, "連接版幅 (m)", Txt_gm01_[4]);
    Frm_gm1[22] = NewFrame("連接版の考え方", slab);
    auto* way = new QVBoxLayout(Frm_gm1[22]);
    for (int i = 0; i < 2; ++i) {
        Op_gm01[i] = new ui::OptionButton(i == 0 ? "部材として計算" : "荷重として計算", Frm_gm1[22]);
        way->addWidget(Op_gm01[i]);
        Op_gm01[i]->Click = [this, i] { Op_gm01_Click(i); };
    }
    slabColumn->addWidget(Frm_gm1[22]);
    for (int i = 0; i < 2; ++i) {
        Cmb_gm001[i] = new ui::DropList(slab);
        stacked(slab, slabColumn, i == 0 ? "上部工の結合条件" : "連接版の結合条件", Cmb_gm001[i]);
    }
    Frm_gm1[16] = NewFrame("上部工コンクリート諸元", page);
    auto* concrete = new QVBoxLayout(Frm_gm1[16]);
    Txt_gm01_[9] = NewNumberBox(Frm_gm1[16]);
    Txt_gm01_[10] = NewNumberBox(Frm_gm1[16]);
    stacked(Frm_gm1[16], concrete, "設計基準強度 (N/mm²)", Txt_gm01_[9]);
    stacked(Frm_gm1[16], concrete, "ヤング係数 (kN/mm²)", Txt_gm01_[10]);

    for (int c = 0; c < 2; ++c) {
        auto* column = new QVBoxLayout;
        column->addWidget(c == 0 ? deck : slab);
        column->addWidget(c == 0 ? Frm_gm1[6] : Frm_gm1[16]);
        column->addStretch();
        grid->addLayout(column, 0, c);
    }
    Pic_bm1[1] = NewFigurePicture("Pic_bm1_1", page, kFigureWidth, kFigureHeight);
    grid->addWidget(Pic_bm1[1], 0, 2, Qt::AlignRight | Qt::AlignTop);
    grid->setColumnStretch(2, 1);
}

void KihonScreen::BuildPage2(QWidget* page)
{
    auto* grid = new QGridLayout(page);
    Frm_gm1[5] = NewFrame("杭配置位置", page);
    auto* rows = new QGridLayout(Frm_gm1[5]);
    const char* counts[2] = {"法線平行方向の杭の本数（本）", "法線直角方向の杭の本数（本）"};
    for (int i = 0; i < 2; ++i) {
        Txt_gm02_[i] = NewNumberBox(Frm_gm1[5]);
        Txt_gm02_[i]->setFixedWidth(50);
        rows->addWidget(NewLabel(counts[i], Frm_gm1[5]), 0, i);
        rows->addWidget(Txt_gm02_[i], 1, i, Qt::AlignLeft);
        GridofPile[i] = new ui::FlexGrid(Frm_gm1[5]);
        rows->addWidget(GridofPile[i], 2, i, Qt::AlignLeft | Qt::AlignTop);
    }
    rows->setRowStretch(3, 1);
    // The spacing editors lie over the grids in the same frame, outside the layout.
    for (int i = 0; i < 2; ++i) {
        Txt_gm021[i] = new ui::TextBox(Frm_gm1[5]);
        Txt_gm021[i]->SetAlignment(ui::Align::Right);
        Txt_gm021[i]->SetBackColor(kOverlayEditorColor);
        Txt_gm021[i]->SetVisible(false);
    }

    Frm_gm1[11] = NewFrame("受梁の設置方向", page);
    auto* beams = new QHBoxLayout(Frm_gm1[11]);
    for (int i : {2, 3}) {
        Op_gm1[i] = new ui::OptionButton(i == 2 ? "法線直角方向" : "法線平行方向", Frm_gm1[11]);
        beams->addWidget(Op_gm1[i]);
        Op_gm1[i]->Click = [this, i] { Op_gm1_Click(i); };
    }
    Frm_gm1[14] = NewFrame("計算検討箇所", page);
    auto* exam = new QGridLayout(Frm_gm1[14]);
    const char* lists[2] = {"法線平行方向の検討位置", "法線直角方向の検討位置"};
    for (int i = 0; i < 2; ++i) {
        Cmb_gm010[i] = new ui::DropList(Frm_gm1[14]);
        Cmb_gm010[i]->setMinimumContentsLength(26);
        Lbl_gm1[110 + i] = NewLabel(lists[i], Frm_gm1[14]);
        exam->addWidget(Lbl_gm1[110 + i], 2 * i, 0);
        exam->addWidget(Cmb_gm010[i], 2 * i + 1, 0);
    }
    Pic_bm1[2] = NewFigurePicture("Pic_bm1_2", page, kFigureWidth, kFigureHeight);
    Lbl_gm01 = new ui::Label({}, Pic_bm1[2]);
    Lbl_gm01->SetVisible(false);
    grid->addWidget(Frm_gm1[5], 0, 0);
    grid->addWidget(Frm_gm1[11], 1, 0);
    grid->addWidget(Frm_gm1[14], 2, 0);
    grid->addWidget(Pic_bm1[2], 0, 1, 4, 1, Qt::AlignRight | Qt::AlignTop);
    grid->setRowStretch(3, 1);
    grid->setColumnStretch(1, 1);
}

void KihonScreen::BuildPage3(QWidget* page)
{
    auto* grid = new QGridLayout(page);
    Frm_gm1[8] = NewFrame("腐食 ", page);
    auto* corrosion = new QGridLayout(Frm_gm1[8]);
    AddNumberRows(Frm_gm1[8],
                  corrosion,
                  0,
                  Txt_gm03_,
                  {{0, "電気防食有効年数（年）"}, {1, "耐用年数（年）"}, {2, "電気防食効率"}});
    auto* selector = new QHBoxLayout;
    Cmb_gm1 = new ui::DropList(Frm_gm1[8]);
    selector->addWidget(Cmb_gm1);
    Bt_gm11 = NewStepButtons(Frm_gm1[8], selector, [this](int i) { Bt_gm11_Click(i); });
    Bt_gm1 = new ui::CommandButton("一括コピー", Frm_gm1[8]);
    selector->addWidget(Bt_gm1);
    selector->addStretch();
    corrosion->addLayout(selector, 3, 0, 1, 2);
    GridofFsk = new ui::NvrGrid(Frm_gm1[8]);
    corrosion->addWidget(GridofFsk, 4, 0, 1, 2);
    Cmb_gm1->Click = [this] { Cmb_gm1_Click(); };
    Bt_gm1->Click = [this] { Bt_gm1_Click(); };

    ui::Frame* soil = NewFrame("粘性土のN値換算", page);
    AddNumberRows(soil, new QGridLayout(soil), 0, Txt_gm03_, {{3, "qu = N / X の X"}});
    Frm_gm1[15] = NewFrame("水平保有耐力の算定方法", page);
    auto* capacity = new QGridLayout(Frm_gm1[15]);
    AddNumberRows(Frm_gm1[15],
                  capacity,
                  0,
                  Txt_gm03_,
                  {{4, "初期設計震度"},
                   {5, "最終設計震度"},
                   {6, "設計震度の増分値"},
                   {12, "照査用設計震度"},
                   {13, "全塑性モーメントの補正係数"},
                   {14, "許容塑性率"}});
    Chk_gm10 = new ui::CheckBox("θ = 0 で算定する", Frm_gm1[15]);
    capacity->addWidget(Chk_gm10, 6, 0, 1, 2);
    Frm_gm1[13] = NewFrame("収束計算条件", page);
    auto* convergence = new QGridLayout(Frm_gm1[13]);
    Frm_gm1[10] = NewFrame("収束誤差", Frm_gm1[13]);
    AddNumberRows(Frm_gm1[10],
                  new QGridLayout(Frm_gm1[10]),
                  0,
                  Txt_gm03_,
                  {{7, "水平変位 (%)"}, {8, "鉛直変位 (%)"}, {9, "回転変位 (%)"}});
    convergence->addWidget(Frm_gm1[10], 0, 0, 1, 2);
    AddNumberRows(Frm_gm1[13], convergence, 1, Txt_gm03_, {{10, "収束打切り回数"}, {11, "部材分割ピッチ (m)"}});

    grid->addWidget(Frm_gm1[8], 0, 0, 2, 1);
    grid->addWidget(soil, 2, 0);
    grid->addWidget(Frm_gm1[15], 0, 1);
    grid->addWidget(Frm_gm1[13], 1, 1, 2, 1);
    grid->setRowStretch(1, 1);
}

// ---------------------------------------------------------------------------
// Set-up

void KihonScreen::Set_ConnectionLists()
{
    for (ui::DropList* list : Cmb_gm001) FillList(list, {"固定", "ピン", "水平ローラー", "剛結", "鉛直ローラー"});
}

void KihonScreen::Set_GridofPile()
{
    for (ui::FlexGrid* grid : GridofPile) {
        grid->SetCols(2);
        grid->SetRows(8);
        grid->SetColWidth(0, 700);
        grid->SetColWidth(1, 900);
        SizeGrid(grid, 2 * grid->CellWidth() + 120, 7 * grid->CellHeight() + 192);
        grid->SetTextMatrix(0, 0, "杭列");
        grid->SetTextMatrix(0, 1, "列間隔");
        grid->SetEnabled(false);
    }
}

void KihonScreen::Set_GridofFsk(ui::NvrGrid& grid)
{
    grid.SetRedraw(false);
    grid.Reset();
    grid.SetRows(kFskGridRows + 1);
    grid.SetCols(5);
    grid.SetFixedRows(1);
    grid.SetFixedCols(1);
    const std::array<const char*, 5> headings = {
        "No", "範囲上限の 指定方法 ", " 範囲上限  (m)", "腐食速度(mm/年)", "防食方法"};
    const std::array<int, 5> widths = {300, 1000, 900, 900, 900};
    const std::array<const char*, 5> formats = {"", "", "#0.000", "#0.000", ""};
    const std::array<const char*, 5> hints = {"",
                                              "腐食の上限の標高の入力方法を指定します",
                                              "腐食の上限の標高を入力します",
                                              "腐食率を入力します",
                                              "防食方法を入力します"};
    for (int c = 0; c < 5; ++c) {
        grid.SetTextMatrix(0, c, QString::fromUtf8(headings[c]));
        grid.SetColWidth(c, widths[c]);
        grid.SetColFormat(c, formats[c]);
        grid.SetColHint(c, QString::fromUtf8(hints[c]));
    }
    grid.SetRowHeight(0, 600);
    grid.setWordWrap(true);
    grid.setTextElideMode(Qt::ElideNone);
    grid.SetColKind(1, 1);
    grid.SetColList(1, "直接入力|仮想地表面");
    grid.SetColKind(4, 1);
    grid.SetColList(4, "防食なし|電気防食");
    grid.AddLockRule(2, 1, kFskVirtualGround);
    grid.SetColAlignment(0, ui::CellAlign::CenterCenter);
    grid.SetHintPanel(host_.HintPanel());
    grid.SetHintsOn(true);
    grid.SetTag("Fsk");
    SizeGrid(&grid, 4110, grid.RowHeight(0) + 5 * grid.RowHeight(1) + 110);
    grid.SetRedraw(true);
}

// ---------------------------------------------------------------------------
// Lists and grids

void KihonScreen::Fill_KuiList_Fsk()
{
    FillList(Cmb_gm1, FskSelectorItems(Scr.ScreenKuiCount[1]));
    Cmb_gm1->SetListIndex(0);  // its Click fills the corrosion grid of pile row 1
    Scr.LastFskKuiText = ListText(Cmb_gm1);
}

void KihonScreen::Fill_GridofFsk(ui::NvrGrid& grid)
{
    const int p = Scr.CurKuiPerp[0];
    if (p < 1 || Prj.KuiTable.empty() || p >= static_cast<int>(Prj.KuiTable[0].size())) return;
    Set_GridofFsk(grid);
    grid.SetRedraw(false);
    GridCells cells(grid);
    ::Fill_GridofFsk(cells, Prj.KuiTable[0][p].KuiFsk);
    grid.SetRedraw(true);
}

void KihonScreen::Read_GridofFsk(ui::NvrGrid& grid)
{
    grid.EndEdit();
    const int p = Scr.CurKuiPerp[0];
    if (p < 1 || Prj.KuiTable.empty() || p >= static_cast<int>(Prj.KuiTable[0].size())) return;
    ::Read_GridofFsk(GridCells(grid), Prj.KuiTable[0][p].KuiFsk);
}

void KihonScreen::Make_ExamFrameList()
{
    const auto counts = Scr.ScreenKuiCount;
    Build_ExamPositions(Prj, counts, PcPier(), BeamsPerp());
    if (PcPier() && counts[0] > 0 && counts[1] > 0) {
        Scr.KuiDoubleRow[0] = CoincidentRowCount(Prj.KuiSpanPara, counts[0]) > 0 ? 1 : 0;
        Scr.KuiDoubleRow[1] = CoincidentRowCount(Prj.KuiSpanPerp, counts[1]) > 0 ? 1 : 0;
    }
    const auto items = ExamFrameItems(Prj, counts);
    const std::array<int16_t, 2> chosen = {Prj.ExamPosParaNo, Prj.ExamPosPerpNo};
    for (int i = 0; i < 2; ++i) {
        FillList(Cmb_gm010[i], items[i]);
        if (Cmb_gm010[i]->ListCount() == 0) continue;
        Cmb_gm010[i]->SetListIndex(chosen[i] >= 0 && chosen[i] < Cmb_gm010[i]->ListCount() ? chosen[i] : 0);
    }
    host_.Fill_ModelViewFrames();
}

// ---------------------------------------------------------------------------
// Show, check, store

void KihonScreen::Show()
{
    SetText(Txt_gm00, Prj.JobName);
    (Prj.PierType == 0 ? Op_gm0[0] : Op_gm0[1])->SetValue(true);
    (Prj.CalMethod == 0 ? Op_gm0[2] : Prj.CalMethod == 1 ? Op_gm0[3] : Op_gm0[8])->SetValue(true);
    if (Prj.RoundMethod == 0)
        (Op_gm0[6])->SetValue(true);
    else if (Prj.RoundMethod == 1)
        (Op_gm0[7])->SetValue(true);
    (Prj.CalDirection == 0 ? Op_gm0[5] : Op_gm0[4])->SetValue(true);

    for (const NumberBox& def : kBoxes01)
        if (def.index <= 4) SetText(Txt_gm01_[def.index], Shown(def.field(Prj), def.pattern));
    (Prj.SlabMode == 0 ? Op_gm01[0] : Op_gm01[1])->SetValue(true);
    for (const NumberBox& def : kBoxes01)
        if (def.index >= 5) SetText(Txt_gm01_[def.index], Shown(def.field(Prj), def.pattern));
    for (int i = 0; i < 2; ++i) Cmb_gm001[i]->SetText(Cmb_gm001[i]->List(Prj.SlabJoint[i]));

    SetText(Txt_gm02_[0], Shown(Prj.KuiCountPara(), "#0"));
    SetText(Txt_gm02_[1], Shown(Prj.KuiCountPerp(), "#0"));
    (Prj.BeamDir == 0 ? Op_gm1[2] : Op_gm1[3])->SetValue(true);

    if (App.KuiCountLoaded == -1) {
        Scr.KuiCountRedo = 0;
        Txt_gm02_LostFocus(0);
        Txt_gm02_LostFocus(1);
        App.KuiCountLoaded = 0;
    }
    if (Prj.KuiCountPara() > 0 && Prj.KuiCountPerp() > 0) Make_ExamFrameList();
    const std::array<int16_t, 2> counts = ModelCounts();
    const std::array<int16_t, 2> stored = {Prj.ExamPosParaNo, Prj.ExamPosPerpNo};
    for (int i = 0; i < 2; ++i) {
        ui::DropList* list = Cmb_gm010[i];
        if (counts[i] <= 0 || list->ListCount() == 0) continue;
        const int at = stored[i];
        list->SetListIndex(at >= 0 && at < list->ListCount() && list->Text() == list->List(at) ? at : 0);
    }

    for (const NumberBox& def : kBoxes03) SetText(Txt_gm03_[def.index], Shown(ValueOf(def, Prj), def.pattern));
    Chk_gm10->SetValue(Prj.ThetaMethod == 0 ? 1 : 0);
    Op_gm0_Click(0);
}

bool KihonScreen::Check()
{
    bool differs = false;
    auto note = [&differs](bool d) { differs = differs || d; };

    note(Text(Txt_gm00) != Prj.JobName);
    note(TwoWayDiffers(Op_gm0[0]->Value(), Prj.PierType));
    note(TwoWayDiffers(Op_gm0[6]->Value(), Prj.RoundMethod));
    note(TwoWayDiffers(Op_gm0[5]->Value(), Prj.CalDirection));
    // Fields the store writes are compared too, so that no edit is lost unasked.
    note(ThreeWay(Op_gm0[2]->Value(), Op_gm0[3]->Value()) != Prj.CalMethod);
    for (const NumberBox& def : kBoxes01) note(NumberDiffers(Text(Txt_gm01_[def.index]), def.field(Prj)));
    note(TwoWayDiffers(Op_gm01[0]->Value(), Prj.SlabMode));
    for (int i = 0; i < 2; ++i) note(ItemIndex(Items(Cmb_gm001[i]), ListText(Cmb_gm001[i])) != Prj.SlabJoint[i]);

    const std::array<int16_t, 2> counts = ModelCounts();
    for (int i = 0; i < 2; ++i) {
        if (NumberDiffers(Text(Txt_gm02_[i]), counts[i])) {
            note(true);
            continue;
        }
        note(i == 0 ? SpacingsDiffer(Prj.KuiSpanPara, Prj.KuiSpanParaSaved, counts[0])
                    : SpacingsDiffer(Prj.KuiSpanPerp, Prj.KuiSpanPerpSaved, counts[1]));
    }
    note(TwoWayDiffers(Op_gm1[2]->Value(), Prj.BeamDir));
    note(ItemIndex(Items(Cmb_gm010[0]), ListText(Cmb_gm010[0])) != Prj.ExamPosParaNo);
    note(ItemIndex(Items(Cmb_gm010[1]), ListText(Cmb_gm010[1])) != Prj.ExamPosPerpNo);

    for (const NumberBox& def : kBoxes03) note(NumberDiffers(Text(Txt_gm03_[def.index]), ValueOf(def, Prj)));
    note((Chk_gm10->Value() == 0 ? 1 : 0) != Prj.ThetaMethod);

    Scr.ReadBackDone = -1;
    Read_GridofFsk(*GridofFsk);
    if (Prj.SavedKuiCountPerp == Prj.KuiCountPerp())
        note(FskDiffers(Prj.KuiTable, Prj.KuiTableSaved, Prj.KuiCountPerp()));
    return differs;
}

void KihonScreen::Store()
{
    Prj.JobName = Text(Txt_gm00);
    Prj.PierType = TwoWayKept(Op_gm0[0]->Value(), Op_gm0[1]->Value(), Prj.PierType);
    Prj.CalMethod = ThreeWay(Op_gm0[2]->Value(), Op_gm0[3]->Value());
    Prj.RoundMethod = TwoWayKept(Op_gm0[6]->Value(), Op_gm0[7]->Value(), Prj.RoundMethod);
    Prj.CalDirection = TwoWayKept(Op_gm0[5]->Value(), Op_gm0[4]->Value(), Prj.CalDirection);
    for (const NumberBox& def : kBoxes01) def.field(Prj) = ValOf(Text(Txt_gm01_[def.index]));
    Prj.SlabMode = TwoWayElse(Op_gm01[0]->Value());
    for (int i = 0; i < 2; ++i) Prj.SlabJoint[i] = ItemIndex(Items(Cmb_gm001[i]), ListText(Cmb_gm001[i]));
    Prj.KuiCountPara() = ValInt16(Text(Txt_gm02_[0]));
    Prj.KuiCountPerp() = ValInt16(Text(Txt_gm02_[1]));
    Prj.BeamDir = TwoWayKept(Op_gm1[2]->Value(), Op_gm1[3]->Value(), Prj.BeamDir);

    auto storeExam = [](const ui::DropList* list, int16_t& number, std::string& rows) {
        const std::vector<std::string> items = Items(list);
        number = ItemIndex(items, ListText(list));
        if (number < static_cast<int>(items.size())) rows = items[number];
    };
    storeExam(Cmb_gm010[0], Prj.ExamPosParaNo, Prj.ExamPosParaRows);
    storeExam(Cmb_gm010[1], Prj.ExamPosPerpNo, Prj.ExamPosPerpRows);

    for (const NumberBox& def : kBoxes03) StoreValue(def, Prj, Text(Txt_gm03_[def.index]));
    Prj.ThetaMethod = Chk_gm10->Value() == 0 ? 1 : 0;
    Scr.ReadBackDone = 0;
}

// ---------------------------------------------------------------------------
// Figures

figures::KuiPlanInputs KihonScreen::PlanInputs() const
{
    figures::KuiPlanInputs in;
    in.ScreenDeckLength = Scr.ScreenDeckLength;
    in.ScreenDeckWidth = Scr.ScreenDeckWidth;
    in.ScreenSlabWidth = Scr.ScreenSlabWidth;
    in.ScreenKuiCount = Scr.ScreenKuiCount;
    in.KuiSpanPara = Prj.KuiSpanPara;
    in.KuiSpanPerp = Prj.KuiSpanPerp;
    in.GridPileRow = Scr.GridPileRow;
    in.pcPier = Op_gm0[0]->Value();
    in.beamsAcross = Op_gm1[2]->Value();
    // Cap beams belong to a PC pier: an RC pier never gets strips, also while
    // the direction frame is still enabled from a PC pier shown before.
    in.beamFrameShown = in.pcPier && Frm_gm1[11]->Enabled() && Frm_gm1[11]->Visible();
    return in;
}

void KihonScreen::Draw_JobukoShape(int16_t FocusIndex) { figures::Draw_JobukoShape(*Pic_bm1[1], FocusIndex); }

void KihonScreen::Draw_KuiPlan() { kuiPlan_.Draw_KuiPlan(*Pic_bm1[2], PlanInputs()); }

void KihonScreen::Redraw_KuiGrid() { kuiPlan_.Redraw_KuiGrid(*Pic_bm1[2], PlanInputs()); }

void KihonScreen::Redraw_KuiMarks(int16_t) { kuiPlan_.Redraw_KuiMarks(*Pic_bm1[2], PlanInputs()); }

void KihonScreen::Mark_KuiLine(int16_t GridIndex) { kuiPlan_.Mark_KuiLine(*Pic_bm1[2], PlanInputs(), GridIndex); }

void KihonScreen::Draw_KuiPitchDims(int16_t SelY, int16_t SelX)
{
    kuiPlan_.Draw_KuiPitchDims(*Pic_bm1[2], PlanInputs(), SelY, SelX);
}

// ---------------------------------------------------------------------------
// Handlers

void KihonScreen::Op_gm0_Click(int)
{
    // The rows along the face line follow the pier type (a PC pier puts them
    // on the edges), and the cap-beam options come back for a PC pier.
    if (Scr.ScreenKuiCount[1] > 0 && Scr.ScreenKuiCount[0] > 0 && App.KuiCountLoaded == 0) Txt_gm02_LostFocus(0);
    const BasicSwitches s =
        Op_gm0Switches({PcPier(), RcPier(), Op_gm0[4]->Value(), Op_gm0[5]->Value(), Op_gm1[2]->Value()});
    Scr.CurDirNo = s.curDirNo;
    // The examined positions of the chosen study direction only.
    Cmb_gm010[0]->SetEnabled(s.examParaList);
    Lbl_gm1[110]->SetEnabled(s.examParaList);
    Cmb_gm010[1]->SetEnabled(s.examPerpList);
    Lbl_gm1[111]->SetEnabled(s.examPerpList);
    // The cap-beam, girder-section and deck-surface pages exist for a PC pier.
    for (int page : {1, 2, 4}) host_.ScreenTab(2)->SetTabEnabled(page, s.pcPages);
    if (SuperstructureFollows) SuperstructureFollows(s);
    // The load direction of the external-forces screen follows.
    if (StudyDirectionFollows) StudyDirectionFollows(Op_gm0[5]->Value(), Op_gm0[4]->Value());
    if (!s.beamDirection) {
        Frm_gm1[11]->SetEnabled(false);
        Op_gm1[2]->SetEnabled(false);
        Op_gm1[3]->SetEnabled(false);
    }
    Draw_JobukoShape(-1);
}

void KihonScreen::Op_gm01_Click(int)
{
    // The slab's joint to the land matters only when the slab is a member.
    Cmb_gm001[1]->SetEnabled(Op_gm01[0]->Value());
}

// A new cap-beam direction lays both directions out afresh.
void KihonScreen::Op_gm1_Click(int index)
{
    if (index != 2 && index != 3) return;
    if (!Text(Txt_gm02_[0]).empty() && !Text(Txt_gm02_[1]).empty()) {
        for (int i = 0; i < 2; ++i) {
            Scr.KuiCountRedo = App.KuiCountLoaded == -1 ? 0 : -1;
            Txt_gm02_LostFocus(i);
        }
    }
    Pic_bm1[2]->Cls();
    Draw_KuiPlan();
    Redraw_KuiGrid();
    Txt_gm02_LostFocus(-1);
}

void KihonScreen::Lbl_gm000_Click()
{
    // The only way to the calculation method; nothing hides it again.
    Frm_gm1[1]->SetVisible(true);
    Frm_gm1[1]->SetEnabled(true);
}

// ----- Deck shape, ground, concrete: Txt_gm01

void KihonScreen::Txt_gm01_GotFocus(int index)
{
    SelectAll(Txt_gm01_[index]);
    Draw_JobukoShape(figures::JobukoShapeFocusOfBox(static_cast<int16_t>(index)));
}

void KihonScreen::Txt_gm01_Change(int)
{
    const std::string length = Text(Txt_gm01_[0]);
    const std::string width = Text(Txt_gm01_[1]);
    Scr.TypedDeckLength = ValOf(length);
    Scr.TypedDeckWidth = ValOf(width);
    Scr.ScreenSlabWidth = ValOf(Text(Txt_gm01_[4]));
    // The pile layout needs the deck; nothing locks it again.
    if (Scr.TypedDeckLength > 0 && Scr.TypedDeckWidth > 0 && IsNumeric(length) && IsNumeric(width))
        host_.ScreenTab(1)->SetTabEnabled(2, true);
}

void KihonScreen::Cmb_gm001_GotFocus(int index) { Draw_JobukoShape(static_cast<int16_t>(index + 10)); }

std::string KihonScreen::DesignDepthAboveDeck(int index) const
{
    if (index != 5 && index != 6) return {};
    const double depth = ValOf(Text(Txt_gm01_[index]));
    const std::optional<double> bottom = DeckBottom();
    if (depth == 0 || !bottom || depth <= *bottom) return {};  // 0: the box left empty
    return DesignDepthAboveDeckText(index - 5, depth, *bottom);
}

std::optional<double> KihonScreen::DeckBottom() const
{
    const std::string text = Text(Txt_gm01_[3]);
    if (!IsNumeric(text)) return std::nullopt;
    return ValOf(text);
}

void KihonScreen::Txt_gm01_LostFocus(int index)
{
    ui::TextBox* box = Txt_gm01_[index];
    const std::string entered = S(box->EnteredText());
    const TypedCheck check = FittingFileColumn(Check_ShapeValue(index, Text(box), entered), entered);
    if (check.outcome == TypedCheck::Outcome::Unchanged) return;
    SetText(box, check.text);
    if (!check.Accepted()) {
        ShowRefusal(check.message);
        box->TakeFocusBack();
        return;
    }
    if (const std::string above = DesignDepthAboveDeck(index); !above.empty()) {
        SetText(box, S(box->EnteredText()));
        ShowRefusal(above);
        box->TakeFocusBack();
        return;
    }
    Scr.TypedDeckLength = ValOf(Text(Txt_gm01_[0]));
    Scr.TypedDeckWidth = ValOf(Text(Txt_gm01_[1]));
    Scr.ScreenSlabWidth = ValOf(Text(Txt_gm01_[4]));
    Draw_JobukoShape(-1);
    Pic_bm1[2]->Cls();
    Draw_KuiPlan();
    // A new deck length or width lays the rows out afresh.
    if (ValOf(Text(Txt_gm02_[0])) > 0 && ValOf(Text(Txt_gm02_[1])) > 0) {
        Txt_gm02_LostFocus(0);
        Txt_gm02_LostFocus(1);
    }
}

// ----- Corrosion, seismic coefficients, convergence: Txt_gm03

void KihonScreen::Txt_gm03_GotFocus(int index) { SelectAll(Txt_gm03_[index]); }

void KihonScreen::Txt_gm03_LostFocus(int index)
{
    Check_TypedBox(Txt_gm03_[index], [index](std::string_view text, std::string_view entered) {
        return Check_SettingValue(index, text, entered);
    });
}

// ----- Pile-row counts: Txt_gm02

void KihonScreen::Txt_gm02_GotFocus(int index) { SelectAll(Txt_gm02_[index]); }

void KihonScreen::Txt_gm02_LostFocus(int index)
{
    if ((index == 0 || index == 1) && !Apply_KuiCount(index)) return;
    Unlock_OtherScreens();
}

bool KihonScreen::Apply_KuiCount(int i)
{
    const bool loaded = App.KuiCountLoaded == -1;  // just after a project was read
    ui::TextBox* box = Txt_gm02_[i];
    // Just after a load no rows of this project are laid out yet.
    const KuiCountCheck check = Check_KuiCount(Text(box), PcPier(), loaded ? int16_t{0} : Scr.ScreenKuiCount[i]);
    SetText(box, check.text);
    if (!check.message.empty()) ShowRefusal(check.message);
    if (!check.goOn) {
        // Back to a count to mend; an emptied box (no count in force) is left as it is.
        if (!check.message.empty() && !check.text.empty()) box->TakeFocusBack();
        return false;
    }
    // A lowered count drops the piles of the rows beyond it: asked first when they hold data.
    if (!loaded && check.count < Scr.ScreenKuiCount[i]) {
        const std::vector<int> rows = KuiRowsHoldingData(Prj.KuiTable, i, check.count, Scr.ScreenKuiCount[i]);
        if (!rows.empty() && Ui().MessageBox(DropKuiRowsQuestion(i, check.count, rows),
                                             App.AppTitle,
                                             MsgButtons::YesNo,
                                             MsgIcon::Question) != MsgAnswer::Yes) {
            SetText(box, Shown(Scr.ScreenKuiCount[i], "#0"));
            return false;
        }
    }

    const bool changed = check.count != Scr.ScreenKuiCount[i] || Scr.KuiCountRedo != 0 ||
                         Scr.TypedDeckLength != Scr.ScreenDeckLength || Scr.TypedDeckWidth != Scr.ScreenDeckWidth;
    int16_t& modelCount = Prj.KuiCount[i];
    Scr.ScreenKuiCount[i] = loaded ? std::clamp<int16_t>(modelCount, 0, kMaxPileRows) : check.count;
    if (Scr.KuiCountRedo == -1) modelCount = 0;
    Scr.KuiCountRedo = 0;
    if (!Text(Txt_gm02_[0]).empty() && !Text(Txt_gm02_[1]).empty())
        for (ui::FlexGrid* grid : GridofPile) grid->SetEnabled(true);

    // Rebuild of the direction. Outside a load its model count stays 0
    // until the screen is committed, so every later run rebuilds it again.
    const int n = Scr.ScreenKuiCount[i];
    double& E = i == 0 ? Scr.ScreenDeckLength : Scr.ScreenDeckWidth;
    const double typed = i == 0 ? Scr.TypedDeckLength : Scr.TypedDeckWidth;
    if (modelCount != n || loaded || typed != E) {
        if (!loaded) modelCount = 0;
        if (loaded) E = i == 0 ? Prj.DeckLength : Prj.DeckWidth;
        if (typed != E) E = typed;
        std::vector<double>& P = i == 0 ? Prj.KuiSpanPara : Prj.KuiSpanPerp;
        const std::vector<double>& saved = i == 0 ? Prj.KuiSpanParaSaved : Prj.KuiSpanPerpSaved;
        LayOut_KuiRows(
            P, n, E, KuiFirstRowRule(i, PcPier(), BeamsPerp(), BeamsPara()), changed, loaded ? &saved : nullptr);
        Fill_GridofPile(i);
        if (!loaded && (i == 0 || Scr.ScreenKuiCount[0] > 0))
            Resize_KuiTable(Prj.KuiTable, Scr.ScreenKuiCount[0], Scr.ScreenKuiCount[1]);
    }

    if (Scr.ScreenKuiCount[0] > 0 && Scr.ScreenKuiCount[1] > 0) {
        std::array<int, 2> coincident{};
        for (int d = 0; d < 2; ++d) {
            coincident[d] = CoincidentRowCount(d == 0 ? Prj.KuiSpanPara : Prj.KuiSpanPerp, Scr.ScreenKuiCount[d]);
            Scr.KuiDoubleRow[d] = coincident[d] > 0 ? 1 : 0;
        }
        if (PcPier()) {
            Frm_gm1[11]->SetEnabled(true);
            Op_gm1[2]->SetEnabled(true);
            Op_gm1[3]->SetEnabled(true);
            // The girder spans lie between the distinct positions of the
            // rows the cap beams do not name.
            const int d = BeamsPerp() ? 0 : 1;
            Prj.HoroLen.resize(static_cast<std::size_t>(Scr.ScreenKuiCount[d]));
            Prj.HoroSpanCount = static_cast<int16_t>(Scr.ScreenKuiCount[d] - coincident[d] - 1);
        }
        Fill_KuiList_Fsk();
        if (Fill_OtherKuiLists) Fill_OtherKuiLists();
        Make_ExamFrameList();
    }

    Pic_bm1[2]->Cls();
    Draw_KuiPlan();
    // Just after a load the rows across are not laid out yet when the rows
    // along are: the run for direction 1 draws the grid.
    if (!(i == 0 && loaded)) Redraw_KuiGrid();
    return true;
}

void KihonScreen::Fill_GridofPile(int i)
{
    ui::FlexGrid* grid = GridofPile[i];
    const int n = Scr.ScreenKuiCount[i];
    if (n >= 2) SizeGrid(grid, 2 * grid->CellWidth() + (n < 7 ? 120 : 360), grid->Height());
    grid->SetRows(n + 1);
    const auto rows = KuiRowGridTexts(i == 0 ? Prj.KuiSpanPara : Prj.KuiSpanPerp, n);
    for (int r = 1; r <= n; ++r) {
        grid->SetTextMatrix(r, 0, Q(rows[r - 1][0]));
        grid->SetTextMatrix(r, 1, Q(rows[r - 1][1]));
    }
}

void KihonScreen::EmptyPileGrids()
{
    for (int i = 0; i < 2; ++i) {
        CloseEditor(Txt_gm021[i]);
        GridofPile[i]->SetRows(1);
        GridofPile[i]->SetEnabled(false);
    }
    Lbl_gm01->SetVisible(false);
    Scr.KuiDoubleRow = {0, 0};
}

// Step 15 of the count handler: both counts above 0 unlock the pile layout's
// last page; numeric as well, the other screens.
void KihonScreen::Unlock_OtherScreens()
{
    const std::string para = Text(Txt_gm02_[0]), perp = Text(Txt_gm02_[1]);
    if (ValOf(para) <= 0 || ValOf(perp) <= 0) return;
    host_.ScreenTab(1)->SetTabEnabled(3, true);
    if (IsNumeric(para) && IsNumeric(perp)) host_.EnableOtherScreens();
}

// ----- Spacing grids GridofPile(i) and their editors Txt_gm021(i)

void KihonScreen::GridofPile_Click(int index)
{
    Scr.GridPileRow[index] = static_cast<int16_t>(GridofPile[index]->Row());
}

void KihonScreen::GridofPile_DblClick(int index)
{
    if (Text(Txt_gm02_[index]).empty()) return;  // no rows to edit yet
    ui::FlexGrid* grid = GridofPile[index];
    SetText(Txt_gm021[index], S(grid->TextMatrix(grid->Row(), 1)));
    OpenOverEditor(grid, Txt_gm021[index]);
    Scr.GridPileRow[index] = static_cast<int16_t>(grid->Row());
    Scr.CellEditMode = kOpenedByDoubleClick;
}

void KihonScreen::GridofPile_KeyPress(int index, int& keyAscii)
{
    GridofPile_DblClick(index);
    if (!Txt_gm021[index]->Visible()) return;  // no editor opened
    const int r = Scr.GridPileRow[index];
    SetText(Txt_gm021[index], KeyedEditorText(EditedGrid::Pile, keyAscii, S(GridofPile[index]->TextMatrix(r, 1))));
    Scr.CellEditMode = KeyedEditMode(EditedGrid::Pile);
    keyAscii = 0;
}

void KihonScreen::Txt_gm021_GotFocus(int index)
{
    const int r = Scr.GridPileRow[index];
    // The edited row's label on its line in the plan, in cyan on black: in
    // the widest gap between the piles of the line, clear of the marks and
    // of the dimensions outside the deck.
    Lbl_gm01->SetVisible(false);
    Lbl_gm01->SetCaption(GridofPile[index]->TextMatrix(r, 0));
    const double points = Lbl_gm01->font().pointSizeF() > 0 ? Lbl_gm01->font().pointSizeF() : 9;
    const double W = Lbl_gm01->Caption().size() * 20 * points;
    const double H = 20 * points;
    const double scale = kuiPlan_.KuiPlanScale, left = kuiPlan_.KuiPlanLeft, top = kuiPlan_.KuiPlanTop;
    auto at = [](const std::vector<double>& P, int k) { return k >= 0 && k < static_cast<int>(P.size()) ? P[k] : 0.0; };
    // The middle of the widest gap between positions 0 .. n + 1 of P.
    auto widestGap = [&at](const std::vector<double>& P, int n) {
        int widest = 0;
        for (int k = 1; k <= n; ++k)
            if (at(P, k + 1) - at(P, k) > at(P, widest + 1) - at(P, widest)) widest = k;
        return (at(P, widest) + at(P, widest + 1)) / 2;
    };
    double x, y;
    if (index == 0) {
        x = left + scale * widestGap(Prj.KuiSpanPerp, Scr.ScreenKuiCount[1]) - W / 2;
        y = top + scale * at(Prj.KuiSpanPara, r) - H / 2;
    } else {
        // inside the deck: the spacings along the sea side stand up to its edge
        x = std::max(left + 100, left + scale * at(Prj.KuiSpanPerp, r) - W / 2);
        y = top + scale * widestGap(Prj.KuiSpanPara, Scr.ScreenKuiCount[0]) - H / 2;
    }
    Lbl_gm01->Move(static_cast<int>(x), static_cast<int>(y), static_cast<int>(W), static_cast<int>(H));
    Lbl_gm01->SetForeColor(ui::Rgb(0, 255, 255));
    Lbl_gm01->SetBackColor(ui::Rgb(0, 0, 0));
    Lbl_gm01->SetVisible(true);

    if (index == 0)
        Draw_KuiPitchDims(static_cast<int16_t>(r), 0);
    else
        Draw_KuiPitchDims(0, static_cast<int16_t>(r));
    SelectByEditMode(Txt_gm021[index], Scr.CellEditMode);
    Mark_KuiLine(static_cast<int16_t>(index));
}

void KihonScreen::Refuse_Spacing(int i, const std::string& message, const std::string& text)
{
    ShowRefusal(message);
    SetText(Txt_gm021[i], text);
    SelectAll(Txt_gm021[i]);
}

void KihonScreen::Accept_Spacing(int i, double spacing)
{
    std::vector<double>& P = i == 0 ? Prj.KuiSpanPara : Prj.KuiSpanPerp;
    for (const auto& [row, text] : Store_KuiSpacing(P, Scr.ScreenKuiCount[i], Scr.GridPileRow[i], spacing))
        GridofPile[i]->SetTextMatrix(row, 1, Q(text));
}

void KihonScreen::Redraw_PlanAfterSpacing(int i)
{
    Lbl_gm01->SetVisible(false);
    Pic_bm1[2]->Cls();
    Draw_KuiPlan();
    Redraw_KuiMarks(static_cast<int16_t>(i));
}

void KihonScreen::Txt_gm021_KeyPress(int index, int& keyAscii)
{
    if (keyAscii != kKeyEnter) return;
    const int N = Scr.ScreenKuiCount[index];
    const int r = Scr.GridPileRow[index];
    if (r < 1 || r > N) {  // no data row: the editor only closes
        CloseEditor(Txt_gm021[index]);
        return;
    }
    const SpacingCheck check = Check_KuiSpacing(
        index, index == 0 ? Prj.KuiSpanPara : Prj.KuiSpanPerp, N, r, Text(Txt_gm021[index]), true, Scr.KuiDoubleRow);
    using Verdict = SpacingCheck::Verdict;
    if (check.verdict == Verdict::Empty || check.verdict == Verdict::NotNumber) {
        ShowRefusal(check.message);  // the editor stays open with its text
        return;
    }
    keyAscii = 0;
    if (check.verdict != Verdict::Accepted) {
        Refuse_Spacing(index, check.message, check.editorText);
        return;
    }
    Accept_Spacing(index, check.value);
    Scr.GridPileRow[index] = static_cast<int16_t>(r < N ? r + 1 : 1);  // after the last row, the first
    GridofPile[index]->SetRow(Scr.GridPileRow[index]);
    GridofPile[index]->SetFocus();
    Redraw_PlanAfterSpacing(index);
    Scr.EnterCommitted = kEnterCommitted;
    CloseEditor(Txt_gm021[index]);
}

// Tab stores the spacing as leaving the editor does, then goes to the next
// row's spacing; a refused text keeps the editor.
bool KihonScreen::Txt_gm021_TabKey(int index, bool forward)
{
    ui::TextBox* editor = Txt_gm021[index];
    const int N = Scr.ScreenKuiCount[index];
    const int r = Scr.GridPileRow[index];
    if (r >= 1 && r <= N) {
        const SpacingCheck check = Check_KuiSpacing(
            index, index == 0 ? Prj.KuiSpanPara : Prj.KuiSpanPerp, N, r, Text(editor), false, Scr.KuiDoubleRow);
        using Verdict = SpacingCheck::Verdict;
        if (check.verdict == Verdict::Empty || check.verdict == Verdict::NotNumber) {
            ShowRefusal(check.message);
            return true;
        }
        if (check.verdict != Verdict::Accepted) {
            Refuse_Spacing(index, check.message, check.editorText);
            return true;
        }
        Accept_Spacing(index, check.value);
        Scr.EnterCommitted = kEnterCommitted;  // its LostFocus only closes it
    } else {
        CloseEditor(editor);  // no data row: nothing to store, the editor just closes
        ui::events::Forget(editor);
    }
    Scr.GridPileRow[index] = Tab_FromCell(GridofPile[index], {static_cast<int16_t>(r), 1}, forward).Row;
    return true;
}

void KihonScreen::Txt_gm021_LostFocus(int index)
{
    ui::TextBox* editor = Txt_gm021[index];
    if (!editor->Visible() && Scr.EnterCommitted != kEnterCommitted) return;  // closed by Esc
    const std::string t = Text(editor);
    if (t.empty() || !IsNumeric(t)) {
        ShowRefusal(kBadValueMessage);
        editor->TakeFocusBack();
        return;
    }
    if (Scr.EnterCommitted != kEnterCommitted) {
        const int N = Scr.ScreenKuiCount[index];
        const int r = Scr.GridPileRow[index];
        if (r < 1 || r > N) {  // no data row: the editor only closes
            CloseEditor(editor);
            return;
        }
        const SpacingCheck check =
            Check_KuiSpacing(index, index == 0 ? Prj.KuiSpanPara : Prj.KuiSpanPerp, N, r, t, false, Scr.KuiDoubleRow);
        if (check.verdict != SpacingCheck::Verdict::Accepted) {
            Refuse_Spacing(index, check.message, check.editorText);
            editor->TakeFocusBack();
            return;
        }
        Accept_Spacing(index, check.value);
        GridofPile[index]->SetFocus();
    }
    Scr.EnterCommitted = 0;
    if (Scr.ScreenKuiCount[0] > 0 && Scr.ScreenKuiCount[1] > 0) {
        Make_ExamFrameList();
        Redraw_PlanAfterSpacing(index);
    }
    CloseEditor(editor);
}

// ----- Corrosion grid and selector

bool KihonScreen::GridofFsk_ValidateEdit(int row, int col, const std::string& typed)
{
    if (!Check_NumberCell(*GridofFsk, col, typed)) return false;
    const bool holdsValues = OtherNumbersHeld(*GridofFsk, row, col);
    if (!typed.empty() || GridofFsk->ColFormat(col).isEmpty() ||
        !FskEmptyingDropsRows(GridCells(*GridofFsk), row, holdsValues))
        return true;
    // The row or the rows below would not be read back.
    ShowRefusal(holdsValues ? kRowHoldsValuesMessage : kRowsBelowMessage);
    return false;
}

void KihonScreen::Cmb_gm1_Click()
{
    const std::string text = ListText(Cmb_gm1);
    if (Scr.CurKuiPerp[0] != 0 && text == Scr.LastFskKuiText) return;
    // The corrosion lives in the representative record (0)(j): one slot.
    const PileChoice choice =
        ChoosePile({1, Scr.CurKuiPerp[0]}, {1, Scr.ScreenKuiCount[1]}, true, SelectorRowNumber(text, 3));
    if (choice.readBack) Read_GridofFsk(*GridofFsk);
    Scr.CurKuiPerp[0] = choice.next.perp;
    if (Scr.CurKuiPerp[0] > 0) Fill_GridofFsk(*GridofFsk);
    Scr.LastFskKuiText = text;
}

void KihonScreen::Bt_gm11_Click(int index)
{
    if (Cmb_gm1->ListCount() == 0) return;  // a step on an empty list does nothing
    // From the position the buttons last reached, not the entry shown.
    Scr.KuiFskListIndex = static_cast<int16_t>(StepIndex(index, Scr.KuiFskListIndex, Cmb_gm1->ListCount()));
    Cmb_gm1->SetListIndex(Scr.KuiFskListIndex);
}

void KihonScreen::Bt_gm1_Click()
{
    if (!AskCopy("全部の杭の腐食データを現在表示している腐食データにコピーします。", "データのコピー")) return;
    // A list without pile rows names none: the copy then does nothing.
    Scr.CurKuiPerp[0] = SelectorRowNumber(ListText(Cmb_gm1), 3);
    Read_GridofFsk(*GridofFsk);
    Copy_Corrosion(Prj.KuiTable, Scr.CurKuiPerp[0], Scr.ScreenKuiCount[1]);
}
