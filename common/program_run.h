// The start of a child program's run in the program folder: one run at a
// time there, and what a killed run of the same program left removed.
#pragma once

#include "platform/folder_lock.h"

#include <filesystem>
#include <string_view>

/// Throws std::runtime_error ("<folder>: " kAnotherRunText) when another run
/// holds `folder`, the lock's refusal when no lock can be taken there (its
/// file a link, a folder, a named pipe, a device or not ours), or naming the
/// first of the program's outputs (those `ownName` takes) that is there and
/// is not a regular file: nothing is written then. Otherwise removes the
/// temporaries that killed runs left for them.
void BeginRun(const RunLock& run, const std::filesystem::path& folder, bool (*ownName)(std::string_view name));

/// Whether `name` ends in `extension` (".PDT"), in any case.
bool HasExtension(std::string_view name, std::string_view extension);
