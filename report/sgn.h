// Chapter 3, the section tables and the frame lists.
#pragma once

#include "report/report_data.h"

namespace drosset {

/// Chapter 3, section tables and frame lists.
void WriteShgnChapter(CReportData& job);

}  // namespace drosset
