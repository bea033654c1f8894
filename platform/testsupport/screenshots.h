// Where tests leave the screenshots they take for a person to look at.
#pragma once

namespace testsupport {

/// The folder named by the environment's QSB_SCREENSHOT_DIR; nullptr when it
/// is not set (or empty), and then no screenshot is taken.
const char* ScreenshotDir();

}  // namespace testsupport
