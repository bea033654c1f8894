// Where a label of the results window's pictures may stand: clear of the
// curve's pieces and dots as drawn and of the labels already placed.
// Picture units throughout, y downwards.
#pragma once

#include "main/results/loaddisp_graph.h"

#include <optional>
#include <vector>

/// A label's box, left < right, top < bottom.
struct LabelBox {
    double Left = 0, Top = 0, Right = 0, Bottom = 0;
    bool Overlaps(const LabelBox& other) const;
};

class ClearPlaces {
public:
    void AddSegment(const ScreenPoint& a, const ScreenPoint& b);
    void AddDot(const ScreenPoint& centre, double radius);
    void AddBox(const LabelBox& box);
    /// A line that labels keep clear of but a filled block may hide (the
    /// load lines across the plot).
    void AddGridLine(const ScreenPoint& a, const ScreenPoint& b);

    /// Nothing added touches the box: no piece runs through it, no dot and
    /// no other box overlaps it; grid lines count unless `overGrid`.
    bool Clear(const LabelBox& box, bool overGrid = false) const;
    /// The first clear box of `candidates`, which then counts as taken.
    std::optional<LabelBox> Take(const std::vector<LabelBox>& candidates, bool overGrid = false);

private:
    struct Segment {
        ScreenPoint a, b;
    };
    struct Disc {
        ScreenPoint centre;
        double radius;
    };
    std::vector<Segment> segments_;
    std::vector<Segment> gridLines_;
    std::vector<Disc> dots_;
    std::vector<LabelBox> boxes_;
};
