// The job of Mirelka, step by step: read the calculation file, idealise the
// examined frame of the pier, write the frame-model file with its side files.
#pragma once

#include "generator/pier_model.h"

/// Runs the whole job in the fixed order. Throws std::runtime_error (with a
/// text naming the file or value) when the input is missing or unusable or
/// an output cannot be written.
void Generate(CPierModel& model);
