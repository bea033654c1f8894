// The frame-model file "WIN_GZT2.CAL" for the analysis engine.
#include "generator/pier_model.h"

void CPierModel::WriteFrameFile()
{
    // Frame perpendicular to the face line.
}

void CPierModel::WriteFrameFileParallel()
{
    // Frame parallel to the face line.
}
