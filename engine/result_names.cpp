/*
 * Tests a bare file name against one case-sensitive pattern.
 */
#include "engine/result_names.h"

#include <regex>

namespace tornquil {

bool IsResultFile(std::string_view name)
{
    // The 1 is the direction sign's digit: D-11000.dat is step 1000.
    static const std::regex kResultName(
        "datalist2?\\.csv|pilnumber\\.qqq|kui_siji\\.csv|data_pmax[01]\\.csv|h_sig[01]\\.csv|"
        "KEKKA[01]\\.DAT|RSLT[01]\\.DAT|(Danmen|Heni)-?1[0-9]{3,}\\.csv|(D|H|jbD|jbH)-?1[0-9]{3,}\\.dat");
    return std::regex_match(name.begin(), name.end(), kResultName);
}

}  // namespace tornquil
