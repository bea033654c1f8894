// The run mark (platform/run_mark.h) over page files a test made or damaged
// by hand, as Drosset writes it after its pages, so that the viewer takes
// them as one run's.
#pragma once

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "common/exchange_files.h"
#include "platform/run_mark.h"
#include "testsupport.h"

namespace marked_pages {

/// Writes `mark` in `folder`, naming every chapter, form and figure there.
inline void MarkAsOneRun(const std::filesystem::path& folder, const std::string& mark = kReportMarkFile)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string ext = entry.path().extension().string();
        if (entry.is_regular_file() && (ext == ".PDT" || ext == ".PFM" || ext == ".PZK"))
            names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    std::vector<MarkedFile> files;
    for (const std::string& name : names) files.push_back(MarkOf(name, testsupport::ReadBytes(folder / name)));
    testsupport::WriteBytes(folder / mark, RunMarkBytes(files));
}

}  // namespace marked_pages
