// Chapter 2's loads of a hollow-girder (PC) deck.
#pragma once

#include "common/report_pages.h"
#include "report/report_data.h"

namespace drosset {

/// The forms of the hollow-girder deck's loads (chapter 2).
void WritePcDeckForms(CReportData& job);

/// The hollow-girder deck's loads on a cap beam that lies along the examined frame.
void WritePcLoadAlongBeam(CReportData& job, ChapterFile& pdt);

/// The hollow-girder deck's loads on the cap beams that cross the examined frame.
void WritePcLoadAcrossBeam(CReportData& job, ChapterFile& pdt);

}  // namespace drosset
