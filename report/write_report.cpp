#include "report/write_report.h"

#include <array>
#include <cstddef>

#include "report/gryk.h"
#include "report/hsig.h"
#include "report/keka.h"
#include "report/knt_figures.h"
#include "report/kssa.h"
#include "report/pil.h"
#include "report/read_datalist.h"
#include "report/read_job.h"
#include "report/read_shgn.h"
#include "report/sgn.h"
#include "report/sij.h"
#include "report/skjn.h"

namespace drosset {

namespace {

/// The report summary, then the frame lists: chapter 1 shows the N of clay.
void ReadShgnAndLists(CReportData& job)
{
    ReadShgn(job);
    ReadDataList(job);
}

}  // namespace

void WriteReport(CReportData& job, const std::function<void(int done, int steps)>& stepDone)
{
    using Step = void (*)(CReportData&);
    const std::array<Step, kReportSteps> steps{
        ReadPcHoro,        // 1. girder catalogue edition
        ReadJobTitle,      // 2. "CAL_DATA"
        ReadRunDateTime,   // 3. "TIMEDATE"
        ReadHoroNames,     // 4. girder designations
        ReadShgnAndLists,  // 5. the report summary and the frame lists
        WriteKntFigures,   // 6. the study-condition figures chapter 1 places
        WriteSkjn,         // 7. chapter 1, design conditions
        WriteGryk,         // 8. chapter 2, external forces
        WriteShgnChapter,  // 9. chapter 3, sections and frame lists
        WriteHsig,         // 10. chapter 4, load-displacement relation
        WritePil,          // 11. chapter 5, section forces (its output choice serves 6 and 8)
        WriteKssa,         // 12. chapter 7, check by the horizontal capacity
        WriteSij,          // 13. chapter 6, axial bearing capacity
        WriteKeka,         // 14. chapter 8, results summary
    };
    for (int i = 0; i < kReportSteps; ++i) {
        steps[static_cast<std::size_t>(i)](job);
        if (stepDone) stepDone(i + 1, kReportSteps);
    }
}

}  // namespace drosset
