#include "main/screens/core/selectors.h"

#include <algorithm>
#include <array>

int16_t LoadCaseCode(const std::string& name, bool perpChosen, bool paraChosen, int16_t current)
{
    if (!perpChosen && !paraChosen) return current;
    if (name == "牽引時") return 4;
    if (name == "接岸時") return 5;
    static const std::array<const char*, 4> kBoth = {"常時", "地震時", "クレーン設置時", "クレーン設置時＋地震時"};
    const auto it = std::find(kBoth.begin(), kBoth.end(), name);
    if (it == kBoth.end()) return current;
    const int code = static_cast<int>(it - kBoth.begin());
    return static_cast<int16_t>(perpChosen ? code : code + 6);
}
