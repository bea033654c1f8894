// What a name in the program folder can be instead of a regular file of the
// program's own, for the guards of the lock files and the outputs: links
// (dangling or not), a folder, a named pipe, a device node and a second name
// of another file (a hard link).
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace testsupport {

enum class ForeignKind { DanglingLink, LinkToFile, Folder, Fifo, Device, HardLink };

struct ForeignName {
    ForeignKind kind;
    const char* name;  // for test names
    const char* what;  // for messages
};

/// Every kind, each once.
const std::vector<ForeignName>& ForeignNames();

/// A parameterised test's name for a case: its `name`.
std::string ForeignNameTestName(const testing::TestParamInfo<ForeignName>& param);

/// Puts `kind` at `path`. The links and the hard link lead to `outside`, a
/// regular file made (holding "outside") when it is not there. False, with
/// the reason in `whyNot`, when it cannot be made here (a device node needs
/// the right to make one).
bool PlaceForeignName(ForeignKind kind, const std::filesystem::path& path, const std::filesystem::path& outside,
                      std::string& whyNot);

/// What is at `path` without following a link, to see that it was left as
/// it was: its type, its file (device and inode) and its number of names.
std::string NameState(const std::filesystem::path& path);

}  // namespace testsupport
