// The names of the files Tornquil writes into the program folder.
#pragma once

#include <string_view>

namespace tornquil {

/// A result file that Tornquil writes: the model lists, the files of a
/// direction and those of a step ("D1005.dat", "Danmen-1012.csv").
bool IsResultFile(std::string_view name);

}  // namespace tornquil
