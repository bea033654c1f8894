#include "main/model/model.h"

#include "main/model/filecommands.h"
#include "main/model/helpers.h"

#include <algorithm>

Project Prj;
ProgramState App;

std::string ProjectCaption(const std::string& dataFileName)
{
    return kCaptionPrefix + DropLastChars(dataFileName, 4);  // less ".qsb"
}

void Resize_KuiTable(KuiTableType& table, int para, int perp)
{
    table.resize(static_cast<std::size_t>(para) + 1);
    for (auto& row : table) row.resize(static_cast<std::size_t>(perp) + 1);
}

int16_t KuiTypeOf(std::string_view steelGrade)
{
    return steelGrade.substr(std::min<std::size_t>(3, steelGrade.size()), 3) == "400" ? 0 : 1;
}

void Derive_CaseIndex(Project& prj)
{
    for (int i = 0; i < 6; ++i) prj.CaseIndexPerp[i] = prj.CaseFlag[i] >= 1 ? static_cast<int16_t>(i) : int16_t{-1};
    for (int j = 0; j < 4; ++j)
        prj.CaseIndexPara[j] = prj.CaseIndexPerp[j] >= 0 ? static_cast<int16_t>(j + 6) : int16_t{-1};
}

void Adjust_GaibuCaseNo(Project& prj)
{
    if (prj.CalDirection != 0 && prj.GaibuCaseNo < 6)
        prj.GaibuCaseNo += 6;
    else if (prj.CalDirection == 0 && prj.GaibuCaseNo > 5)
        prj.GaibuCaseNo -= 6;
}
