/*
 * Owns the one set of results the window works on, sizes its tables and answers small questions
 * about them. The step tables start at 513 elements (512 rows and the origin) and only grow. The
 * failure box picks its headline by the dynamic type of the error.
 */
#include "main/results/results_data.h"

#include "platform/textfile.h"
#include "platform/userio.h"

#include <algorithm>
#include <iostream>

ResultsData Rslt;

KekkaRec::KekkaRec()
    : Disp(kStepRowsAtStart + 1),
      PushDisp(kStepRowsAtStart + 1),
      Force(kStepRowsAtStart + 1),
      StepKh(kStepRowsAtStart + 1),
      SlopeRatio(kStepRowsAtStart + 1),
      BendState(kStepRowsAtStart + 1),
      AxialState(kStepRowsAtStart + 1)
{
}

void KekkaRec::Reserve(std::size_t elements)
{
    // Disp's size stands for all seven columns, which are built and grown together.
    if (Disp.size() >= elements) return;
    for (std::vector<double>* column : {&Disp, &PushDisp, &Force, &StepKh, &SlopeRatio}) column->resize(elements);
    BendState.resize(elements);
    AxialState.resize(elements);
}

CurveSegTab::CurveSegTab()
    : SegStyle(kStepRowsAtStart + 1),
      SegKind(kStepRowsAtStart + 1),
      SegFrom(kStepRowsAtStart + 1),
      SegTo(kStepRowsAtStart + 1)
{
}

void CurveSegTab::Reserve(std::size_t segments)
{
    // Each column is tested on its own, and none is shrunk.
    for (std::vector<int16_t>* column : {&SegStyle, &SegKind, &SegFrom, &SegTo})
        if (column->size() < segments) column->resize(segments);
}

void Show_ResultLoadFailure(const std::runtime_error& e)
{
    std::cerr << e.what() << '\n';
    // A damaged file is named with its line, any other with its reason.
    const char* what = kResultFilesUnreadable;
    if (dynamic_cast<const ResultFileError*>(&e) != nullptr)
        what = kResultFilesDamaged;
    else if (dynamic_cast<const ResultSetError*>(&e) != nullptr)
        what = kResultFilesMixed;
    else if (dynamic_cast<const MissingFileError*>(&e) != nullptr)
        what = kResultFilesMissing;
    Ui().MessageBox(std::string(what) + "\n" + e.what(), "Error", MsgButtons::Ok, MsgIcon::None);
}

bool HasResultSteps(const ResultsData& data) { return data.StepRows[0] > 0 && data.StepRows[1] > 0; }

int StepElement(const ResultsData& data, int d, int step)
{
    // std::clamp needs its lower bound not above its upper one, hence the inner max. With 10 rows,
    // step 12 becomes 9 and gives element 10.
    return std::clamp(step, 0, std::max(data.StepRows[d] - 1, 0)) + 1;
}
