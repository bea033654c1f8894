// The values a project file carries that the main program derives from other
// fields or copies from its catalogues: Open names each one the file gives
// otherwise, in the screens' words, since the run and the save use the
// derived value (common/derived_values.h) and not the file's.
#pragma once

#include "main/model/model.h"

#include <string>
#include <vector>

/// Each value of the file `fileLines` (read into `read`) that the run
/// derives otherwise: the pier's form from the batter angles, an RC deck's
/// slab, a PC deck's girder spans (SL, GL, KS and their count), the examined
/// frame of each study direction as the pile rows give it (a pair flag on
/// rows that do not stand at one place), and the catalogue's copies (a
/// pile's section values, the girder's). Each entry names the screen's
/// field, the file's value and the value the run takes. None when the file
/// carries what the run derives.
std::vector<std::string> DerivedDifferences(const Project& read, const std::vector<std::string>& fileLines);

/// What Open says before DerivedDifferences.
inline constexpr const char* kDerivedWords =
    "次の値は入力する値ではなく、他の値やカタログから導かれます。ファイルの値とは異なる、導かれた値で計算します。";
