// One sheet of the frame-model figure laid out: the frame's drawing model,
// how model metres map onto the sheet, the part of the model a close-up
// shows, and the members, supports and numbers of a sheet.
#pragma once

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "report/figure_geometry.h"
#include "report/figure_model.h"
#include "report/frame_labels.h"
#include "report/label_boxes.h"
#include "report/report_data.h"

namespace drosset {

/// A number of the frame-model figure as placed: its text, the box it
/// covers, the mark it names (a member's line as drawn, or a node as a line
/// of no length), the leader it hangs on, if any, and the index of the node
/// or member it names (0 first).
struct FrameNumberPlace {
    std::string text;
    PageBox box;
    PageSegment mark;
    bool member = false;
    std::optional<PageSegment> leader;
    int index = 0;
};

}  // namespace drosset

namespace drosset::frame {

/// One sheet of the frame-model figure laid out: the members it draws (page
/// units), the support symbols, and the numbers of the nodes and members
/// it names with where they stand.
struct FrameSheet {
    std::string title;
    struct Stroke {
        PageSegment line;
        int style = 0;
    };
    std::vector<Stroke> members;
    struct Support {
        int x, y, support, rollerKind, endFlag;
    };
    std::vector<Support> supports;
    std::vector<FrameLabel> labels;
    std::vector<FrameNumberPlace> places;
    std::vector<PageSegment> outlines;  // the close-ups' windows, on the whole figure
    std::vector<FrameLabel> captions;   // each part's name where a sheet shows two
    bool complete = true;               // every number found a clear place of its own
    // Numbers that found no clear place on a sheet laid with force: listed
    // at the sheet's foot (kFrameListHead) instead of printed over the drawing.
    std::vector<LabelWithoutPlace> withoutPlace;
};

/// What the list of a sheet's numbers without a place begins with.
inline constexpr char kFrameListHead[] = "図中に置けない番号:";

/// The drawing model of the frame: node k is node k of the list, one line
/// per member. Along the face line the nodes stand at X as read (with more
/// than one studied row too: no offset between the rows is known).
CFigureModel BuildFrameFigure(const CReportFrame& frame, const CShgnBasic& basic);

/// How model metres map onto a sheet:
///   px = pageX + trunc(scale (x - modelX)),  py = pageY - trunc(scale (y - modelY))
struct SheetView {
    double scale = 0;  // page units per metre
    double modelX = 0, modelY = 0;
    int pageX = 0, pageY = 0;

    int X(double x) const { return pageX + PageCoord(scale * (x - modelX)); }
    int Y(double y) const { return pageY - PageCoord(scale * (y - modelY)); }
};

/// A node whose mark's centre stands nearer another node's than this (page
/// units, a free node's radius) is printed over it: the reader cannot tell
/// which of the two a number names.
inline constexpr double kMarksOver = kFreeRadius;

/// Per node, whether `view` prints it over another node (nodes at members' ends).
std::vector<bool> NodesPrintedOver(const CFigureModel& model, const SheetView& view);

/// The part of the model (m) a close-up shows: a node stands in it when
/// left <= x < right and bottom <= y < top (the last column and row of the
/// grid take their far edges too), a member when its middle does.
struct ModelWindow {
    double left = 0, bottom = 0, right = 0, top = 0;
    bool lastColumn = true, lastRow = true;

    bool Holds(double x, double y) const
    {
        return x >= left && (x < right || (lastColumn && x <= right)) && y >= bottom &&
               (y < top || (lastRow && y <= top));
    }
};

/// A member clipped to the window (Liang-Barsky on model metres); none
/// when no part of it lies inside.
std::optional<std::array<double, 4>> Clipped(const ModelWindow& w, double x1, double y1, double x2, double y2);

/// What a sheet numbers besides what it draws: the nodes and members of the
/// parts `named` (every one drawn when none are given), the members it
/// names beside their piece though their middle lies beyond (`adopted`),
/// and the lines and labels already on it (the parts' outlines and names)
/// that the numbers keep clear of.
struct SheetNumbers {
    std::optional<std::vector<ModelWindow>> named;
    std::vector<int> adopted;
    std::vector<PageSegment> lines;
    std::vector<PageBox> labels;

    bool Names(double x, double y) const
    {
        return !named || std::any_of(named->begin(), named->end(), [&](const ModelWindow& w) { return w.Holds(x, y); });
    }
};

/// Lays out one sheet: the members of `window` (every member on the whole
/// figure) through `view`, and the numbers of its nodes and members (those
/// of `numbers`). With `force` the numbers without a clear place go to the
/// sheet's list (withoutPlace); otherwise the sheet is marked incomplete as
/// soon as one has none.
FrameSheet LaySheet(const CReportFrame& frame, const CFigureModel& model, const SheetView& view,
                    const std::optional<ModelWindow>& window, bool force, const SheetNumbers& numbers = {});

/// A node or member a sheet names: which kind, and its index (0 first).
struct FrameNumber {
    bool member = false;
    int index = 0;

    auto operator<=>(const FrameNumber&) const = default;
};

/// The nodes and members a sheet names, sorted.
std::vector<FrameNumber> NamedNumbers(const FrameSheet& sheet);

}  // namespace drosset::frame
