/*
 * Holds the global project and shell state, and works out values that depend on other project
 * fields. The Derive and Adjust functions write into the project passed in, while the others only
 * return a result. Nothing here reruns by itself, so callers must repeat a derivation after
 * changing its inputs.
 */
#include "main/model/model.h"

#include "common/derived_values.h"

#include <algorithm>
#include <array>

Project Prj;
ProgramState App;

void Resize_KuiTable(KuiTableType& table, int para, int perp)
{
    table.resize(static_cast<std::size_t>(para) + 1);
    // Runs after the outer resize so that newly added rows get their columns too.
    for (auto& row : table) row.resize(static_cast<std::size_t>(perp) + 1);
}

int16_t KuiTypeOf(std::string_view steelGrade)
{
    // Clamping the start keeps substr from throwing on texts under three characters; they give an
    // empty piece and so 1.
    return steelGrade.substr(std::min<std::size_t>(3, steelGrade.size()), 3) == "400" ? 0 : 1;
}

void Derive_CaseIndex(Project& prj)
{
    for (int i = 0; i < 6; ++i)
        prj.CaseIndexPerp[i] =
            prj.CaseFlag[i] >= FileCode(cal_codes::CaseUse::Examined) ? static_cast<int16_t>(i) : int16_t{-1};
    // Reads the indices set just above, so this loop must come second.
    for (int j = 0; j < 4; ++j)
        prj.CaseIndexPara[j] = prj.CaseIndexPerp[j] >= 0 ? static_cast<int16_t>(j + 6) : int16_t{-1};
}

double RcSlabThick(const Project& prj, double pavement)
{
    return derived_values::RcSlabThick(prj.DeckTopLevel, prj.DeckBottomLevel, pavement);
}

double RcSlabThick(const Project& prj) { return RcSlabThick(prj, prj.Jobuko.PaveThick); }

void Derive_SlabThick(Project& prj)
{
    // Other pier types keep their stored thickness.
    if (prj.PierType == PierKind::Rc) prj.Jobuko.SlabThick = RcSlabThick(prj);
}

void Adjust_GaibuCaseNo(Project& prj)
{
    if (prj.CalDirection != StudyDirection::Perp && prj.GaibuCaseNo < 6)
        prj.GaibuCaseNo += 6;
    else if (prj.CalDirection == StudyDirection::Perp && prj.GaibuCaseNo > 5)
        prj.GaibuCaseNo -= 6;
}

std::string LoadCaseName(int code)
{
    static const std::array<const char*, 6> names = {
        "常時", "地震時", "クレーン設置時", "クレーン設置時＋地震時", "牽引時", "接岸時"};
    if (code >= 0 && code <= 5) return names[static_cast<std::size_t>(code)];
    if (code >= 6 && code <= 9) return names[static_cast<std::size_t>(code - 6)];
    return {};
}

// With 7 stored, only CaseFlag[3] examined and a parallel study, 7 reduces to 1, which is not
// offered; first becomes 3 and the result is 9.
int16_t OfferedGaibuCase(const Project& prj)
{
    const int stored = prj.GaibuCaseNo > 5 ? prj.GaibuCaseNo - 6 : prj.GaibuCaseNo;
    const bool bothOff = prj.CaseFlag[1] + prj.CaseFlag[3] == 0;  // the list then raises both
    int first = -1;
    for (int c : {1, 3}) {
        if (!bothOff && prj.CaseFlag[c] != FileCode(cal_codes::CaseUse::Examined)) continue;
        if (c == stored) return prj.GaibuCaseNo;
        if (first < 0) first = c;
    }
    if (first < 0) return prj.GaibuCaseNo;
    return static_cast<int16_t>(prj.CalDirection != StudyDirection::Perp ? first + 6 : first);
}
