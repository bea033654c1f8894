// A document the user chose to save (a project file): written as
// WriteTextLines writes (platform/textfile.h), except that a name that is a
// symbolic link, where the user keeps the documents elsewhere, replaces the
// file the link leads to and the link stays. That file must be a regular
// file or a new name. The program folder's own outputs never follow a link.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

/// Once written, the temporaries an earlier save of the same file left when
/// it was killed are removed (RemoveLeftoverTemporariesOf).
void WriteDocumentLines(const std::filesystem::path& path, const std::vector<std::string>& utf8Lines);
