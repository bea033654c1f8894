// Lines of the report summary "shgn.csv" that describe a PC deck: the cap
// beam, girders and curbs, the deck section rows, and the deck weights of
// the frame along a cap beam or across the cap beams.
#pragma once

#include <string>
#include <vector>

#include "generator/pier_model.h"

/// Report-summary lines of a PC deck: cap beam, girders, curbs and deck
/// section rows; then its deck weights (these set DeckWeightSum to W).
void AppendShgnBeamLines(CPierModel& model, std::vector<std::string>& lines);

void AppendShgnBeamWeightLines(CPierModel& model, std::vector<std::string>& lines);

/// Summary line of a deck section row, its properties recomputed:
/// b or D (m), h or t (m), area (cm2), second moment (cm4), E (kN/m2).
std::string ShgnSectionRowLine(CSectionData row);
