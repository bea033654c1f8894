// The job of Mirelka, step by step: read the calculation file, idealise the
// examined frame of the pier, write the frame-model file with its side files.
#include "generator/generate.h"

#include "generator/chk_data.h"
#include "generator/deck.h"
#include "generator/divide_kui.h"
#include "generator/frame_file.h"
#include "generator/kui_heads.h"
#include "generator/prepare_loads.h"
#include "generator/read_cal_file.h"
#include "generator/section_table.h"
#include "generator/shgn.h"

void Generate(CPierModel& model)
{
    LoadModelFromCalFile(model);
    PrepareLoads(model);
    PlaceKuiHeads(model);
    DivideKui(model);
    SetSpanLengths(model);
    WriteChkData(model);
    BuildDeck(model);
    BuildSectionTable(model);
    if (model.Cal.CalDirection == StudyDirection::Perp)
        WriteFrameFile(model);
    else
        WriteFrameFileParallel(model);
    WriteShgn(model);
    model.CommitOutputs();
    model.FreeModel();
}
