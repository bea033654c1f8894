// Collects the nodes, members, section rows and soil rows of the frame.
#pragma once

#include "generator/pier_model.h"

void BuildSectionTable(CPierModel& model);

/// Section-table helpers: a pile row of part 0/1 with corrosion c (m), a
/// rectangle row of the deck, and numbering of nodes and members for the file.
CSectionData* PileSectionRow(CPierModel& model, const CKui& kui, int part, double corrosion);

CSectionData* DeckSectionRow(CPierModel& model, double width, double depth);

void AddFrameNode(CPierModel& model, CFrameNode* node);

void AddFrameMember(CPierModel& model, CFrameMember* member);
