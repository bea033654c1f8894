// What a recorded picture shows wrongly about its texts: a text struck by a
// line drawn over it (or under it and not hidden by a filled box), a dot on
// it, or two texts over each other. Its own geometry, apart from the
// drawing code's.
#pragma once

#include "platform/ui/picturebox.h"

#include <algorithm>
#include <string>
#include <vector>

namespace label_faults {

struct Rect {
    double left, top, right, bottom;
};

inline bool Inside(double x, double y, const Rect& r)
{
    return r.left <= x && x <= r.right && r.top <= y && y <= r.bottom;
}

/// Whether the segment P1P2 has a point inside r (its border included):
/// the segment's parameter range cut by each slab in turn.
inline bool SegmentTouches(double x1, double y1, double x2, double y2, const Rect& r)
{
    double t0 = 0, t1 = 1;
    const double dx = x2 - x1, dy = y2 - y1;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x1 - r.left, r.right - x1, y1 - r.top, r.bottom - y1};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1) return false;
    }
    return true;
}

inline bool Overlap(const Rect& a, const Rect& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

/// One line per fault among the texts of `pic` whose text passes `checked`.
template <class Checked>
std::vector<std::string> Faults(ui::PictureBox& pic, Checked checked)
{
    std::vector<std::string> faults;
    const std::vector<ui::PictureOp>& ops = pic.Drawn();
    std::vector<std::pair<Rect, std::string>> texts;
    for (const ui::PictureOp& op : ops) {
        if (op.kind != ui::PictureOp::Kind::Print || !checked(op.text)) continue;
        texts.push_back({{op.x1, op.y1, op.x1 + pic.TextWidth(op.text), op.y1 + pic.TextHeight(op.text)}, op.text});
    }
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const Rect& box = texts[i].first;
        const std::string& text = texts[i].second;
        for (std::size_t j = i + 1; j < texts.size(); ++j)
            if (Overlap(box, texts[j].first)) faults.push_back("\"" + text + "\" over \"" + texts[j].second + "\"");
        // Only what no filled box drawn later over the whole text hides.
        std::size_t from = 0;
        for (std::size_t k = 0; k < ops.size(); ++k) {
            const ui::PictureOp& op = ops[k];
            if (op.kind != ui::PictureOp::Kind::FilledBox) continue;
            const Rect filled{
                std::min(op.x1, op.x2), std::min(op.y1, op.y2), std::max(op.x1, op.x2), std::max(op.y1, op.y2)};
            if (Inside(box.left, box.top, filled) && Inside(box.right, box.bottom, filled)) from = k + 1;
        }
        for (std::size_t k = from; k < ops.size(); ++k) {
            const ui::PictureOp& op = ops[k];
            if (op.kind == ui::PictureOp::Kind::Line && SegmentTouches(op.x1, op.y1, op.x2, op.y2, box))
                faults.push_back("\"" + text + "\" struck by " + op.Describe());
            if (op.kind == ui::PictureOp::Kind::Circle) {
                const double dx = op.x1 - std::clamp(op.x1, box.left, box.right);
                const double dy = op.y1 - std::clamp(op.y1, box.top, box.bottom);
                if (dx * dx + dy * dy < op.radius * op.radius)
                    faults.push_back("\"" + text + "\" under " + op.Describe());
            }
        }
    }
    return faults;
}

}  // namespace label_faults
