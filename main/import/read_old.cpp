// The reading rules of files of the old TVK format, on the project-file
// reader.
#include "main/import/import_old.h"

#include "main/model/inputcheck.h"
#include "main/model/snapshot.h"
#include "main/reader/read_project.h"

namespace {

ReadPolicy OldFilePolicy()
{
    ReadPolicy policy;
    policy.refuseNewer = false;  // any version is read
    policy.everyPileFrom = kOldVersionEveryPile;
    // Files of the old TVK format right-align the yield stress in characters 15-25;
    // field 12-22 alone would cut its last digits.
    policy.wideYieldStress = true;
    policy.plasticityValues = false;  // the counts and widths carry over, the values do not
    policy.girderValues = false;
    // Files of the old TVK format carry some fields with other decimals (a pitch of
    // 0.25): they are taken as read.
    policy.onePrecision = false;
    return policy;
}

}  // namespace

bool Read_OldFile(const std::string& path, Project& prj) { return Read_DataFile(path, OldFilePolicy(), prj); }

bool Import_OldFile(const std::string& path, Project& prj)
{
    // What the screens would change once they show it is refused whole: an
    // import is saved as it was read.
    ReadPolicy policy = OldFilePolicy();
    policy.screenRule = ReadPileRowsRefusal;
    if (!Read_DataFile(path, policy, prj)) return false;
    if (Conv_OldDriving(prj)) Save_Snapshot(prj);
    return true;
}
