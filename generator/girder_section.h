// Hollow-girder deck: joints between the girders, the girder loads per span,
// the composite section of one girder with its share of joint concrete and
// the two curb sections. Lengths in m, areas in m2, loads in kN/m.
#pragma once

#include "generator/pier_model.h"

void PrepareBeamSection(CPierModel& model);
