// TextRoom looks only at the lines and texts near a box; its answers must be
// those of testing every line and text drawn, for boxes and segments of every
// size and place, lines far outside the picture and coordinates not finite.
#include "common/view_clip.h"
#include "main/figures/text_room.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace text_room_test {

using figures::Segment;
using figures::TextBox;
using figures::TextRoom;

/// The answer of testing every line and text drawn, on a geometry of its
/// own: a segment meets a box (edges included) where their extents overlap
/// and the box's corners do not all lie strictly on one side of the
/// segment's line. Values that are not finite have no place; there TextRoom
/// promises the clipping's answer, and the clipping is asked.
struct Everything {
    std::vector<Segment> lines;
    std::vector<TextBox> marks, texts;

    static bool Crosses(const Segment& s, const TextBox& b, double gap)
    {
        const double left = b.left - gap, top = b.top - gap, right = b.right + gap, bottom = b.bottom + gap;
        if (!std::isfinite(s.x1 + s.y1 + s.x2 + s.y2 + left + top + right + bottom)) {
            double x1 = s.x1, y1 = s.y1, x2 = s.x2, y2 = s.y2;
            return Clip_SegmentToView(x1, y1, x2, y2, left, top, right, bottom) != 1;
        }
        if (std::max(s.x1, s.x2) < left || std::min(s.x1, s.x2) > right || std::max(s.y1, s.y2) < top ||
            std::min(s.y1, s.y2) > bottom)
            return false;
        // Side of the corner (x, y) from the segment's line: -1, 0 or 1.
        const auto side = [&s](double x, double y) {
            const double cross = (s.x2 - s.x1) * (y - s.y1) - (s.y2 - s.y1) * (x - s.x1);
            return (cross > 0) - (cross < 0);
        };
        const int sides[4] = {side(left, top), side(right, top), side(right, bottom), side(left, bottom)};
        const bool allAbove = sides[0] > 0 && sides[1] > 0 && sides[2] > 0 && sides[3] > 0;
        const bool allBelow = sides[0] < 0 && sides[1] < 0 && sides[2] < 0 && sides[3] < 0;
        return !allAbove && !allBelow;
    }
    bool IsClear(const TextBox& box, double gap) const
    {
        for (const Segment& s : lines)
            if (Crosses(s, box, gap)) return false;
        for (const auto* list : {&marks, &texts})
            for (const TextBox& b : *list)
                if (figures::BoxesOverlap(box, b, gap)) return false;
        return true;
    }
    bool MissesTexts(const Segment& s, double gap) const
    {
        for (const TextBox& b : texts)
            if (Crosses(s, b, gap)) return false;
        return true;
    }
};

TEST(TextRoomTest, AnswersAsTestingEveryLineAndText)
{
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    for (unsigned seed = 1; seed <= 6; ++seed) {
        std::mt19937 random(seed);
        std::uniform_real_distribution<double> place(-50, 770), size(0, 60), far(-1e7, 1e7);
        const auto point = [&] { return random() % 40 == 0 ? far(random) : place(random); };
        const auto odd = [&](double v) {  // now and then a value that is not finite
            switch (random() % 200) {
            case 0: return nan;
            case 1: return inf;
            case 2: return -inf;
            default: return v;
            }
        };
        const auto box = [&] {
            const double x = odd(point()), y = odd(point());
            return TextBox{x, y, x + size(random), y + size(random) / 3};
        };
        const auto segment = [&] {
            const double x = point(), y = point();
            switch (random() % 4) {
            case 0: return Segment{odd(x), y, x, odd(point())};  // upright
            case 1: return Segment{x, odd(y), odd(point()), y};  // level
            case 2: return Segment{x, y, x + size(random), odd(y + size(random))};
            default: return Segment{x, y, odd(point()), point()};  // long leader
            }
        };
        TextRoom room;
        Everything all;
        for (int step = 0; step < 400; ++step) {
            switch (random() % 4) {
            case 0:
            case 1: {
                const Segment s = segment();
                room.AddLine(s.x1, s.y1, s.x2, s.y2);
                all.lines.push_back(s);
                break;
            }
            case 2: {
                const double x = point(), y = point(), r = odd(size(random) / 4);
                room.AddDisc(x, y, r);
                all.marks.push_back({x - r, y - r, x + r, y + r});
                break;
            }
            default: {
                const TextBox b = box();
                room.AddText(b);
                all.texts.push_back(b);
            }
            }
            for (int ask = 0; ask < 20; ++ask) {
                const double gap = ask % 3 == 0 ? 0 : ask % 3 == 1 ? 1 : 30;
                const TextBox b = box();
                ASSERT_EQ(room.IsClear(b, gap), all.IsClear(b, gap))
                    << "seed " << seed << " step " << step << " box " << b.left << "," << b.top << " " << b.right << ","
                    << b.bottom << " gap " << gap;
                const Segment s = segment();
                ASSERT_EQ(room.MissesTexts(s, gap), all.MissesTexts(s, gap))
                    << "seed " << seed << " step " << step << " segment " << s.x1 << "," << s.y1 << " " << s.x2 << ","
                    << s.y2 << " gap " << gap;
            }
        }
    }
}

/// Boxes that touch a line at its end or along an edge count as crossed,
/// as the clipping says and the reference's own geometry agrees, wherever the cells of the index divide them.
TEST(TextRoomTest, TouchingCountsAsTheClippingSays)
{
    for (double at : {0.0, 31.999999, 32.0, 64.0, -32.0, 1000.5}) {
        TextRoom room;
        Everything all;
        room.AddLine(at, at, at, at + 50);
        all.lines.push_back({at, at, at, at + 50});
        for (double dx : {-10.0, -1.0, -1e-9, 0.0, 1e-9, 0.5}) {
            const TextBox b{at - 10 - dx, at - 5, at - dx, at + 5};
            for (double gap : {0.0, 1.0})
                EXPECT_EQ(room.IsClear(b, gap), all.IsClear(b, gap)) << "at " << at << " dx " << dx << " gap " << gap;
        }
    }
}

}  // namespace text_room_test
