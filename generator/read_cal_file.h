// The calculation file "TVK_WIN.CAL" (read by common's ReadCalFile) made into
// the pier model: the reader's record kept as it is (CPierModel::Cal, the
// file's units), and beside it what the model makes of it: values converted
// to m, m2, m3, m4 and kN/m2, the records the frame builder works on, and the
// values derived from the file. One step per block of the file, in file order.
#pragma once

#include "generator/pier_model.h"

void LoadModelFromCalFile(CPierModel& model);
