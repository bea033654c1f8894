// The choices a save needs: a list that a new row or layer leaves unchosen
// (its code outside the set the file's reader takes) is refused before the
// project is written, in the screens' words, so that every file saved opens.
#pragma once

#include "main/model/model.h"

#include <string>

/// The refusal of the first list left unchosen, "" when every list holds a
/// choice: a soil layer without its Kh method (a layer added by typing its
/// level, the method list never opened).
std::string MissingChoiceRefusal(const Project& prj);

/// What a save says of a PC deck whose girders no longer fit it (a curb,
/// a width or the girder's section changed since the count was typed): the
/// girder count's words and why; "" when they fit or the pier has none.
std::string GirderFitNotice(const Project& prj);
