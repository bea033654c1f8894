// Pile plans as the basic-conditions screen accepts them, made from a seed,
// and the rules their drawing must keep: every text inside the picture, no
// text over text or struck by a line, every spacing value its own span's
// (beside it, or on a leader that ends on it) and the values adding up to
// the spacings. Shared by the recording-box and the widget tests.
#pragma once

#include "main/figures/conventions.h"
#include "main/figures/kui_plan.h"
#include "main/figures/text_room.h"
#include "platform/ui/picturebox.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace kui_plan_family {

struct FamilyPlan {
    figures::KuiPlanInputs in;
    int grid = -1;  // the spacing editor's grid (0 along the face line, 1 across); -1 not editing
    std::string summary;
};

/// Positions 0, rows, far edge of one direction with `rows` rows: edge
/// distances from 0.5 m (0 on a PC pier's edge rows; at times a deck far
/// longer than its rows), spacings from 2.0 m up, unequal, at times bunched
/// at 2.0-2.5 m, at times with runs of equal spacings or (`doubles`) a
/// double row now and then.
inline std::vector<double> RowPositions(std::mt19937& random, int rows, bool onEdges, bool doubles)
{
    auto uniform = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(random); };
    auto coin = [&](double p) { return std::uniform_real_distribution<double>(0, 1)(random) < p; };
    // spacings on a 1 mm or a 0.1 m grid, as typed
    const double grid = coin(0.5) ? 0.001 : 0.1;
    auto onGrid = [&](double v) { return std::round(v / grid) * grid; };
    const bool tight = coin(0.4);
    const double widest = tight ? 2.5 : (coin(0.5) ? 6.0 : 12.0);
    std::vector<double> p{0.0};
    double at = onEdges ? 0.0 : onGrid(uniform(0.5, coin(0.2) ? 8.0 : 2.5));
    p.push_back(at);
    double repeat = 0;
    int runLeft = 0;
    for (int k = 2; k <= rows; ++k) {
        double d;
        if (runLeft > 0) {
            d = repeat;
            --runLeft;
        } else if (doubles && coin(0.05)) {
            d = 0;
        } else {
            d = std::max(2.0, onGrid(uniform(2.0, widest)));
            if (coin(0.15)) {
                repeat = d;
                runLeft = std::uniform_int_distribution<int>(1, 6)(random);
            }
        }
        at += d;
        p.push_back(at);
    }
    // the far edge: a usual margin, a wide one, or a deck typed far longer than its rows
    const double margin = onEdges ? 0.0 : onGrid(uniform(0.5, coin(0.1) ? 80.0 : coin(0.2) ? 10.0 : 2.5));
    p.push_back(at + margin);
    for (double& v : p) v = std::round(v * 1000) / 1000;
    return p;
}

/// The plan of `seed`: RC or PC, 1-20 rows each way (half of them 10-20),
/// with or without a connecting slab, beams either way, one spacing
/// being edited or none.
inline FamilyPlan PlanOfSeed(uint32_t seed)
{
    std::mt19937 random(seed);
    auto coin = [&](double p) { return std::uniform_real_distribution<double>(0, 1)(random) < p; };
    auto count = [&] {
        return coin(0.5) ? std::uniform_int_distribution<int>(10, 20)(random)
                         : std::uniform_int_distribution<int>(1, 20)(random);
    };
    FamilyPlan f;
    figures::KuiPlanInputs& in = f.in;
    in.pcPier = coin(0.35);
    in.beamsAcross = coin(0.5);
    in.beamFrameShown = in.pcPier && coin(0.9);
    int para = count(), perp = count();
    if (in.pcPier) para = std::max(para, 2), perp = std::max(perp, 2);  // a PC pier has two rows or more
    // A PC pier's rows of the direction its beams do not name stand on the edges.
    const bool paraOnEdges = in.pcPier && in.beamsAcross, perpOnEdges = in.pcPier && !in.beamsAcross;
    const bool doublePerp = coin(0.3);
    in.KuiSpanPara = RowPositions(random, para, paraOnEdges, false);
    in.KuiSpanPerp = RowPositions(random, perp, perpOnEdges, doublePerp);
    in.ScreenKuiCount = {static_cast<int16_t>(para), static_cast<int16_t>(perp)};
    in.ScreenDeckLength = in.KuiSpanPara.back();
    in.ScreenDeckWidth = in.KuiSpanPerp.back();
    in.ScreenSlabWidth =
        coin(0.4) ? std::round(std::uniform_real_distribution<double>(0.5, 12.0)(random) * 10) / 10 : 0;
    if (coin(0.5)) {
        f.grid = coin(0.5) ? 0 : 1;
        in.GridPileRow = {static_cast<int16_t>(std::uniform_int_distribution<int>(1, para)(random)),
                          static_cast<int16_t>(std::uniform_int_distribution<int>(1, perp)(random))};
    }
    std::ostringstream s;
    s << "seed " << seed << ": " << (in.pcPier ? "PC" : "RC") << (in.beamsAcross ? " beams across" : " beams along")
      << ", deck " << in.ScreenDeckLength << " x " << in.ScreenDeckWidth << " m, slab " << in.ScreenSlabWidth << ", "
      << para << " x " << perp << " rows";
    if (f.grid >= 0) s << ", editing row " << in.GridPileRow[f.grid] << " of grid " << f.grid;
    f.summary = s.str();
    return f;
}

/// What the screen does: clear, the frame, the grid with its chains; while a
/// spacing is edited, the chains again with it highlighted and its pile
/// line. Returns the index of the first drawn operation of the chains.
inline std::size_t DrawAsTheScreen(figures::KuiPlan& plan, ui::PictureBox& pic, const FamilyPlan& f)
{
    pic.Cls();
    plan.Draw_KuiPlan(pic, f.in);
    const std::size_t chains = pic.Drawn().size();
    plan.Redraw_KuiGrid(pic, f.in);
    if (f.grid == 0) plan.Draw_KuiPitchDims(pic, f.in, f.in.GridPileRow[0], 0);
    if (f.grid == 1) plan.Draw_KuiPitchDims(pic, f.in, 0, f.in.GridPileRow[1]);
    if (f.grid >= 0) plan.Mark_KuiLine(pic, f.in, static_cast<int16_t>(f.grid));
    return chains;
}

struct DrawnText {
    figures::TextBox box;
    std::string text;
    ui::Color color;
    bool chainValue;  // printed by the chains
};

/// Each text once (a redraw prints it again in its place, perhaps in another colour: the last one shows).
inline std::vector<DrawnText> DrawnTexts(ui::PictureBox& pic, std::size_t chainsFrom)
{
    std::vector<DrawnText> texts;
    const double size = pic.FontSize();
    for (std::size_t k = 0; k < pic.Drawn().size(); ++k) {
        const ui::PictureOp& op = pic.Drawn()[k];
        if (op.kind != ui::PictureOp::Kind::Print || op.text.empty()) continue;
        pic.SetFontSize(op.fontSize);
        const DrawnText t{{op.x1, op.y1, op.x1 + pic.TextWidth(op.text), op.y1 + pic.TextHeight(op.text)},
                          op.text,
                          op.color,
                          k >= chainsFrom};
        auto same = std::find_if(texts.begin(), texts.end(), [&](const DrawnText& u) {
            return u.text == t.text && u.box.left == t.box.left && u.box.top == t.box.top;
        });
        if (same == texts.end())
            texts.push_back(t);
        else
            same->color = t.color;
    }
    pic.SetFontSize(size);
    return texts;
}

/// One span of a chain: positions `from` .. `to` (m), its spacing's text.
struct Span {
    double from, to;
    std::string text;
};

/// Distance from a point to a box (0 inside).
inline double DistanceToBox(double x, double y, const figures::TextBox& b)
{
    const double dx = std::max({b.left - x, 0.0, x - b.right});
    const double dy = std::max({b.top - y, 0.0, y - b.bottom});
    return std::hypot(dx, dy);
}

/// "n x d" or "d": the count of spans and the spacing; false for other texts.
inline bool ParseValue(const std::string& text, int& n, std::string& d)
{
    const std::size_t x = text.find('x');
    n = x == std::string::npos ? 1 : std::atoi(text.substr(0, x).c_str());
    d = x == std::string::npos ? text : text.substr(x + 1);
    if (n < 1 || d.empty()) return false;
    return std::all_of(d.begin(), d.end(), [](char c) { return (c >= '0' && c <= '9') || c == '.'; });
}

/// The rules a drawn plan breaks, one line each (none: an empty list).
inline std::vector<std::string> PlanFaults(ui::PictureBox& pic, const figures::KuiPlan& plan, const FamilyPlan& f,
                                           std::size_t chainsFrom)
{
    using Kind = ui::PictureOp::Kind;
    std::vector<std::string> faults;
    auto fault = [&](const std::string& what) { faults.push_back(what); };
    const std::vector<DrawnText> texts = DrawnTexts(pic, chainsFrom);
    const auto& ops = pic.Drawn();

    // 1. inside, not over one another, not struck
    for (std::size_t a = 0; a < texts.size(); ++a) {
        const figures::TextBox& b = texts[a].box;
        if (!(b.left >= 0 && b.top >= 0 && b.right <= pic.ScaleWidth() && b.bottom <= pic.ScaleHeight()))
            fault("\"" + texts[a].text + "\" leaves the picture");
        for (std::size_t c = a + 1; c < texts.size(); ++c)
            if (figures::BoxesOverlap(b, texts[c].box, -0.5))  // touching is no overlap
                fault("\"" + texts[a].text + "\" over \"" + texts[c].text + "\"");
        for (const ui::PictureOp& op : ops)
            if (op.color != pic.BackColor() && figures::StrikesThrough(op, b)) {
                fault("\"" + texts[a].text + "\" struck by " + op.Describe());
                break;
            }
    }

    // 2. the chains: lines from the drawing
    const double L = plan.KuiPlanLeft, DR = plan.KuiPlanDeckRight, T = plan.KuiPlanTop, B = plan.KuiPlanBottom;
    double base = -1, lineX = -1;
    std::vector<figures::Segment> lines;
    for (std::size_t k = chainsFrom; k < ops.size(); ++k) {
        const ui::PictureOp& op = ops[k];
        if (op.kind != Kind::Line) continue;
        lines.push_back({op.x1, op.y1, op.x2, op.y2});
        if (op.y1 == op.y2 && op.x1 == L && op.x2 == DR && op.y1 > B) base = op.y1;
        if (op.x1 == op.x2 && op.y1 == T && op.y2 == B && op.x1 < L) lineX = op.x1;
    }
    const int N0 = f.in.ScreenKuiCount[0], N1 = f.in.ScreenKuiCount[1];
    if (N0 < 1 || N1 < 1) return faults;
    if (base < 0 || lineX < 0) {
        fault("no spacing chain drawn");
        return faults;
    }
    auto spansOf = [](const std::vector<double>& p, int n) {
        std::vector<Span> spans;
        for (int k = 1; k <= n + 1; ++k)
            spans.push_back({p[k - 1], p[k], p[k] == p[k - 1] ? "" : figures::FigureFormat(p[k] - p[k - 1], "0.000")});
        return spans;
    };
    const std::vector<Span> bottom = spansOf(f.in.KuiSpanPerp, N1), sea = spansOf(f.in.KuiSpanPara, N0);
    std::vector<int> bottomCovered(bottom.size(), 0), seaCovered(sea.size(), 0);
    double bottomSum = 0, seaSum = 0;  // m, of the values drawn
    const double scale = plan.KuiPlanScale;

    for (const DrawnText& t : texts) {
        if (!t.chainValue) continue;
        int n;
        std::string d;
        if (!ParseValue(t.text, n, d)) {
            fault("\"" + t.text + "\" is no spacing value");
            continue;
        }
        // follow a leader from the box to a chain line
        double ax = t.box.MiddleX(), ay = t.box.MiddleY();
        bool onLeader = false;
        std::vector<bool> used(lines.size(), false);
        double px = 0, py = 0;
        bool found = false;
        for (std::size_t k = 0; k < lines.size() && !found; ++k) {
            const figures::Segment& s = lines[k];
            for (int end = 0; end < 2 && !found; ++end) {
                const double nearX = end ? s.x2 : s.x1, nearY = end ? s.y2 : s.y1;
                const double farX = end ? s.x1 : s.x2, farY = end ? s.y1 : s.y2;
                // an arrowhead's stroke is no leader
                const bool arrow = (std::abs(farX - nearX) == figures::ArrowLength &&
                                    std::abs(farY - nearY) == figures::ArrowHalfWidth) ||
                                   (std::abs(farX - nearX) == figures::ArrowHalfWidth &&
                                    std::abs(farY - nearY) == figures::ArrowLength);
                if (!arrow && DistanceToBox(nearX, nearY, t.box) <= 1.5 * figures::kSlack &&
                    DistanceToBox(farX, farY, t.box) > DistanceToBox(nearX, nearY, t.box) + 20) {
                    used[k] = true;
                    px = farX, py = farY;
                    found = true;
                }
            }
        }
        for (int hops = 0; found && hops < 4; ++hops) {
            if ((py == base && px > L && px < DR) || (px == lineX && py > T && py < B)) {
                ax = px, ay = py, onLeader = true;
                break;
            }
            found = false;
            for (std::size_t k = 0; k < lines.size() && !found; ++k) {
                if (used[k]) continue;
                const figures::Segment& s = lines[k];
                if (s.x1 == px && s.y1 == py)
                    px = s.x2, py = s.y2, used[k] = found = true;
                else if (s.x2 == px && s.y2 == py)
                    px = s.x1, py = s.y1, used[k] = found = true;
            }
        }
        // which chain: the leader's end, else the nearer chain line
        const double toBottom = std::abs(ay - base) + std::max({L - ax, 0.0, ax - DR});
        const double toSea = std::abs(ax - lineX) + std::max({T - ay, 0.0, ay - B});
        const bool isBottom = onLeader ? ay == base : toBottom < toSea;
        const std::vector<Span>& spans = isBottom ? bottom : sea;
        std::vector<int>& covered = isBottom ? bottomCovered : seaCovered;
        const double origin = isBottom ? L : T;
        const double at = isBottom ? ax : ay;  // along the chain
        if (!onLeader) {
            // beside its span: within two lines of the chain
            const double off = isBottom ? base - t.box.bottom : t.box.left - lineX;
            if (off < 0 || off > 3 * (t.box.bottom - t.box.top))
                fault("\"" + t.text + "\" stands off its chain without a leader");
        }
        // The spans nearest the anchor (two: it stands on a tick) must lie in
        // one run of n spans of spacing d.
        auto distanceTo = [&](std::size_t k) {
            const double a = origin + scale * spans[k].from, b = origin + scale * spans[k].to;
            return std::max({a - at, 0.0, at - b});
        };
        double nearestDistance = 1e300;
        for (std::size_t k = 0; k < spans.size(); ++k)
            if (!spans[k].text.empty()) nearestDistance = std::min(nearestDistance, distanceTo(k));
        std::vector<std::size_t> nearest;
        for (std::size_t k = 0; k < spans.size(); ++k)
            if (!spans[k].text.empty() && distanceTo(k) == nearestDistance) nearest.push_back(k);
        int best = -1;
        double bestDistance = 1e300;
        for (std::size_t k = 0; k + n <= spans.size(); ++k) {
            // the run holds every span nearest the anchor (more than one: a tick inside the run)
            if (nearest.empty() || nearest.front() < k || nearest.back() >= k + n) continue;
            bool run = true;
            for (int j = 0; j < n; ++j) run = run && spans[k + j].text == d;
            if (!run) continue;
            const double a = origin + scale * spans[k].from, b = origin + scale * spans[k + n - 1].to;
            const double distance = std::abs(at - (a + b) / 2);
            if (distance < bestDistance) best = static_cast<int>(k), bestDistance = distance;
        }
        // nearer its own span than any other: the anchor inside the span it names
        if (best < 0) {
            std::ostringstream s;
            s << "\"" << t.text << "\" (" << (isBottom ? "bottom" : "sea side") << ", at " << at
              << (onLeader ? " on a leader" : "") << ") names no span there";
            fault(s.str());
            continue;
        }
        for (int j = 0; j < n; ++j) ++covered[best + j];
        (isBottom ? bottomSum : seaSum) += n * std::atof(d.c_str());
        // the edited spacing's value in cyan, no other
        const int selected = f.grid == (isBottom ? 1 : 0) ? f.in.GridPileRow[isBottom ? 1 : 0] : 0;
        if ((selected > best && selected <= best + n) != (t.color == figures::kCyan))
            fault("\"" + t.text + "\" " + (t.color == figures::kCyan ? "cyan" : "not cyan") + " with row " +
                  std::to_string(selected) + " edited");
    }
    // 3. every span with a spacing shows it once, and the values add up to the extent
    auto checkChain =
        [&](const std::vector<Span>& spans, const std::vector<int>& covered, double sum, const char* name) {
            int values = 0;
            for (std::size_t k = 0; k < spans.size(); ++k) {
                const int wanted = spans[k].text.empty() ? 0 : 1;
                values += wanted;
                if (covered[k] != wanted)
                    fault(std::string(name) + " span " + std::to_string(k + 1) + " (" + spans[k].text + ") shown " +
                          std::to_string(covered[k]) + " times");
            }
            const double extent = spans.back().to - spans.front().from;
            if (std::abs(sum - extent) > 0.0005 * values + 1e-9)
                fault(std::string(name) + " values add up to " + std::to_string(sum) + ", not " +
                      std::to_string(extent));
        };
    checkChain(bottom, bottomCovered, bottomSum, "bottom");
    checkChain(sea, seaCovered, seaSum, "sea side");
    return faults;
}

/// One line for a plan that broke rules: the plan and its first faults.
inline std::string FaultReport(const FamilyPlan& f, const std::vector<std::string>& faults)
{
    std::string report = f.summary + ": " + std::to_string(faults.size()) + " faults";
    for (std::size_t k = 0; k < std::min<std::size_t>(faults.size(), 4); ++k) report += "\n  " + faults[k];
    return report;
}

}  // namespace kui_plan_family
