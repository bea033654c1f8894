// The report summary "shgn.csv" and the direction flag "hoko.qqq".
#include <string>
#include <vector>

#include "generator/output_file.h"
#include "generator/pier_model.h"

std::vector<std::string> CPierModel::ShgnHeadLines() const
{
    constexpr int kUnusedField = 0;   // fifth field of line 5: nothing is defined for it
    return {
        FormatLine("%d,%d,%d,%d,%.3f,%.3f,%.3f", PierType, BatterPileFlag, CalMethod, CalDirection,
                   ConcreteFck, ConcreteE / 1.0e6, DivPitch),
        FormatLine("%.3f,%.3f,%.3f,%d,%d,%d,%d,%d", ServiceLife, CathodicYears, CathodicRate,
                   ExamCountPara, ExamCountPerp, RoundMethod, KuiWeightMode[0], KuiWeightMode[1]),
        FormatLine("%.3f,%.3f,%.3f,%.3f", KhParam[0], KhParam[1], KhParam[2], KhParam[3]),
        FormatLine("%.3f,%.3f,%.3f,%.3f,%.3f,%d,%d,%d", DeckLength, DeckWidth, DeckTopLevel,
                   DeckBottomLevel, SlabWidth, SlabMode, SlabJoint[0], SlabJoint[1]),
        FormatLine("%.3f,%.3f,%.3f,%.3f,%d", DesignDepth[0], DesignDepth[1], SlopePos[0], SlopePos[1],
                   kUnusedField),
        FormatLine("%d,%d", KuiCountPara, KuiCountPerp),
        FormatLine("%.3f", CalDirection == 0 ? TribWidthPerp : TribWidthPara),
    };
}

void CPierModel::WriteShgn()
{
    // The summary lines of the deck, sections and weights follow the head
    // once the deck builders and the section table fill them; until then
    // only the direction flag is written.
    WriteCrLfLines(Folder / kDirectionFile, {FormatLine("%11d", CalDirection)});
}
