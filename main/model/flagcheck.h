// Checks of the flag files the child programs leave in the program folder.
// A missing or short flag file means the child did not finish its work: the
// run stops with the path followed by "ファイルを開けません".
#pragma once

#include "main/model/model.h"

#include <cstdint>
#include <string>

/// "CHK_DATA" of `folder`, five lines written by the generator: the first
/// line whose value is 1 shows its message (title "入力値エラー", error icon)
/// and gives 1; any other value is clear. Line 5 (a span whose end zones
/// overlap, which the frame could not hold as typed) stops the run as the
/// others do. 1 also when the file is missing, short or unreadable (with
/// the message above).
int16_t Chk_ModelFlags(const std::string& folder = App.AppPath);

/// "CAL_FLG" of `folder`, written by the engine: 0 gives 0; any other value
/// (-1: cancelled) gives 1 without a message. A missing, empty or unreadable
/// file gives 1 with the message above.
int16_t Chk_CalFlag(const std::string& folder = App.AppPath);
