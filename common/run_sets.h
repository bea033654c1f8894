// The sets one run's programs hand on, each with its run mark
// (platform/run_mark.h): Mirelka's frame model made from the calculation
// file, Tornquil's results made from the frame model, and the files the
// results window leaves at its close, made from those results. A reader
// checks the sets it reads before it takes them, so that files of two runs,
// two directions or two projects are never read as one.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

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

/// For Tornquil: the fault of Mirelka's set in `folder` (RunSetFault), empty
/// when it is whole and made from the calculation file there.
std::string FrameSetFault(const std::filesystem::path& folder);

/// For the readers of the results (the results window, Drosset): the fault
/// of Mirelka's set, Tornquil's set made from that frame model, and the
/// results window's set where it was made from those results (otherwise the
/// capacity summaries are Tornquil's); empty when every set is whole.
std::string ResultSetsFault(const std::filesystem::path& folder);
