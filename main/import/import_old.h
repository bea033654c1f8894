// Old-format importer: a file of the old TVK format (".tvk") into the
// project data model. The file has the line layout of a project file; the
// importer reads it with the project-file reader under its own rules.
#pragma once

#include "main/model/model.h"

#include <cstdint>
#include <string>

// The old TVK format's version from which its files carry every pile's block.
constexpr int16_t kOldVersionEveryPile = 11303;  // from here one block per pile

/// Reads the data file `path` into `prj`: no version is refused, files below
/// 11303 carry one pile block per pile line (spread to every pile after), the
/// plasticity section gives only its counts and widths, and the defaults and
/// crane conversion of older files apply as in the project-file reader.
/// On success the caption (from App.DataFileName), the change flag and the
/// snapshot are set as after Read_ProjectFile. Returns false after a message
/// when the file cannot be opened (its path followed by "ファイルを開けません")
/// or is damaged; then `prj`, the caption and the flags are as before.
bool Read_OldFile(const std::string& path, Project& prj = Prj);

/// Embedded piles (DrivingMethod 2), which files of the old TVK format hold, become
/// driven steel pipes: after a notice, every pile and representative record
/// takes TipN = MeanN4D = TipNEmbed and PlugRatio = PlugEffect, and
/// DrivingMethod becomes 0. Returns whether it converted; other methods
/// change nothing and show nothing.
bool Conv_OldDriving(Project& prj = Prj);

/// The import of the file command: Read_OldFile, then on success
/// Conv_OldDriving, with the change-detection copy taken again after a
/// conversion so that the imported project counts as unchanged. A file whose
/// pile-row counts the basic-conditions screen would refuse once shown
/// (ReadPileRowsRefusal) is refused whole in the screen's words, the project
/// as before.
bool Import_OldFile(const std::string& path, Project& prj = Prj);
