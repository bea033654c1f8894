/*
 * Looks up a load-case name for the chosen direction, perpendicular winning if both are set, and
 * keeps the current code when the lookup is negative.
 */
#include "main/screens/core/selectors.h"

#include "main/screens/core/gaibu_tables.h"

int16_t LoadCaseCode(const std::string& name, bool perpChosen, bool paraChosen, int16_t current)
{
    if (!perpChosen && !paraChosen) return current;
    const int code = LoadCaseCode(name, !perpChosen);
    return code < 0 ? current : static_cast<int16_t>(code);
}
