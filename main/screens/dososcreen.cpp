#include "main/screens/dososcreen.h"

#include "common/run_rules.h"

#include "main/model/inputcheck.h"
#include "main/model/writer.h"
#include "main/screens/core/copies.h"
#include "main/screens/core/derived.h"
#include "main/screens/core/doso_tables.h"
#include "main/screens/core/kihon_tables.h"
#include "main/screens/core/pile_tables.h"
#include "main/screens/core/typed_relations.h"
#include "main/screens/core/typed_values.h"
#include "main/screens/frm_doso.h"
#include "platform/ui/tabcontrol.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>

namespace {

KuiDosoRecord* ShownPile()
{
    KuiRecord* pile = PileAt(Prj.KuiTable, Scr.CurKuiPara[0], Scr.CurKuiPerp[3]);
    return pile ? &pile->KuiDoso : nullptr;
}

struct DosoColumn {
    const char* heading;
    const char* format;
    const char* hint;
};

const std::array<DosoColumn, 12> kDosoColumns = {{
    {"No", "", ""},
    {"層上限の標高(m)", "#0.000", "土層の上限の標高を入力します"},
    {"粘着力Co", "#0.000", "粘土層の粘着基準線（DL=0.0）での粘着力（kN/m2）を入力します"},
    {"粘着勾配K", "#0.000", "粘土層の粘着勾配（kN/m3）を入力します"},
    {"粘着力基準高", "#0.000", "粘土層の粘着力基準高を入力します"},
    // Checked at the precision the project file keeps: a third decimal is
    // refused, not saved rounded.
    {"単位体積重量(kN/m3)", field_pattern::kSoilUnitWeight, "単位体積重量（kN/m3）を入力します"},
    {" Kh値の計算方法",
     "",
     "地盤反力係数の計算方法を指定します　　1:直接入力　　2:Kh=1500･N　　3:横山の図　　4:N値→Kh値(道路橋示方書)　　"
     "5:E0値→Kh値(道路橋示方書)"},
    {"N値(回)", "#0.0", "土層のN値を入力します"},
    {"地盤反力係数 Kh", "#0.0", "横方向地盤反力係数（kN/m3）を入力します（kh値直接入力を指定した場合に使用）"},
    {"変形係数 E0", "#0.0", "地盤の変形係数（kN/m2）を入力します（E0→kh値（道路橋示方書）を指定した場合に使用"},
    {"内部摩擦角φ", "#0.0", "内部摩擦角φ（度）を入力します"},
    {"壁面摩擦角δ", "#0.0", "壁面摩擦角δ（度）を入力します"},
}};

constexpr int kHeadingHeight = 750;  // twips: three lines of a heading under our font
constexpr int kNumberWidth = 400;
constexpr int kColumnWidth = 900;

}  // namespace

DosoScreen::DosoScreen(ScreenHost& host, QObject* parent)
    : QObject(parent),
      host_(host)
{
    Build(host_.ScreenTab(5)->Frame(0));
    Set_GridofDoso(*GridofDoso);
    GridofDoso->ValidateEdit = [this](int row, int col, const QString& typed) {
        return GridofDoso_ValidateEdit(row, col, S(typed));
    };
    // The α, negative-friction and Kh-method frames stay hidden; their
    // values still pass through.
    for (int f = 1; f <= 3; ++f) {
        Frm_gm05[f]->SetVisible(false);
        Frm_gm05[f]->SetEnabled(false);
    }
    Pic_bm5->setVisible(false);
}

DosoScreen::~DosoScreen() { delete dialog_.data(); }

// ---------------------------------------------------------------------------
// Layout

void DosoScreen::Build(QWidget* page)
{
    auto* grid = new QGridLayout(page);
    // Perpendicular rows first, as on the other pile screens.
    const std::array<int, 2> order = {1, 0};
    const char* copyCaptions[2] = {"法線直角方向一括コピー", "法線平行方向一括コピー"};
    for (int r = 0; r < 2; ++r) {
        const int i = order[r];
        const SelectorRow row = NewSelectorRow(page, copyCaptions[r]);
        Cmb_gm50[i] = row.list;
        Bt_gm5[r] = row.copy;
        for (int b = 0; b < 4; ++b) {
            Bt_gm51[4 * i + b] = row.steps[b];
            Bt_gm51[4 * i + b]->Click = [this, k = 4 * i + b] { Bt_gm51_Click(k); };
        }
        Cmb_gm50[i]->Click = [this, i] { Cmb_gm50_Click(i); };
        grid->addLayout(row.layout, r, 0);
    }
    auto* commands = new QVBoxLayout;
    Bt_gm5[2] = new ui::CommandButton("地表面計算", page);
    Bt_gm5[3] = new ui::CommandButton("補正係数", page);
    commands->addWidget(Bt_gm5[2]);
    commands->addWidget(Bt_gm5[3]);
    grid->addLayout(commands, 0, 1, 2, 1);
    for (int i = 0; i < 4; ++i) Bt_gm5[i]->Click = [this, i] { Bt_gm5_Click(i); };

    GridofDoso = new ui::NvrGrid(page);
    grid->addWidget(GridofDoso, 2, 0, 1, 2, Qt::AlignLeft | Qt::AlignTop);
    // The pop-up legend of the Kh methods: hidden, and nothing shows it.
    Pic_bm5 = NewPictureBox("Pic_bm5", page);
    grid->addWidget(Pic_bm5, 2, 0, 1, 2, Qt::AlignRight | Qt::AlignTop);

    Frm_gm05[1] = NewFrame("地盤反力係数の", page);
    auto* alpha = new QGridLayout(Frm_gm05[1]);
    alpha->addWidget(NewLabel("推定に用いる係数α（道路橋示方書）", Frm_gm05[1]), 0, 0, 1, 2);
    for (int i = 0; i < 2; ++i) {
        Txt_gm4[i] = NewNumberBox(Frm_gm05[1]);
        ui::TextBox* box = Txt_gm4[i];
        box->GotFocus = [box] { SelectAll(box); };
        box->DblClick = [box] { SelectAll(box); };
        box->LostFocus = [this, i] { Txt_gm4_LostFocus(i); };
        alpha->addWidget(NewLabel(i == 0 ? "N値→Kh値" : "E0値→Kh値", Frm_gm05[1]), 1 + i, 0);
        alpha->addWidget(Txt_gm4[i], 1 + i, 1);
    }
    Frm_gm05[2] = NewFrame("負の周面摩擦の検討", page);
    auto* negative = new QHBoxLayout(Frm_gm05[2]);
    for (int i = 0; i < 2; ++i) {
        Op_gm5[i] = new ui::OptionButton(i == 0 ? "する" : "しない", Frm_gm05[2]);
        negative->addWidget(Op_gm5[i]);
    }
    Frm_gm05[3] = NewFrame("Kh値の計算方法", page);
    auto* methods = new QVBoxLayout(Frm_gm05[3]);
    for (const char* method : {"1：Kｈ値直接入力",
                               "2：Kｈ = 1500･N",
                               "3： N値→Kｈ値       (横山の図)",
                               "4： N値→Kｈ値           (道路橋示方書)",
                               "5：E0値→Kｈ値          (道路橋示方書)"})
        methods->addWidget(NewLabel(method, Frm_gm05[3]));
    Frm_gm05[0] = nullptr;
    for (int f = 1; f <= 3; ++f) grid->addWidget(Frm_gm05[f], 3, 0);
    grid->setRowStretch(2, 1);
    grid->setColumnStretch(0, 1);
    // Tab shows where the focus is: a frame round the button, list or grid
    // that has it (the style's own mark is too faint to see on this page).
    page->setStyleSheet(QStringLiteral("QPushButton:focus, QComboBox:focus, QTableView:focus "
                                       "{ border: 2px solid #1e64c8; }"));
}

// ---------------------------------------------------------------------------
// Set-up, lists, grid

void DosoScreen::Set_GridofDoso(ui::NvrGrid& grid)
{
    grid.SetRedraw(false);
    grid.Reset();
    grid.SetRows(kDosoGridRows + 1);
    grid.SetCols(12);
    grid.SetFixedRows(1);
    grid.SetFixedCols(1);
    grid.SetRowHeight(0, kHeadingHeight);
    grid.SetColWidth(0, kNumberWidth);
    for (int c = 1; c < 12; ++c) grid.SetColWidth(c, kColumnWidth);
    for (int c = 0; c < 12; ++c) {
        grid.SetTextMatrix(0, c, QString::fromUtf8(kDosoColumns[c].heading));
        if (c > 0) {
            grid.SetColFormat(c, kDosoColumns[c].format);
            grid.SetColHint(c, QString::fromUtf8(kDosoColumns[c].hint));
        }
    }
    grid.setWordWrap(true);
    grid.setTextElideMode(Qt::ElideNone);
    grid.SetColAlignment(0, ui::CellAlign::CenterCenter);
    grid.SetColKind(6, 1);
    grid.SetColList(6, "1|2|3|4|5");
    grid.SetHintPanel(host_.HintPanel());
    grid.SetHintsOn(true);
    // Kh is typed only for method 1, E0 only for method 5.
    for (const char* method : {"2", "3", "4", "5"}) grid.AddLockRule(8, 6, method);
    for (const char* method : {"1", "2", "3", "4"}) grid.AddLockRule(9, 6, method);
    // δ that follows φ shows its rule in every row and takes no typing.
    grid.AddLockRule(11, 11, kWallFrictionByPhi);
    grid.SetTag("Doso");
    int width = 110, height = 105;
    for (int c = 0; c < 12; ++c) width += grid.ColWidth(c);
    for (int r = 0; r <= kDosoGridRows; ++r) height += grid.RowHeight(r);
    // The full height where the page has room; a scroll bar otherwise.
    grid.setFixedWidth(ui::TwipsToPixels(width + 240));
    grid.setMaximumHeight(ui::TwipsToPixels(height));
    grid.setMinimumHeight(std::min(ui::TwipsToPixels(height), 330));
    grid.SetRedraw(true);
}

void DosoScreen::Fill_KuiList_Doso()
{
    FillList(Cmb_gm50[0], PileSelectorItems(kParaPilePrefix, Scr.ScreenKuiCount[0]));
    FillList(Cmb_gm50[1], PileSelectorItems(kPerpPilePrefix, Scr.ScreenKuiCount[1]));
    for (int i = 0; i < 2; ++i) Cmb_gm50[i]->SetListIndex(0);  // its Click shows pile row 1
    for (int i = 0; i < 2; ++i) KuiDosoListText[i] = ListText(Cmb_gm50[i]);
}

void DosoScreen::Fill_GridofDoso(ui::NvrGrid& grid)
{
    Set_GridofDoso(grid);
    Refill_GridofDoso(grid);
}

void DosoScreen::Refill_GridofDoso(ui::NvrGrid& grid)
{
    grid.SetRedraw(false);
    GridCells cells(grid);
    const KuiDosoRecord* doso = ShownPile();
    Fill_DosoRows(cells, doso ? *doso : KuiDosoRecord{}, Prj.DosoFactors.WallFrictionRule);
    grid.SetRedraw(true);
}

void DosoScreen::Read_GridofDoso(ui::NvrGrid& grid)
{
    grid.EndEdit();
    KuiDosoRecord* doso = ShownPile();
    if (!doso) return;  // a slot outside the table: nothing to write into
    grid.SetRedraw(false);
    ::Read_GridofDoso(GridCells(grid), *doso, Prj.DosoFactors.WallFrictionRule);
    grid.SetRedraw(true);
}

// ---------------------------------------------------------------------------
// Show, check, store

void DosoScreen::Show()
{
    Fill_GridofDoso(*GridofDoso);
    // The α boxes are hidden; they show the project's α, so that showing the
    // screen never changes a stored value behind the save prompt.
    for (int i = 0; i < 2; ++i) SetText(Txt_gm4[i], Shown(Prj.KhAlpha[i], "0.0"));
    Op_gm5[Prj.NegFriction == 1 ? 0 : 1]->SetValue(true);
}

bool DosoScreen::Check()
{
    Scr.ReadBackDone = -1;
    bool differs = NumberDiffers(Text(Txt_gm4[0]), Prj.KhAlpha[0]) || NumberDiffers(Text(Txt_gm4[1]), Prj.KhAlpha[1]);
    differs = (Op_gm5[0]->Value() ? 1 : 0) != Prj.NegFriction || differs;
    Read_GridofDoso(*GridofDoso);
    return KuiDosoDiffers(Prj) || differs;
}

void DosoScreen::Store()
{
    if (Scr.ReadBackDone == -1)
        Scr.ReadBackDone = 0;
    else
        Read_GridofDoso(*GridofDoso);
    for (int i = 0; i < 2; ++i) Prj.KhAlpha[i] = ValOf(Text(Txt_gm4[i]));
    Prj.NegFriction = Op_gm5[0]->Value() ? 1 : 0;
}

std::optional<LeaveRefusal> DosoScreen::DroppedRow()
{
    constexpr int kLayersPage = 0;
    if (!ShownPile()) return std::nullopt;  // no pile shown, nothing stored
    return RefusalAt(GridofDoso, kLayersPage, DosoStoredRows());
}

// ---------------------------------------------------------------------------
// Handlers

void DosoScreen::Cmb_gm50_Click(int index)
{
    const std::string text = ListText(Cmb_gm50[index]);
    if (text == KuiDosoListText[index] && Scr.CurKuiPara[0] != 0 && Scr.CurKuiPerp[3] != 0) return;
    const PileChoice choice = ChoosePile({Scr.CurKuiPara[0], Scr.CurKuiPerp[3]},
                                         Scr.ScreenKuiCount,
                                         index == 1,
                                         SelectorRowNumber(text, kPileItemNumberAt));
    if (choice.readBack) {
        GridofDoso->EndEdit();
        if (FirstDroppedRow(GridCells(*GridofDoso), DosoStoredRows())) {
            // The shown pile stays, with the layer it would lose named.
            Cmb_gm50[index]->SetText(Q(KuiDosoListText[index]));
            Refuse_DroppedRow(GridofDoso, DosoStoredRows());
            return;
        }
        Read_GridofDoso(*GridofDoso);
    }
    Scr.CurKuiPara[0] = choice.next.para;
    Scr.CurKuiPerp[3] = choice.next.perp;
    if (Scr.CurKuiPerp[3] > 0) Fill_GridofDoso(*GridofDoso);
    KuiDosoListText[index] = text;
}

void DosoScreen::Bt_gm51_Click(int index) { StepList(Cmb_gm50[index / 4], index % 4); }

void DosoScreen::Bt_gm5_Click(int index)
{
    // Every command first takes the shown pile from the two selectors.
    Scr.CurKuiPara[0] = SelectorRowNumber(ListText(Cmb_gm50[0]), kPileItemNumberAt);
    Scr.CurKuiPerp[3] = SelectorRowNumber(ListText(Cmb_gm50[1]), kPileItemNumberAt);
    switch (index) {
    case 0:
    case 1: Copy_Soil(index == 0); break;
    case 2: Cal_GroundSurface(); break;
    default:
        // One dialog, modeless: the screen stays usable, and the dialog in
        // front of it. It takes the focus itself (there may be no window
        // manager to give it).
        if (!dialog_) {
            dialog_ =
                new FrmDoso({[this] { Read_GridofDoso(*GridofDoso); }, [this] { Refill_GridofDoso(*GridofDoso); }},
                            GridofDoso->window());
        }
        dialog_->show();
        dialog_->raise();
        dialog_->activateWindow();
        break;
    }
}

void DosoScreen::Copy_Soil(bool perpendicular)
{
    GridofDoso->EndEdit();
    if (ShownPile() && Refuse_DroppedRow(GridofDoso, DosoStoredRows())) return;  // the copy would leave it out
    if (!AskCopy(perpendicular
                     ? "法線直角方向の杭の土層データを現在表示している土層データでコピーします。"
                     : "法線平行方向の杭の列毎の土層データを現在表示している杭の列毎の土層データでコピーします。",
                 "確認"))
        return;
    Read_GridofDoso(*GridofDoso);
    Copy_PileGroup(Prj.KuiTable,
                   PileGroup::Soil,
                   perpendicular ? CopyWay::Perpendicular : CopyWay::Parallel,
                   Scr.CurKuiPara[0],
                   Scr.CurKuiPerp[3],
                   Scr.ScreenKuiCount);
}

void DosoScreen::Cal_GroundSurface()
{
    const GroundInputs in = GroundInputsOf(Prj, Scr.GroundLeftEmpty);
    if (const std::string missing = MissingGroundDataText(in); !missing.empty()) {
        ShowRefusal(missing);
        return;
    }
    // A depth typed as a depth (positive) would put the sea bed above the deck.
    for (const auto& [side, depth] : {std::pair{0, in.depthFront}, std::pair{1, in.depthBack}})
        if (depth > in.bottom) {
            ShowRefusal(DesignDepthAboveDeckText(side, depth, in.bottom));
            return;
        }
    Set_GroundSurface(Prj, in, Scr.ScreenKuiCount);
    // Only the first layer's top of the shown pile is rewritten; the other
    // cells stay as typed.
    if (const KuiDosoRecord* doso = ShownPile()) GridofDoso->SetCellText(1, 1, Q(Shown(doso->DosoTop[1], "##0.000")));
}

// A number column refuses a text that is not a number as a whole; the cell
// keeps its value. An empty cell is no layer value (it ends the layers in
// column 1).
bool DosoScreen::GridofDoso_ValidateEdit(int row, int col, const std::string& typed)
{
    if (!Check_NumberCell(*GridofDoso, row, col, typed)) return false;
    if (col != 1 && !Check_EmptiedCell(*GridofDoso, row, col, typed))
        return false;  // a top level keeps the layer rule below
    if (const std::optional<double> bottom = StoredDeckBottom(Prj, Scr.GroundLeftEmpty);
        col == 1 && !typed.empty() && bottom && ValOf(typed) > *bottom) {
        ShowRefusal(LayerTopAboveDeckText(Scr.CurKuiPara[0], Scr.CurKuiPerp[3], row, ValOf(typed), *bottom));
        return false;
    }
    if (const std::string refusal = LayerTopRefusal(
            GridCells(*GridofDoso), row, typed, run_rules::PileWords(Scr.CurKuiPara[0], Scr.CurKuiPerp[3]));
        col == 1 && typed != S(GridofDoso->CellText(row, col)) && !refusal.empty()) {
        ShowRefusal(refusal);
        return false;
    }
    if (col == 1 && !typed.empty()) GridofDoso->SetCellText(row, 0, QString::number(row));  // a layer gets its number
    const bool holdsValues = OtherNumbersHeld(*GridofDoso, row, col);
    if (!typed.empty() || !DosoEmptyingDropsLayers(GridCells(*GridofDoso), row, col, holdsValues)) return true;
    // The layer or the layers below would not be read back.
    ShowRefusal(holdsValues ? kRowHoldsValuesMessage : kRowsBelowMessage);
    return false;
}

void DosoScreen::Txt_gm4_LostFocus(int index)
{
    Check_TypedBox(
        Txt_gm4[index], BoxRange(BoxArray::Txt_gm4, index), [index](std::string_view text, std::string_view entered) {
            return Check_NumberValue(BoxArray::Txt_gm4, index, text, entered);
        });
}
