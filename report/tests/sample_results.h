// The analysis results of a sample as a calculation run and a close of the
// results window leave them: the engine run in the folder, then the capacity
// summaries rewritten in the six-line form with the check the window computes
// when it opens (each direction at the engine's elastic-limit and ultimate
// steps) and closes untouched.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/datafile.h"
#include "common/exchange_files.h"
#include "common/pushover_limits.h"
#include "common/run_sets.h"
#include "engine/tests/sample_folder.h"
#include "platform/files.h"
#include "platform/number_text.h"
#include "platform/process.h"
#include "platform/run_mark.h"
#include "report/tests/result_files.h"

namespace drosset::sample_results {

/// A field of a result file as its number; a field that is none fails the
/// test and reads as 0.
inline double Number(const std::string& field)
{
    const std::optional<double> value = WholeNumber(field);
    EXPECT_TRUE(value) << "\"" << field << "\" is no number";
    return value.value_or(0.0);
}

/// The integer a field spells ("1.000" is 1).
inline int Integer(const std::string& field) { return static_cast<int>(Number(field)); }

/// Data rows of a comma-separated result file, each split into fields.
inline std::vector<std::vector<std::string>> CsvRows(const std::filesystem::path& path)
{
    std::vector<std::vector<std::string>> rows;
    DataFile file(path);
    std::string line;
    while (file.ReadRawLine(line)) {
        std::vector<std::string> fields;
        std::string token;
        while (NextToken(line, token, TokenSplit::AtBlanksAndCommas) == 1 && !token.empty()) fields.push_back(token);
        rows.push_back(fields);
    }
    return rows;
}

/// The capacity check of one direction as the results window computes it
/// at the engine's elastic-limit and ultimate steps (result_files::SummaryOf).
inline result_files::Rslt WindowCheck(const std::filesystem::path& folder, int d)
{
    const auto history = CsvRows(folder / FormatLine("h_sig%d.csv", d));
    const auto steps = CsvRows(folder / FormatLine("RSLT%d.DAT", d));
    EXPECT_FALSE(history.empty());
    EXPECT_FALSE(steps.empty());
    if (history.empty() || history[0].size() < 3 || steps.empty() || steps[0].size() < 2) return {};
    result_files::HsigHeader header;
    header.mu = Number(history[0][1]);
    header.useR = Integer(history[0][2]);

    int elasticStep = Integer(steps[0][0]);
    const int ultStep = Integer(steps[0][1]);
    // No pile at a limit: the window checks at the last step (a lower bound of Py).
    std::vector<int> bend, axial;
    std::vector<result_files::HsigRow> rows;
    for (std::size_t k = 1; k < history.size(); ++k) {
        bend.push_back(history[k].size() > 4 ? LargestStateDigit(history[k][4]) : 0);
        axial.push_back(history[k].size() > 5 ? LargestStateDigit(history[k][5]) : 0);
        rows.push_back({Number(history[k].at(0)), Number(history[k].at(1)), 0.0, 0, "", ""});
    }
    if (!bend.empty() && Check_Basis(Find_PushoverLimits(bend, axial)) == CheckBasis::NotReached)
        elasticStep = static_cast<int>(bend.size()) - 1;
    return result_files::SummaryOf(header, rows, elasticStep, ultStep);
}

/// "KJGRAPH.DAT" as the results window leaves it closed untouched: each tab's
/// whole step range and its report mode from "GLF_DATA".
inline void WriteKjGraph(const std::filesystem::path& folder)
{
    const auto glf = CsvRows(folder / "GLF_DATA");
    std::string text;
    for (int tab = 0; tab < 4; ++tab) {
        const auto history = CsvRows(folder / FormatLine("h_sig%d.csv", tab % 2));
        const int last = history.empty() ? -1 : Integer(history[0][0]) - 1;
        const int mode = glf.empty() || glf[0].size() < 4 ? 0 : Integer(glf[0][static_cast<std::size_t>(tab)]);
        text += FormatLine("%11d%11d%11d\r\n", 0, last, mode);
    }
    testsupport::WriteBytes(folder / "KJGRAPH.DAT", text);
}

/// The run mark the results window writes after its files, naming those of
/// `folder` and the results' mark they were made from.
inline void MarkWindowSet(const std::filesystem::path& folder)
{
    OutputSet files;
    for (const std::string& name :
         {RsltFile(0), RsltFile(1), std::string(kOutputChoiceFile), std::string(kReportModesFile)})
        if (std::filesystem::exists(folder / name)) files.Add(folder / name, testsupport::ReadBytes(folder / name));
    std::vector<MarkedFile> inputs;
    if (const auto results = MarkOfFile(folder / kResultMarkFile)) inputs.push_back(*results);
    EXPECT_EQ(files.CommitMarked(folder / kWindowMarkFile, IsWindowSetFile, nullptr, inputs), 0);
}

/// Closes the results window over the engine's results in `folder`: both
/// "RSLT%d.DAT" in the six-line form and "KJGRAPH.DAT", then their mark.
inline void CloseResults(const std::filesystem::path& folder)
{
    result_files::Rslt checks[2] = {WindowCheck(folder, 0), WindowCheck(folder, 1)};
    for (int d = 0; d < 2; ++d) result_files::WriteRslt(folder, d, checks[d]);
    WriteKjGraph(folder);
    MarkWindowSet(folder);
}

/// Runs the engine in `folder` (frame model written) and closes the results
/// window. Check HasFatalFailure().
inline void RunAnalysisAndCloseResults(const std::filesystem::path& folder)
{
    sample_folder::ExpectRan(sample_folder::RunEngine(folder), "Tornquil");
    if (testing::Test::HasFailure()) return;
    CloseResults(folder);
}

/// After RunAnalysisAndCloseResults: the job files of a print ("CAL_DATA"
/// with `title`, a fixed "TIMEDATE"), then the check list and the report
/// written by Wessary and Drosset in `folder` (each run once per input).
inline void WriteCheckListAndReport(const std::filesystem::path& folder, const std::string& title)
{
    testsupport::WriteBytes(folder / "CAL_DATA", title + "\r\n");
    testsupport::WriteBytes(folder / "TIMEDATE", "26/12/14\r\n09:30:00\r\n");
    for (const char* program : {"Wessary.exe", "Drosset.exe"}) {
        const ProcessResult r = sample_folder::RunOnce(folder, program);
        EXPECT_EQ(r.exitCode, 0) << program << ": " << r.stderrText;
    }
}

}  // namespace drosset::sample_results
