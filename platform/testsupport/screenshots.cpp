/*
 * Treats an empty environment setting like a missing one, so callers test only for nullptr.
 */
#include "screenshots.h"

#include <cstdlib>

namespace testsupport {

const char* ScreenshotDir()
{
    const char* dir = std::getenv("QSB_SCREENSHOT_DIR");
    return dir != nullptr && *dir != '\0' ? dir : nullptr;
}

}  // namespace testsupport
