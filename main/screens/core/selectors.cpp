#include "main/screens/core/selectors.h"

#include <algorithm>
#include <array>

int16_t StepListPosition(int button, int16_t kept, int count)
{
    if (count <= 0) return -1;
    const int last = count - 1;
    int p = kept;
    switch (button & 3) {
    case 0: p = 0; break;
    case 1: p = kept - 1; break;
    case 2: p = kept + 1; break;
    default: p = last; break;
    }
    return static_cast<int16_t>(std::clamp(p, 0, last));
}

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
