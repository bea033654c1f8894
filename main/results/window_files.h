// The three files the results window leaves in the program folder when it
// closes: "RSLT0.DAT"/"RSLT1.DAT" in their six-line form (capacity_check.h
// builds the lines), "KJGRAPH.DAT" with the report range and mode of each
// moment tab, for the report writer, and "GLF_DATA" with the report modes,
// read back at the next opening. Every field is right-aligned in 11
// characters. The files are written as one set: every line of every file is
// checked first, then all are written to temporary files and renamed into
// place together, so that a refusal or a failed write leaves all of them as
// they were.
#pragma once

#include "main/results/results_data.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

/// Report range of a moment tab: 0-based first and last step, -1 when its
/// list shows nothing.
struct ReportRange {
    int First = -1, Last = -1;
};

/// Line t + 1 of "KJGRAPH.DAT": first step "##0", last step "##0", mode "0".
std::vector<std::string> KjGraph_Lines(const ReportRange ranges[kMomentTabs], const int16_t modes[kMomentTabs]);
/// The one line of "GLF_DATA": the four report modes, "0" each.
std::string GlfData_Line(const int16_t modes[kMomentTabs]);

/// A file of 11-character fields: its lines and the fields each line holds.
struct FieldFile {
    std::filesystem::path path;
    std::vector<std::string> lines;
    std::vector<int> fieldsPerLine;
};

/// Writes every file (temporary files, then renamed over the old ones in
/// this order, and the run mark `mark` last when given) when each line of
/// each file holds exactly its fields of 11 characters. Otherwise, or when a
/// file cannot be written, every old file stays and one message
/// (App.AppTitle) names the file and why; false.
bool Write_FieldFiles(const std::vector<FieldFile>& files, const std::filesystem::path* mark = nullptr);

/// "RSLT0.DAT" and "RSLT1.DAT" as one set.
bool Write_RsltFiles(const std::filesystem::path& folder, const ResultsData& data, const bool overlayTicked[2]);
bool Write_KjGraph(const std::filesystem::path& folder, const ReportRange ranges[kMomentTabs],
                   const int16_t modes[kMomentTabs]);
bool Write_GlfData(const std::filesystem::path& folder, const int16_t modes[kMomentTabs]);
/// What the window leaves as it closes, as one set: "GLF_DATA", "RSLT0.DAT",
/// "RSLT1.DAT", "KJGRAPH.DAT", then its run mark (kWindowMarkFile) naming
/// them and the results' mark they were made from.
bool Write_WindowFiles(const std::filesystem::path& folder, const ResultsData& data, const bool overlayTicked[2],
                       const ReportRange ranges[kMomentTabs], const int16_t modes[kMomentTabs]);
