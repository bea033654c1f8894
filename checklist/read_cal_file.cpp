// The calculation file "TVK_WIN.CAL" (read by common's ReadCalFile) as the
// check list's job, every value as written (the list prints them
// unconverted).
#include "checklist/checklist_data.h"
#include "common/datafile.h"
#include "common/exchange_files.h"

namespace {

constexpr int kParallelCaseOffset = 6;  // load cases 6..9 are the parallel direction's

}  // namespace

cal::Pile& CCheckListData::Pile(int row, int column) { return Piles.at(KuiIndex(row, column, KuiCountPerp)); }

const cal::Pile& CCheckListData::Pile(int row, int column) const
{
    return Piles.at(KuiIndex(row, column, KuiCountPerp));
}

const std::vector<cal::CorrosionRow>& CCheckListData::Zones(int column) const
{
    return Corrosion.at(static_cast<std::size_t>(column));
}

std::array<double, 3> CCheckListData::Drive(const cal::Pile& pile) const
{
    return cal::DrivingValues(pile.Driving, DrivingMethod, NakaboriMethod);
}

int CCheckListData::CaseIndex(int kind) const
{
    if (CaseFlag.at(static_cast<std::size_t>(kind)) < 1) return -1;
    return CalDirection == StudyDirection::Perp ? kind : kind + kParallelCaseOffset;
}

void CCheckListData::ReadCalFile() { static_cast<CalFile&>(*this) = ::ReadCalFile(Folder / kCalFile); }
