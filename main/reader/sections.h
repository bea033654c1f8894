// The steps of Read_ProjectFile, section by section, in file order, and the
// upgrades of older layouts that run once the whole file has been read.
#pragma once

#include "common/written_fields.h"
#include "main/model/model.h"
#include "main/reader/line_reader.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// File versions at which the layout changed.
constexpr int16_t kVersionWithAnalysisSettings = 20000;                // older files lack them: defaults
constexpr int16_t kVersionLastCraneSettings = 21000;                   // crane loads only as settings
constexpr int16_t kVersionEveryPile = written_fields::kLayoutVersion;  // pile blocks for every pile

/// Which records of KuiTable the pile-dimension and driving blocks fill.
enum class PileLayout {
    EveryPile,  // (i)(j), i = 1..para, j = 1..perp
    PerColumn,  // representative (0)(j): RC pier, or PC pier with cap beams parallel
    PerRow,     // representative (i)(0): PC pier with cap beams perpendicular
    None,       // an older file with any other pier type / cap-beam direction
};
/// `everyPileFrom`: the first version with a block for every pile.
PileLayout PileLayoutOf(int16_t version, int16_t everyPileFrom, const Project& prj);

/// The (row, column) of each pile block of the layout, in file order.
std::vector<std::pair<int, int>> PileBlockRecords(PileLayout layout, const Project& prj);

// Line 2 to the five setting lines of "$杭寸法"; sizes the pile tables.
void Read_GeneralSections(LineReader& in, Project& prj, bool girderValues = true);

/// Why the caption of the examined frame `chosen` (0-based) of direction `d`
/// (0: the block "$法線平行方向の検討位置", whose frames gather every row at
/// one place) is refused: a control character, or rows other than the
/// frame's (full-width digits read as digits); empty when it is taken.
std::string ExamCaptionFault(const Project& prj, int d, int chosen, const std::string& caption);
// The per-pile blocks of "$杭寸法"; `wideYieldStress`: the yield stress from
// characters 12-25 (ReadPolicy).
void Read_KuiDimBlocks(LineReader& in, Project& prj, PileLayout layout, bool wideYieldStress);
// "$杭打設": its settings and per-pile blocks.
void Read_DrivingSection(LineReader& in, Project& prj, PileLayout layout);
// "$土質条件": its settings and the soil layers of every pile.
void Read_SoilSection(LineReader& in, Project& prj);
// "$他外力" with both load directions.
void Read_GaibuSection(LineReader& in, Project& prj);
// "$上部工　塑性", the last section; without `values` only its counts and
// widths are taken and every other value it reaches is set to 0.
void Read_PlasticitySection(LineReader& in, Project& prj, bool values);

// Upgrades after the file is read, in this order.
void Apply_OldDefaults(Project& prj, int16_t version);
void Convert_CraneLoads(Project& prj, int16_t version);
void Spread_RepresentativePiles(Project& prj, PileLayout layout);

/// The first switch or code (in file order) that the file set outside its
/// range, as "<line>行目: <what> <value> が <low>～<high> の範囲にありません。";
/// nothing when every one the file carried is in range. `values` are the
/// values read into `read`.
std::optional<std::string> OutOfRangeCode(const Project& read, const std::vector<LineReader::ValueRead>& values);
