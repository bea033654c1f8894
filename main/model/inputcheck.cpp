#include "main/model/inputcheck.h"

#include "platform/userio.h"
#include "platform/vbnumber.h"

#include <algorithm>
#include <initializer_list>
#include <string>

namespace {

constexpr const char* kInputError = "入力値エラー";
constexpr const char* kSettingError = "設定エラー";
constexpr int kDecimals = 6;  // model values shown as text

const InputScreenTexts* registeredScreen = nullptr;

double Value(const std::string& text) { return LeadingNumber(text); }

bool Filled(const std::string& text) { return Value(text) != 0; }

int16_t Fail(const std::string& message, const char* title)
{
    Ui().MessageBox(message, title, MsgButtons::Ok, MsgIcon::Critical);
    return 1;
}

bool AllFilled(const InputScreenTexts& screen, std::initializer_list<int> gm03)
{
    for (int index : gm03)
        if (!Filled(screen.Txt_gm03(index))) return false;
    return true;
}

/// Check 4: the first corrosion range of each pile column, when given by value,
/// lies no higher than the deck bottom.
bool CorrosionBelowDeck(const Project& prj)
{
    if (prj.KuiTable.empty()) return true;
    const std::vector<KuiRecord>& columns = prj.KuiTable[0];
    for (int i = 1; i <= prj.KuiCountPerp() && i < static_cast<int>(columns.size()); ++i) {
        const KuiFskRecord& fsk = columns[i].KuiFsk;
        if (fsk.FskCount >= 1 && fsk.FskLimitMode[1] == 0 && fsk.FskUpper[1] > prj.DeckBottomLevel) return false;
    }
    return true;
}

const char* const kBelowDatumHint = "標高は基準面 (DL±0) からの高さで、基準面より下は負の値で入力して下さい。";

std::string Level(double v) { return FormatDouble(v, 3) + " m"; }

/// Check 4, for the ground: the design depths (levels of the sea bed) and
/// every soil layer's top lie no higher than the deck bottom. The message
/// names the screen, the item and the value; empty when all lie below.
std::string GroundAboveDeck(const Project& prj, double deckBottom)
{
    for (int side = 0; side < 2; ++side)
        if (prj.DesignDepth[side] != 0 && prj.DesignDepth[side] > deckBottom)  // 0: the box left empty
            return DesignDepthAboveDeckText(side, prj.DesignDepth[side], deckBottom);
    for (int para = 1; para <= prj.KuiCountPara() && para < static_cast<int>(prj.KuiTable.size()); ++para) {
        const std::vector<KuiRecord>& row = prj.KuiTable[para];
        for (int perp = 1; perp <= prj.KuiCountPerp() && perp < static_cast<int>(row.size()); ++perp) {
            const KuiDosoRecord& doso = row[perp].KuiDoso;
            const int layers = std::min<int>(doso.DosoCount, kMaxDosoCount);
            for (int k = 1; k <= layers; ++k)
                if (doso.DosoTop[k] > deckBottom)
                    return "土質条件画面: " + PileWords(para, perp) + "の第 " + std::to_string(k) +
                           " 層の「層上限の標高」" + Level(doso.DosoTop[k]) + " が上部工下端高 " + Level(deckBottom) +
                           " よりも高い位置で入力されています。\n" + kBelowDatumHint;
        }
    }
    return {};
}

}  // namespace

std::string ModelScreenTexts::Txt_gm01(int index) const
{
    switch (index) {
    case 0: return FormatDouble(prj_.DeckLength, kDecimals);
    case 1: return FormatDouble(prj_.DeckWidth, kDecimals);
    case 2: return FormatDouble(prj_.DeckTopLevel, kDecimals);
    case 3: return FormatDouble(prj_.DeckBottomLevel, kDecimals);
    default: return "";
    }
}

std::string ModelScreenTexts::Txt_gm02(int index) const
{
    return index == 0 || index == 1 ? std::to_string(prj_.KuiCount[index]) : "";
}

std::string ModelScreenTexts::Txt_gm03(int index) const
{
    switch (index) {
    case 4:
    case 5:
    case 6: return FormatDouble(prj_.KhParam[index - 4], kDecimals);
    case 7:
    case 8:
    case 9: return FormatDouble(prj_.ConvTol[index - 7], kDecimals);
    case 10: return std::to_string(prj_.IterLimit);
    case 11: return FormatDouble(prj_.DivPitch, kDecimals);
    case 12: return FormatDouble(prj_.KhParam[3], kDecimals);
    case 13: return FormatDouble(prj_.MpFactor, kDecimals);
    case 14: return FormatDouble(prj_.AllowDuctility, kDecimals);
    default: return "";
    }
}

std::string DesignDepthAboveDeckText(int side, double depth, double deckBottom)
{
    return std::string("基本条件画面: 「") + (side == 0 ? "設計水深 前面" : "設計水深 背面") + "」" + Level(depth) +
           " が上部工下端高 " + Level(deckBottom) + " よりも高い位置で入力されています。\n" + kBelowDatumHint;
}

void SetInputScreenTexts(const InputScreenTexts* screen) { registeredScreen = screen; }

int16_t Chk_InputData(const InputScreenTexts& screen, const Project& prj)
{
    if (!Filled(screen.Txt_gm01(0)) || !Filled(screen.Txt_gm01(1)))
        return Fail("横桟橋の上部工の寸法が入力されていません", kInputError);
    if (!(Value(screen.Txt_gm01(3)) < Value(screen.Txt_gm01(2))))
        return Fail("横桟橋の上部工下端高・上部工下端高の入力が正しくありません", kInputError);
    if (!Filled(screen.Txt_gm02(0)) || !Filled(screen.Txt_gm02(1)))
        return Fail("杭の本数が入力されていません", kInputError);
    if (!CorrosionBelowDeck(prj)) return Fail("腐食上限位置が上部工下端よりも高い位置で入力されています", kInputError);
    if (const std::string ground = GroundAboveDeck(prj, Value(screen.Txt_gm01(3))); !ground.empty())
        return Fail(ground, kInputError);
    if (prj.CalDirection == 1 && prj.ExamPosParaRows.find(',') != std::string::npos)
        return Fail("本システムでは組杭の法線検討方向の検討はできません", kSettingError);
    if (!AllFilled(screen, {4, 5, 6, 12})) return Fail("設計震度が入力されていません", kInputError);
    if (!AllFilled(screen, {14})) return Fail("許容塑性率が入力されていません", kInputError);
    if (!AllFilled(screen, {7, 8, 9, 10, 11})) return Fail("収束計算条件が入力されていません", kInputError);
    if (!AllFilled(screen, {13})) return Fail("全塑性モーメントの補正係数が入力されていません", kInputError);
    return 0;
}

int16_t Chk_InputData()
{
    if (registeredScreen) return Chk_InputData(*registeredScreen, Prj);
    return Chk_InputData(ModelScreenTexts(Prj), Prj);
}

std::string PileWords(int i, int j)
{
    return "法線平行方向 " + std::to_string(i) + " 列目・法線直角方向 " + std::to_string(j) + " 列目の杭";
}

int16_t Chk_RunInput(const Project& prj)
{
    constexpr int kKhMethodFirst = 1;
    constexpr int kKhMethodLast = 6;
    const int rows = std::min<int>(prj.KuiCount[0], static_cast<int>(prj.KuiTable.size()) - 1);
    for (int i = 1; i <= rows; ++i) {
        const int columns = std::min<int>(prj.KuiCount[1], static_cast<int>(prj.KuiTable[i].size()) - 1);
        for (int j = 1; j <= columns; ++j) {
            const KuiDimRecord& dim = prj.KuiTable[i][j].KuiDim;
            if (dim.Length <= 0)
                return Fail("杭寸法画面: " + PileWords(i, j) +
                                "の「杭全長」が入力されていません。\n杭全長を入力して下さい。",
                            kInputError);
            if (dim.Diameter <= 0)
                return Fail("杭寸法画面: " + PileWords(i, j) +
                                "の「杭径」が入力されていません。\n杭径を入力して下さい。",
                            kInputError);
            // With the rigid zone the embedded length is rigid: it must end above the tip.
            if (prj.RigidZone != 0 && dim.Length <= dim.EmbedLength)
                return Fail("杭寸法画面: " + PileWords(i, j) + "の「杭全長」" + FormatDouble(dim.Length, 3) +
                                " m が「埋め込み長」" + FormatDouble(dim.EmbedLength, 3) +
                                " m 以下です。\n杭全長を埋め込み長より長くして下さい。",
                            kInputError);
        }
    }
    for (int i = 1; i <= rows; ++i) {
        const int columns = std::min<int>(prj.KuiCount[1], static_cast<int>(prj.KuiTable[i].size()) - 1);
        for (int j = 1; j <= columns; ++j) {
            const KuiDosoRecord& soil = prj.KuiTable[i][j].KuiDoso;
            const int layers = std::clamp<int>(soil.DosoCount, 0, kMaxDosoCount);
            for (int k = 1; k <= layers; ++k)
                if (soil.KhMethod[k] < kKhMethodFirst || soil.KhMethod[k] > kKhMethodLast)
                    return Fail("土質条件画面: " + PileWords(i, j) + "の第 " + std::to_string(k) +
                                    " 層の「Kh値の計算方法」が入力されていません。\n1～6 のいずれかを選んで下さい。",
                                kInputError);
        }
    }
    return 0;
}
