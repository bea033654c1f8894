// Collects the nodes, members, section rows and soil rows of the frame.
#include "generator/pier_model.h"

void CPierModel::BuildSectionTable()
{
    // The section table numbers the nodes and members for the file here.
}
