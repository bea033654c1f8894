// The sets one run's programs hand on, each with its run mark
// (platform/run_mark.h): Mirelka's frame model made from the calculation
// file, Tornquil's results made from the frame model, and the files the
// results window leaves at its close, made from those results. A reader
// checks the sets it reads before it takes them, so that files of two runs,
// two directions or two projects are never read as one.
#pragma once

#include "platform/run_mark_bytes.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

/// Mirelka's outputs: the frame model, the model-check flags, the push
/// direction and the report summary.
bool IsFrameSetFile(std::string_view name);
/// Tornquil's outputs: the model lists, the files of each direction and of
/// each step ("D1005.dat", "Danmen-1012.csv"), and the end flag.
bool IsResultSetFile(std::string_view name);
/// Tornquil's result files without the end flag.
bool IsEngineResultFile(std::string_view name);
/// What the results window leaves at its close: "RSLT0.DAT", "RSLT1.DAT",
/// "KJGRAPH.DAT", "GLF_DATA".
bool IsWindowSetFile(std::string_view name);

/// The run marks of every marking program (Mirelka, Tornquil, the results
/// window, Drosset, Wessary): a folder holding any of them but the reader's
/// own output mark is checked whole (so that a folder of an earlier version
/// is read again as often as the reader runs there).
const std::vector<std::string_view>& RunMarkFiles();

/// The installed catalogues a run's values come from (the girder catalogue's
/// edition and tables, the steel pile catalogue): inputs of Mirelka's set,
/// so that a catalogue changed between run and print is seen.
const std::vector<std::string>& CatalogueFiles();

/// The calculation file of `folder` as a mark names it, for the marks of the
/// report and the check list made from it; none when it cannot be read.
std::vector<MarkedFile> CalFileInputs(const std::filesystem::path& folder);

/// For Tornquil: the fault of Mirelka's set in `folder` (RunSetFault), empty
/// when it is whole and made from the calculation file there.
std::string FrameSetFault(const std::filesystem::path& folder);

/// Who reads the results.
enum class ResultsReader {
    Window,  // its own set is taken where it was made from these results,
             // otherwise the capacity summaries are Tornquil's
    Report,  // Drosset: the window's set (the user's steps) must be of
             // these results
};

/// For the readers of the results: the fault of Mirelka's set, Tornquil's
/// set made from that frame model, and the results window's set; empty when
/// every set is whole.
std::string ResultSetsFault(const std::filesystem::path& folder, ResultsReader reader);
