// Project file reader: a project file of the current or any earlier version
// into the project data model, with the version gate and the upgrades of
// older layouts.
#pragma once

#include "main/model/model.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

/// Empties the tables that a read fills afresh: of Jobuko the cap beam
/// (BeamDim 0..6, rows, count, section mode, joint), unit weights, girder
/// moduli, curbs, self-weight tables and slab values; HoroSectNo, the spans
/// and HoroLen; of Gaibu every load case, berthing, traction and wave values.
/// Everything else (crane settings, BlockModel, BeamDim 7..8, soil settings,
/// GaibuCaseNo, examined positions, …) keeps its value until the file sets it.
void Clear_Tables(Project& prj = Prj);

/// Reads the project file `path` into `prj`. Returns true when the file's
/// project is in `prj`: the caption (App.Caption and the window, from
/// App.DataFileName as the caller left it) is set, App.ModifiedSinceSave is
/// 0, App.KuiCountLoaded and App.GaibuLoaded are -1 and the snapshot has been
/// taken. A load case the external-force screen does not offer (常時, or
/// a case CaseFlag does not examine) is taken as the case the screen shows
/// (OfferedGaibuCase), and a notice names the line, the value read and the
/// value taken.
///
/// Returns false after a message when the file cannot be opened (its path
/// followed by "ファイルを開けません"), when it was written by a newer
/// program (or its version does not fit 16 bits), or when it is damaged: not
/// CP932 text, fewer lines than its counts call for, a value that does not
/// convert (beyond a double, or an integer field beyond 16 bits), or a count
/// or index that the model and the writer do not accept (pile rows 0..20,
/// corrosion ranges 0..8, self-weight ranges 0..50, soil layers 0..20, loads
/// 0..20, member rows and widths 0..10, a negative cap-beam or girder count,
/// a girder section outside 0..40, a load case number outside 0..11). Then
/// `prj`, the caption and the flags are exactly as before the call.
bool Read_ProjectFile(const std::string& path, Project& prj = Prj);

/// What a reader of this line layout decides by itself: project files and
/// files of the old TVK format share every line and column.
struct ReadPolicy {
    /// Refuse a file whose version is above App.DataVersion.
    bool refuseNewer = true;
    /// First version with a pile block for every pile; older files carry one
    /// block per pile line (a representative record) and are spread after.
    int16_t everyPileFrom = 0;
    /// The yield stress of a pile block from characters 12-25 instead of its
    /// field 12-22 (files that right-align it in 15-25).
    bool wideYieldStress = false;
    /// Take the values of the plasticity section; without, only its counts
    /// and widths, every other value it reaches set to 0.
    bool plasticityValues = true;
    /// The girder catalogue's values after the girder section are numbers
    /// the child programs read, checked as the writer writes them; the
    /// old TVK format holds other lines there.
    bool girderValues = true;
    /// A rule of the screens the project read must meet: its text refuses
    /// the file whole (the model as before); none, every project is taken.
    std::function<std::optional<std::string>(const Project&)> screenRule;
    /// Name, in one message after the project opened, each value outside its
    /// field's domain (DomainRefusals); the run check refuses them.
    bool domainNotice = false;
    /// Name, in one message after the project opened, each value the file
    /// gives otherwise than the run derives it (DerivedDifferences).
    bool derivedNotice = false;
    /// Refuse a value with more decimals than its field carries, naming its
    /// line (FirstImpreciseValue): no writer of this layout writes one.
    bool onePrecision = true;
};

/// The rules of Read_ProjectFile.
ReadPolicy ProjectFilePolicy();

/// Read_ProjectFile with the rules of `policy`; the same messages, closing
/// steps and restore of `prj` on failure.
bool Read_DataFile(const std::string& path, const ReadPolicy& policy, Project& prj = Prj);
