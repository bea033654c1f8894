// The report summary "shgn.csv" and the direction flag "hoko.qqq". The report
// writer reads the summary line by line, so every group below keeps its order
// and its number of lines.
#pragma once

#include <string>
#include <vector>

#include "generator/pier_model.h"

void WriteShgn(CPierModel& model);

/// Head lines H1..H7 of the report summary "shgn.csv".
std::vector<std::string> ShgnHeadLines(const CPierModel& model);

/// Every line of "shgn.csv"; brings pile lengths and a few summary values
/// of the model up to date as it goes (the frame-model file is written by then).
std::vector<std::string> ShgnLines(CPierModel& model);
