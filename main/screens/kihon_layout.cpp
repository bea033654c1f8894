// Screen 1's controls on the four pages of Tab_gm(0), and the set-up of its
// lists and grids.

#include "main/screens/kihon_controls.h"

#include "main/screens/core/kihon_tables.h"
#include "main/screens/core/typed_values.h"
#include "main/screens/screenwidgets.h"
#include "platform/line_ends.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QValidator>

namespace {

// At 1440 twips to the inch this is 3.75 by about 4.03 inches.
constexpr int kFigureWidth = 5400, kFigureHeight = 5800;  // twips, both pictures of the screen

/// Refuses a key or a paste that would take a text past `units` half-width
/// characters; a text set by the program is not checked.
class HalfWidthLimit : public QValidator {
public:
    HalfWidthLimit(int units, QObject* parent)
        : QValidator(parent),
          units_(units)
    {
    }
    // Answers Invalid rather than Intermediate, because Intermediate would let the text box keep
    // the edit. A text of exactly `units_` is still accepted.
    State validate(QString& input, int&) const override
    {
        // A control character (a pasted tab or NUL) is no part of a job name.
        const std::string text = input.toStdString();
        // Only whether a reason came back matters here, so the name passed for its wording is left
        // empty.
        return HalfWidthUnits(text) <= units_ && ControlCharacterReason(text, "").empty() ? Acceptable : Invalid;
    }

private:
    int units_;
};

}  // namespace

// The job name runs across both columns at the top; the four option groups stand below it at the
// left, beside a picture that takes the spare width.
void KihonControls::BuildPage0(QWidget* page)
{
    auto* grid = new QGridLayout(page);
    Frm_gm1[12] = NewFrame("業務名称  （半角６０文字まで）", page);
    Txt_gm00 = new ui::TextBox(Frm_gm1[12]);
    // The text box is the validator's parent and deletes it along with itself.
    Txt_gm00->setValidator(new HalfWidthLimit(kJobNameUnits, Txt_gm00));
    (new QHBoxLayout(Frm_gm1[12]))->addWidget(Txt_gm00);
    grid->addWidget(Frm_gm1[12], 0, 0, 1, 2);

    // `frame` is an index into Frm_gm1 and each option's number an index into Op_gm0. The order in
    // the list decides only the order on the page.
    struct Group {
        int frame;
        const char* caption;
        std::vector<std::pair<int, const char*>> options;
    };
    // The numbers are fixed by their readers: PcPier asks option 0, RcPier option 1 and StudyPerp
    // option 5. That is why the study direction can list 5 before 4; renumbering would change what
    // the accessors report, while reordering does not.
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
        }
        left->addWidget(Frm_gm1[g.frame]);
    }
    // The stretch takes up the spare height and keeps the groups together at the top.
    left->addStretch();
    grid->addLayout(left, 1, 0);
    // The pointer is not kept, so this builder leaves Pic_bm1[0] null.
    grid->addWidget(NewPictureBox("Pic_bm1_0", page), 1, 1);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(1, 1);
}

// Beside the figure the inputs stand in two narrow columns: the deck and the
// ground with their captions beside the boxes, the slab and the concrete
// with their captions above.
void KihonControls::BuildPage1(QWidget* page)
{
    auto* grid = new QGridLayout(page);
    // Puts the caption above its input. The left alignment keeps the input at its own width
    // instead of stretching it across the column.
    auto stacked = [](QWidget* frame, QVBoxLayout* column, const char* caption, QWidget* input) {
        column->addWidget(NewLabel(caption, frame));
        column->addWidget(input, 0, Qt::AlignLeft);
    };
    ui::Frame* deck = NewFrame("上部工形状", page);
    // Txt_gm01_ is shared by the frames of this page: 0 to 3 for the deck, 4 for the slab, 5 to 8
    // for the ground, and 9 and 10 for the concrete.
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

    // The first column holds the deck above the ground, the second the slab above the concrete.
    // Each column layout starts without a parent and is owned by the page's grid once addLayout
    // has taken it.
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

void KihonControls::BuildPage2(QWidget* page)
{
    auto* grid = new QGridLayout(page);
    Frm_gm1[5] = NewFrame("杭配置位置", page);
    auto* rows = new QGridLayout(Frm_gm1[5]);
    // Index 0 is the direction parallel to the face line and 1 the perpendicular one, for the
    // counts, the pile grids and their editors, and also for the examination lists below.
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
        // Created after the grids because Qt stacks later siblings on top; made earlier, the
        // editors would lie hidden beneath them.
        Txt_gm021[i] = new ui::TextBox(Frm_gm1[5]);
        Txt_gm021[i]->SetAlignment(ui::Align::Right);
        Txt_gm021[i]->SetBackColor(kOverlayEditorColor);
        Txt_gm021[i]->SetVisible(false);
    }

    Frm_gm1[11] = NewFrame("受梁の設置方向", page);
    auto* beams = new QHBoxLayout(Frm_gm1[11]);
    // Only entries 2 and 3 are made, the two that BeamsPerp and BeamsPara read; this builder
    // leaves entries 0 and 1 null.
    for (int i : {2, 3}) {
        Op_gm1[i] = new ui::OptionButton(i == 2 ? "法線直角方向" : "法線平行方向", Frm_gm1[11]);
        beams->addWidget(Op_gm1[i]);
    }
    Frm_gm1[14] = NewFrame("計算検討箇所", page);
    auto* exam = new QGridLayout(Frm_gm1[14]);
    const char* lists[2] = {"法線平行方向の検討位置", "法線直角方向の検討位置"};
    for (int i = 0; i < 2; ++i) {
        Cmb_gm010[i] = new ui::DropList(Frm_gm1[14]);
        Cmb_gm010[i]->setMinimumContentsLength(26);
        Lbl_gm1[110 + i] = NewLabel(lists[i], Frm_gm1[14]);
        // Each list takes two rows, caption and box: list 0 uses rows 0 and 1, list 1 rows 2 and
        // 3.
        exam->addWidget(Lbl_gm1[110 + i], 2 * i, 0);
        exam->addWidget(Cmb_gm010[i], 2 * i + 1, 0);
    }
    Pic_bm1[2] = NewFigurePicture("Pic_bm1_2", page, kFigureWidth, kFigureHeight);
    // A child of the picture, so the label is placed in the picture's own coordinates. It stays
    // hidden until a row is edited.
    Lbl_gm01 = new ui::Label({}, Pic_bm1[2]);
    Lbl_gm01->SetVisible(false);
    grid->addWidget(Frm_gm1[5], 0, 0);
    grid->addWidget(Frm_gm1[11], 1, 0);
    grid->addWidget(Frm_gm1[14], 2, 0);
    // Spans the rows of the three frames and the stretching row 3, so a tall picture does not pull
    // the frames apart.
    grid->addWidget(Pic_bm1[2], 0, 1, 4, 1, Qt::AlignRight | Qt::AlignTop);
    grid->setRowStretch(3, 1);
    grid->setColumnStretch(1, 1);
}

void KihonControls::BuildPage3(QWidget* page)
{
    auto* grid = new QGridLayout(page);
    Frm_gm1[8] = NewFrame("腐食 ", page);
    auto* corrosion = new QGridLayout(Frm_gm1[8]);
    // Txt_gm03_ is spread over the page: 0 to 2 here, 3 for the soil, 4 to 6 and 12 to 14 for the
    // capacity, 7 to 9 for the tolerances, and 10 and 11 for the convergence.
    AddNumberRows(Frm_gm1[8],
                  corrosion,
                  0,
                  Txt_gm03_,
                  {{0, "電気防食有効年数（年）"}, {1, "耐用年数（年）"}, {2, "電気防食効率"}});
    auto* selector = new QHBoxLayout;
    Cmb_gm1 = new ui::DropList(Frm_gm1[8]);
    selector->addWidget(Cmb_gm1);
    // Called between the list and the copy button so that the step buttons stand between them in
    // the row. The callback is empty because the builder attaches no behaviour.
    Bt_gm11 = NewStepButtons(Frm_gm1[8], selector, [](int) {});
    Bt_gm1 = new ui::CommandButton("一括コピー", Frm_gm1[8]);
    selector->addWidget(Bt_gm1);
    selector->addStretch();
    // The three number rows occupy rows 0 to 2, so the selector goes into row 3 and the grid into
    // row 4. Another number row would have to push both down.
    corrosion->addLayout(selector, 3, 0, 1, 2);
    GridofFsk = new ui::NvrGrid(Frm_gm1[8]);
    corrosion->addWidget(GridofFsk, 4, 0, 1, 2);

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
    // Row 6 follows the six number rows 0 to 5 added above.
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
    // Starts at row 1 because the tolerance frame fills row 0.
    AddNumberRows(Frm_gm1[13], convergence, 1, Txt_gm03_, {{10, "収束打切り回数"}, {11, "部材分割ピッチ (m)"}});

    grid->addWidget(Frm_gm1[8], 0, 0, 2, 1);
    grid->addWidget(soil, 2, 0);
    grid->addWidget(Frm_gm1[15], 0, 1);
    grid->addWidget(Frm_gm1[13], 1, 1, 2, 1);
    grid->setRowStretch(1, 1);
}

// ---------------------------------------------------------------------------
// Set-up

void KihonControls::Set_ConnectionLists()
{
    // Both lists get the same entries in the same order, so a position means the same connection
    // in either.
    for (ui::DropList* list : Cmb_gm001) FillList(list, {"固定", "ピン", "水平ローラー", "剛結", "鉛直ローラー"});
}

void KihonControls::Set_GridofPile()
{
    for (ui::FlexGrid* grid : GridofPile) {
        grid->SetCols(2);
        grid->SetRows(8);
        grid->SetColWidth(0, 700);
        grid->SetColWidth(1, 900);
        // Sized for both columns and seven rows, plus a fixed margin each way.
        SizeGrid(grid, 2 * grid->CellWidth() + 120, 7 * grid->CellHeight() + 192);
        grid->SetTextMatrix(0, 0, "杭列");
        grid->SetTextMatrix(0, 1, "列間隔");
        grid->SetEnabled(false);
    }
}

void KihonControls::Set_GridofFsk(ui::NvrGrid& grid, ui::StatusBar* hintPanel)
{
    // Redrawing is off during the set-up and must be switched on again at the end. Reset comes
    // before the sizes and formats because it would discard them.
    grid.SetRedraw(false);
    grid.Reset();
    // One row more than the data rows, for the headings in row 0.
    grid.SetRows(kFskGridRows + 1);
    grid.SetCols(5);
    grid.SetFixedRows(1);
    grid.SetFixedCols(1);
    // Headings, widths, formats and hints are parallel arrays, entry c describing column c.
    // Another column needs an entry in all four, besides a larger column count and loop bound.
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
    // With wrapping on and eliding off, the long headings break into lines within the taller row 0
    // instead of being cut short with dots.
    grid.setWordWrap(true);
    grid.setTextElideMode(Qt::ElideNone);
    // Columns 1 and 4 offer a choice instead of free typing; the bar separates the entries of a
    // list.
    grid.SetColKind(1, 1);
    grid.SetColList(1, "直接入力|仮想地表面");
    grid.SetColKind(4, 1);
    grid.SetColList(4, "防食なし|電気防食");
    // Locks column 2, the upper limit, in a row whose column 1 has this value, since the level
    // then follows from the ground. With direct entry neither rule applies and the level is typed.
    grid.AddLockRule(2, 1, kFskVirtualGround);
    grid.AddLockRule(2, 1, kFskDeckBottom);  // a file's upper limit at the deck bottom: no level typed
    grid.SetColAlignment(0, ui::CellAlign::CenterCenter);
    grid.SetHintPanel(hintPanel);
    grid.SetHintsOn(true);
    grid.SetTag("Fsk");
    // The column widths add up to 300 + 1000 + 3 × 900 = 4000, and 110 more is the margin, as in
    // the height. The height holds the heading and five rows.
    SizeGrid(&grid, 4110, grid.RowHeight(0) + 5 * grid.RowHeight(1) + 110);
    grid.SetRedraw(true);
}
