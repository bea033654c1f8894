// The run's rules (common/run_rules.h) on the calculation file's values as
// ReadCalFile reads them: a file the screens could not have written is
// refused naming the line and the screen's field.
#pragma once

#include "common/cal_record.h"
#include "common/run_rules.h"

#include <cstddef>
#include <initializer_list>
#include <string>
#include <vector>

class CalLines;

namespace cal_file_rules {

/// A value as a refusal quotes it ("%.10g").
std::string Shown(double value);

/// Refuses line `lineNo`: `item` (a pile or layer, or nothing), the screen's
/// field and why.
[[noreturn]] void RefuseField(const CalLines& in, int lineNo, const std::string& item,
                              const run_rules::ScreenField& field, const std::string& why);

/// "<level> m が上部工下端高 <level> m よりも高い位置です".
std::string AboveDeck(double level, const CalFile& f);

/// A box the run needs, on the line read last.
void RequireGiven(const CalLines& in, double value, const run_rules::ScreenField& field);

/// Refuses the current line when `value` lies outside the domain of the
/// writer's field `name` (field_domains), `item` before the field's words.
void RequireDomain(const CalLines& in, double value, const std::string& name, const std::string& item = "");

/// Each value k of the current line in the row of the k-th name
/// (common/field_names.h); nullptr leaves that value to its own check.
void RequireRows(const CalLines& in, std::initializer_list<const char*> names, const std::string& item = "");

/// The next line's one value, printed through `pattern`, in the row `name`.
double NextField(CalLines& in, const char* pattern, const char* name, const std::string& item = "");

/// Value k of the current line carries no more decimals than the row `name`.
void RequirePrecise(const CalLines& in, int k, const char* name, const std::string& item = "");

/// The pile-row count of one direction, on the line read last, carries the deck.
void RequireRowsCarryDeck(const CalLines& in, const CalFile& f, int count, const char* direction);

/// The first row and the pair flag of an examined frame must name pile rows
/// that exist; the frames of the direction are at least one and at most one
/// per row, and the chosen frame is one of them.
void CheckExamined(const CalLines& in, const cal::ExaminedPosition& e, int count, const char* what);

/// Why an examined frame's caption (as the screens show it) is not the one
/// the writer derives for frame `chosen` (0-based), `written`: every door
/// reads the caption byte for byte as it is written.
std::string ExamCaptionFault(const std::string& caption, const std::string& written, int chosen,
                             bool everyRowAtOnePlace);

/// The examined frame of one direction is one of the pier's frames, as the
/// pile rows' `positions` across it decide them (field_domains::ExamFrames),
/// and its caption, on the line read last, is byte for byte the one the
/// writer derives for it (field_domains::FrameCaption).
void RequireFrameOfPier(const CalLines& in, const cal::ExaminedPosition& e, const std::vector<double>& positions,
                        int count, bool everyRowAtOnePlace);

/// The girders of a PC deck fit it (field_domains::GirdersFitDeck), on the
/// girder count's line `lineNo`.
void RequireGirdersFit(const CalLines& in, const CalFile& f, int lineNo);

/// The frame examined along the face line stands for one pile column, by
/// its group flag (the line before the row list) and by its row list.
void RequireFrameStudiable(const CalLines& in, const CalFile& f);

/// Pile `p` of the file's order (row by row, KuiCountPerp a row) as the
/// screens name it.
std::string PileWordsAt(const CalFile& f, std::size_t p);

/// Which piles of the file's order stand in the examined frame.
std::vector<bool> FramedPiles(const CalFile& f);

/// The lines of a soil layer's cohesion and unit weight, N value, Kh and E0.
struct LayerLines {
    int cohesion, n, kh, e0;
};

/// A layer of a pile of the examined frame has what its Kh method needs.
void CheckLayer(const CalLines& in, const cal::SoilLayer& s, const std::string& item, const LayerLines& lines);

/// The lines the pile-axis rules name, kept as the file is read.
struct AxisLines {
    std::vector<std::vector<int>> corrosion;  // per pile column, per range
    std::vector<int> length, embed;           // per pile
    std::vector<int> soil;                    // per pile: its first layer's top, or its layer count
    int capBeam = 0;                          // the cap beam's part b
    int girders = 0;                          // the girder count
};

/// The rules on the pile axis, once the piles' soil is read: each pile's
/// length reaches below its head and its rigid zone ends above the tip and
/// the ground; every corrosion range leaves steel; a pile of the examined
/// frame stands in the ground (field_domains::FrameOutOfGround); a cap beam
/// along the frame spans the deck.
void CheckPileAxes(const CalLines& in, const CalFile& f, const AxisLines& lines);

}  // namespace cal_file_rules
