#include "report/frame_joins.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace drosset::frame {

namespace {

/// How far the ranges [a1, a2] and [b1, b2] overlap (negative when apart).
double RangeOverlap(double a1, double a2, double b1, double b2) { return std::min(a2, b2) - std::max(a1, b1); }

// A close-up naming fewer than 1 / kSparse of the fullest close-up's numbers
// is sparse: it is joined to its neighbours where they read on one sheet
// naming no more than the fullest; a near-empty one (fewer than
// kFewestNumbers) is joined however many its neighbours name.
constexpr std::size_t kSparse = 4;

/// A number a close-up names, and where (m): a node's place, a member's
/// middle, or for a member named beside its piece there, that piece's.
struct NamedPoint {
    FrameNumber number;
    double x = 0, y = 0;
    std::optional<int> adopted;  // the member named beside its piece
};

std::vector<NamedPoint> NamedPoints(const CFigureModel& model, const CloseUps& closeUps, std::size_t k)
{
    std::vector<NamedPoint> points;
    for (const FrameNumberPlace& place : closeUps.sheets[k].places) {
        if (!place.member) {
            const auto node = static_cast<std::size_t>(place.index);
            points.push_back({{false, place.index}, model.NodeX[node], model.NodeY[node], std::nullopt});
            continue;
        }
        const int m = place.index;
        const CFigureLine& line = model.Lines[static_cast<std::size_t>(m)];
        double x1 = model.NodeX[static_cast<std::size_t>(line.from)],
               y1 = model.NodeY[static_cast<std::size_t>(line.from)],
               x2 = model.NodeX[static_cast<std::size_t>(line.to)], y2 = model.NodeY[static_cast<std::size_t>(line.to)];
        std::optional<int> adopted;
        if (std::ranges::count(closeUps.adopted[k], m) > 0) {
            adopted = m;
            if (const auto piece = Clipped(closeUps.windows[k], x1, y1, x2, y2))
                x1 = (*piece)[0], y1 = (*piece)[1], x2 = (*piece)[2], y2 = (*piece)[3];
        }
        points.push_back({{true, m}, (x1 + x2) / 2, (y1 + y2) / 2, adopted});
    }
    return points;
}

/// `window` grown, within `part`, just enough to hold `points` (each of
/// which `part` holds), a little clear of its new edges.
ModelWindow GrownOver(ModelWindow window, const ModelWindow& part, const std::vector<NamedPoint>& points, double clear)
{
    for (const NamedPoint& p : points) {
        if (p.x < window.left) window.left = std::max(part.left, p.x - clear);
        if (p.y < window.bottom) window.bottom = std::max(part.bottom, p.y - clear);
        if (p.x > window.right || (p.x == window.right && !window.lastColumn)) {
            window.right = std::min(part.right, p.x + clear);
            window.lastColumn = window.right == part.right && part.lastColumn;
        }
        if (p.y > window.top || (p.y == window.top && !window.lastRow)) {
            window.top = std::min(part.top, p.y + clear);
            window.lastRow = window.top == part.top && part.lastRow;
        }
    }
    return window;
}

// A part grown over a near-empty one may reach this far (page units) beyond
// the close-up area, into the room its labels keep.
constexpr int kGivenReach = 150;
const PageBox kGivenArea{kCloseUpArea.left - kGivenReach,
                         kCloseUpArea.top - kGivenReach,
                         kCloseUpArea.right + kGivenReach,
                         kCloseUpArea.bottom + kGivenReach};

/// How a grown part shows `window` at `scale`: centred on the close-up
/// area, over its edges where it is larger.
SheetView GivenView(const ModelWindow& window, double scale)
{
    const int spareX = (kCloseUpArea.right - kCloseUpArea.left) - PageCoord((window.right - window.left) * scale);
    const int spareY = (kCloseUpArea.bottom - kCloseUpArea.top) - PageCoord((window.top - window.bottom) * scale);
    return {scale, window.left, window.bottom, kCloseUpArea.left + spareX / 2, kCloseUpArea.bottom - spareY / 2};
}

/// A near-empty close-up k given to close-up n: n's part `grown` over the
/// numbers of k's part nearest n, shown at `scale`; the rest of k's part,
/// if any, is left to the whole figure.
struct Giving {
    std::size_t n;
    ModelWindow grown;
    double scale;
    std::vector<NamedPoint> taken;
    std::optional<ModelWindow> rest;
    std::vector<NamedPoint> left;
};

/// The ways close-up k may give its numbers to another: all of them to any
/// close-up whose part grows over them; or, to a close-up beside it, those
/// on its side of a line across k's part between two of them, the rest of
/// the part left to the whole figure. None cuts into a third part.
std::vector<Giving> Givings(const CFigureModel& model, const CloseUps& closeUps, std::size_t k)
{
    const std::vector<ModelWindow>& windows = closeUps.windows;
    const ModelWindow& part = windows[k];
    const std::vector<NamedPoint> points = NamedPoints(model, closeUps, k);
    std::vector<Giving> givings;
    const auto add = [&](std::size_t n,
                         const ModelWindow& within,
                         std::vector<NamedPoint>
                             taken,
                         std::optional<ModelWindow>
                             rest,
                         std::vector<NamedPoint>
                             left) {
        const double scale = closeUps.views[n].scale;
        const ModelWindow grown = GrownOver(windows[n], within, taken, kFigureTextSize / 2.0 / scale);
        for (std::size_t m = 0; m < windows.size(); ++m)
            if (m != n && m != k && InsidesMeet(grown, windows[m])) return;
        const double fits = std::min(scale, FitScale(grown, kGivenArea));
        if (fits > model.Scale) givings.push_back({n, grown, fits, std::move(taken), rest, std::move(left)});
    };
    for (std::size_t n = 0; n < windows.size(); ++n) {
        if (n == k) continue;
        add(n, part, points, std::nullopt, {});
        const ModelWindow& w = windows[n];
        if (!Beside(part, w)) continue;
        // Across the part from the edge it shares with n: +1 along x or y, or -1.
        const bool alongX = SameEdge(w.right, part.left) || SameEdge(part.right, w.left);
        const double away = SameEdge(w.right, part.left) || SameEdge(w.top, part.bottom) ? 1 : -1;
        std::vector<double> depths;
        for (const NamedPoint& p : points) depths.push_back(away * (alongX ? p.x : p.y));
        std::ranges::sort(depths);
        for (std::size_t c = 1; c < depths.size(); ++c) {
            if (!(depths[c] > depths[c - 1])) continue;
            const double cut = away * (depths[c - 1] + depths[c]) / 2;
            ModelWindow near = part, far = part;
            if (alongX && away > 0) near.right = far.left = cut, near.lastColumn = false;
            if (alongX && away < 0) near.left = far.right = cut, far.lastColumn = false;
            if (!alongX && away > 0) near.top = far.bottom = cut, near.lastRow = false;
            if (!alongX && away < 0) near.bottom = far.top = cut, far.lastRow = false;
            std::vector<NamedPoint> taken, left;
            for (const NamedPoint& p : points) (near.Holds(p.x, p.y) ? taken : left).push_back(p);
            add(n, near, std::move(taken), far, std::move(left));
        }
    }
    // The least enlargement lost first; all numbers given before some.
    std::ranges::stable_sort(givings, std::greater<>(), &Giving::scale);
    return givings;
}

/// Whether the range [b1, b2] lies within [a1, a2] (edges of one grid).
bool Within(double a1, double a2, double b1, double b2)
{
    return (a1 < b1 || SameEdge(a1, b1)) && (b2 < a2 || SameEdge(b2, a2));
}

}  // namespace

bool SameEdge(double u, double v) { return std::fabs(u - v) <= 1e-9 * std::max(1.0, std::fabs(u)); }

bool InsidesMeet(const ModelWindow& a, const ModelWindow& b)
{
    const double least = 1e-9 * std::max({1.0, std::fabs(a.left), std::fabs(a.bottom)});
    return RangeOverlap(a.left, a.right, b.left, b.right) > least &&
           RangeOverlap(a.bottom, a.top, b.bottom, b.top) > least;
}

bool Beside(const ModelWindow& a, const ModelWindow& b)
{
    const double least = 1e-9 * std::max({1.0, std::fabs(a.left), std::fabs(a.bottom)});
    const bool left = SameEdge(a.right, b.left) || SameEdge(b.right, a.left);
    const bool below = SameEdge(a.top, b.bottom) || SameEdge(b.top, a.bottom);
    return (left && RangeOverlap(a.bottom, a.top, b.bottom, b.top) > least) ||
           (below && RangeOverlap(a.left, a.right, b.left, b.right) > least);
}

Merged MergedWindow(const std::vector<ModelWindow>& windows, std::size_t a, std::size_t b)
{
    Merged merged{windows[a], {a}};
    const auto take = [&merged, &windows](std::size_t k) {
        ModelWindow& w = merged.window;
        const ModelWindow& part = windows[k];
        w.left = std::min(w.left, part.left);
        w.bottom = std::min(w.bottom, part.bottom);
        w.right = std::max(w.right, part.right);
        w.top = std::max(w.top, part.top);
        // The grid's far edges: a node on them belongs to no window beyond.
        w.lastColumn = w.lastColumn || part.lastColumn;
        w.lastRow = w.lastRow || part.lastRow;
        merged.parts.push_back(k);
    };
    take(b);
    for (bool grown = true; grown;) {
        grown = false;
        for (std::size_t k = 0; k < windows.size(); ++k)
            if (std::ranges::count(merged.parts, k) == 0 && InsidesMeet(merged.window, windows[k])) {
                take(k);
                grown = true;
            }
    }
    return merged;
}

std::vector<ModelWindow> CutInLine(const ModelWindow& k, const ModelWindow& n)
{
    std::vector<ModelWindow> pieces;
    if ((SameEdge(k.bottom, n.top) || SameEdge(k.top, n.bottom)) && Within(n.left, n.right, k.left, k.right)) {
        // n above or below k: cut across at k's left and right.
        const bool cutLeft = !SameEdge(k.left, n.left), cutRight = !SameEdge(k.right, n.right);
        if (!cutLeft && !cutRight) return {};
        const bool kAbove = SameEdge(k.bottom, n.top);
        pieces.push_back({k.left,
                          std::min(k.bottom, n.bottom),
                          k.right,
                          std::max(k.top, n.top),
                          !cutRight && n.lastColumn,
                          kAbove ? k.lastRow : n.lastRow});
        if (cutLeft) pieces.push_back({n.left, n.bottom, k.left, n.top, false, n.lastRow});
        if (cutRight) pieces.push_back({k.right, n.bottom, n.right, n.top, n.lastColumn, n.lastRow});
    } else if ((SameEdge(k.right, n.left) || SameEdge(k.left, n.right)) && Within(n.bottom, n.top, k.bottom, k.top)) {
        // n left or right of k: cut across at k's top and bottom.
        const bool cutAbove = !SameEdge(k.top, n.top), cutBelow = !SameEdge(k.bottom, n.bottom);
        if (!cutAbove && !cutBelow) return {};
        const bool kLeft = SameEdge(k.right, n.left);
        pieces.push_back({std::min(k.left, n.left),
                          k.bottom,
                          std::max(k.right, n.right),
                          k.top,
                          kLeft ? n.lastColumn : k.lastColumn,
                          !cutAbove && n.lastRow});
        if (cutAbove) pieces.push_back({n.left, k.top, n.right, n.top, n.lastColumn, n.lastRow});
        if (cutBelow) pieces.push_back({n.left, n.bottom, n.right, k.bottom, n.lastColumn, false});
    }
    return pieces;
}

void JoinSparseCloseUps(const CReportFrame& frame, const CFigureModel& model, CloseUps& closeUps)
{
    std::vector<FrameSheet>& sheets = closeUps.sheets;
    std::vector<ModelWindow>& windows = closeUps.windows;
    // A join is laid once: after one is made the search starts again, and
    // meets the joins of the parts it left as they were.
    std::map<std::tuple<double, double, double, double, bool, bool>, FrameSheet> laid;
    const auto layJoin = [&](const ModelWindow& w) -> const FrameSheet& {
        const auto key = std::tuple(w.left, w.bottom, w.right, w.top, w.lastColumn, w.lastRow);
        auto found = laid.find(key);
        if (found == laid.end())
            found = laid.emplace(key, LaySheet(frame, model, CloseUpView(w, FitScale(w)), w, false)).first;
        return found->second;
    };
    for (bool joined = true; joined && sheets.size() > 1;) {
        joined = false;
        std::size_t fullest = 0;
        for (const FrameSheet& sheet : sheets) fullest = std::max(fullest, sheet.places.size());
        std::vector<std::size_t> order(sheets.size());
        for (std::size_t k = 0; k < order.size(); ++k) order[k] = k;
        std::stable_sort(order.begin(), order.end(), [&sheets](std::size_t a, std::size_t b) {
            return sheets[a].places.size() < sheets[b].places.size();
        });
        for (const std::size_t k : order) {
            const bool nearEmpty = sheets[k].places.size() < kFewestNumbers;
            if (!nearEmpty && kSparse * sheets[k].places.size() >= fullest) break;
            std::optional<Merged> with;
            FrameSheet best;
            for (std::size_t n = 0; n < sheets.size(); ++n) {
                if (n == k || !Beside(windows[k], windows[n])) continue;
                Merged merged = MergedWindow(windows, k, n);
                std::size_t named = 0;
                for (const std::size_t part : merged.parts) named += sheets[part].places.size();
                // A sparse part's join that would name more than the fullest close-up is not tried.
                if (!nearEmpty && named > fullest) continue;
                const FrameSheet& sheet = layJoin(merged.window);
                if (!sheet.complete || (with && sheet.places.size() >= best.places.size())) continue;
                with = std::move(merged);
                best = sheet;
            }
            if (!with) continue;
            // The join takes the place of the first of its parts.
            std::vector<std::size_t>& parts = with->parts;
            std::ranges::sort(parts);
            sheets[parts.front()] = std::move(best);
            windows[parts.front()] = with->window;
            closeUps.views[parts.front()] = CloseUpView(with->window, FitScale(with->window));
            for (auto part = parts.rbegin(); part + 1 != parts.rend(); ++part) closeUps.Erase(*part);
            joined = true;
            break;
        }
    }
}

void HandOverNearEmptyCloseUps(const CReportFrame& frame, const CFigureModel& model, CloseUps& closeUps)
{
    for (std::size_t k = 0; k < closeUps.sheets.size();) {
        const std::vector<FrameNumberPlace>& places = closeUps.sheets[k].places;
        if (places.size() >= kFewestNumbers ||
            !std::ranges::all_of(places, [](const FrameNumberPlace& p) { return p.member; })) {
            ++k;
            continue;
        }
        std::map<std::size_t, std::vector<int>> taken;  // close-up -> the members it takes
        bool handed = true;
        for (const FrameNumberPlace& place : places) {
            const int m = place.index;
            const CFigureLine& line = model.Lines[static_cast<std::size_t>(m)];
            const double x1 = model.NodeX[static_cast<std::size_t>(line.from)],
                         y1 = model.NodeY[static_cast<std::size_t>(line.from)],
                         x2 = model.NodeX[static_cast<std::size_t>(line.to)],
                         y2 = model.NodeY[static_cast<std::size_t>(line.to)];
            std::optional<std::size_t> taker;
            double longest = 0;
            for (std::size_t n = 0; n < closeUps.windows.size(); ++n) {
                const auto piece = n == k ? std::nullopt : Clipped(closeUps.windows[n], x1, y1, x2, y2);
                if (!piece) continue;
                const double length = std::hypot((*piece)[2] - (*piece)[0], (*piece)[3] - (*piece)[1]);
                if (length > longest) {
                    longest = length;
                    taker = n;
                }
            }
            if (!taker) {
                handed = false;
                break;
            }
            taken[*taker].push_back(m);
        }
        std::map<std::size_t, FrameSheet> relaid;
        for (const auto& [n, members] : taken) {
            if (!handed) break;
            SheetNumbers numbers;
            numbers.adopted = closeUps.adopted[n];
            numbers.adopted.insert(numbers.adopted.end(), members.begin(), members.end());
            FrameSheet sheet = LaySheet(frame, model, closeUps.views[n], closeUps.windows[n], false, numbers);
            handed = sheet.complete;
            relaid[n] = std::move(sheet);
        }
        if (!handed) {
            ++k;
            continue;
        }
        for (auto& [n, sheet] : relaid) {
            closeUps.sheets[n] = std::move(sheet);
            closeUps.adopted[n].insert(closeUps.adopted[n].end(), taken[n].begin(), taken[n].end());
        }
        closeUps.Erase(k);
    }
}

bool GiveNearEmptyCloseUp(const CReportFrame& frame, const CFigureModel& model, const std::vector<bool>& kept,
                          CloseUps& closeUps, const std::function<bool(const CloseUps&, std::size_t)>& namedOnWhole)
{
    for (std::size_t k = 0; k < closeUps.windows.size(); ++k) {
        if (kept[k] || closeUps.sheets[k].places.size() >= kFewestNumbers) continue;
        for (Giving& giving : Givings(model, closeUps, k)) {
            const std::size_t n = giving.n;
            std::vector<FrameNumber> both = NamedNumbers(closeUps.sheets[n]);
            SheetNumbers numbers;
            numbers.adopted = closeUps.adopted[n];
            for (const NamedPoint& p : giving.taken) {
                both.push_back(p.number);
                if (p.adopted) numbers.adopted.push_back(*p.adopted);
            }
            std::ranges::sort(both);
            const SheetView view = GivenView(giving.grown, giving.scale);
            FrameSheet sheet = LaySheet(frame, model, view, giving.grown, false, numbers);
            // Every number given and n's own, and no other.
            if (!sheet.complete || NamedNumbers(sheet) != both) continue;
            CloseUps given = closeUps;
            given.sheets[n] = std::move(sheet);
            given.windows[n] = giving.grown;
            given.views[n] = view;
            given.adopted[n] = std::move(numbers.adopted);
            if (!giving.rest) {
                given.Erase(k);
                closeUps = std::move(given);
                return true;
            }
            // The rest stays a part, which the whole figure must name.
            SheetNumbers rest;
            std::vector<FrameNumber> left;
            for (const NamedPoint& p : giving.left) {
                left.push_back(p.number);
                if (p.adopted) rest.adopted.push_back(*p.adopted);
            }
            std::ranges::sort(left);
            const SheetView restView = CloseUpView(*giving.rest, FitScale(*giving.rest));
            given.sheets[k] = LaySheet(frame, model, restView, *giving.rest, true, rest);
            given.windows[k] = *giving.rest;
            given.views[k] = restView;
            given.adopted[k] = std::move(rest.adopted);
            if (NamedNumbers(given.sheets[k]) != left || !namedOnWhole(given, k)) continue;
            closeUps = std::move(given);
            return true;
        }
    }
    return false;
}

bool JoinNearEmptyToStrip(const CReportFrame& frame, const CFigureModel& model, const std::vector<bool>& kept,
                          CloseUps& closeUps)
{
    const std::vector<ModelWindow>& windows = closeUps.windows;
    for (std::size_t k = 0; k < windows.size(); ++k) {
        if (kept[k] || closeUps.sheets[k].places.size() >= kFewestNumbers) continue;
        struct Way {
            std::size_t n;
            std::vector<ModelWindow> pieces;
            double scale;  // the join's
        };
        std::vector<Way> ways;
        for (std::size_t n = 0; n < windows.size(); ++n) {
            if (n == k || !Beside(windows[k], windows[n])) continue;
            std::vector<ModelWindow> pieces = CutInLine(windows[k], windows[n]);
            if (pieces.empty()) continue;
            const double most = std::max(closeUps.views[k].scale, closeUps.views[n].scale);
            const double scale = std::min(FitScale(pieces.front()), most);
            if (scale > model.Scale) ways.push_back({n, std::move(pieces), scale});
        }
        std::ranges::stable_sort(ways, std::greater<>(), &Way::scale);
        for (const Way& way : ways) {
            const std::size_t n = way.n;
            std::vector<int> adopted = closeUps.adopted[k];
            adopted.insert(adopted.end(), closeUps.adopted[n].begin(), closeUps.adopted[n].end());
            std::vector<FrameNumber> both = NamedNumbers(closeUps.sheets[k]);
            const std::vector<FrameNumber> named = NamedNumbers(closeUps.sheets[n]);
            both.insert(both.end(), named.begin(), named.end());
            std::ranges::sort(both);
            CloseUps pieces;
            std::vector<FrameNumber> all;
            for (std::size_t p = 0; p < way.pieces.size(); ++p) {
                const ModelWindow& piece = way.pieces[p];
                const SheetView view =
                    CloseUpView(piece, p == 0 ? way.scale : ScaleThatFits(piece, closeUps.views[n].scale));
                SheetNumbers sheetNumbers;
                sheetNumbers.adopted = adopted;
                FrameSheet sheet = LaySheet(frame, model, view, piece, false, sheetNumbers);
                if (!sheet.complete || sheet.places.size() < kFewestNumbers) break;
                const std::vector<FrameNumber> numbers = NamedNumbers(sheet);
                all.insert(all.end(), numbers.begin(), numbers.end());
                pieces.Add(std::move(sheet), piece, view);
                // The members it names beside their pieces stay its own.
                for (const int m : adopted)
                    if (std::ranges::count(numbers, FrameNumber{true, m}) > 0) pieces.adopted.back().push_back(m);
            }
            std::ranges::sort(all);
            if (pieces.sheets.size() != way.pieces.size() || all != both) continue;
            // The join takes k's place, n's pieces n's.
            const auto put = [&closeUps, &pieces](std::size_t to, std::size_t from) {
                closeUps.sheets[to] = std::move(pieces.sheets[from]);
                closeUps.windows[to] = pieces.windows[from];
                closeUps.views[to] = pieces.views[from];
                closeUps.adopted[to] = std::move(pieces.adopted[from]);
            };
            put(k, 0);
            put(n, 1);
            if (pieces.sheets.size() > 2) {
                closeUps.Insert(n + 1, std::move(pieces.sheets[2]), pieces.windows[2], pieces.views[2]);
                closeUps.adopted[n + 1] = std::move(pieces.adopted[2]);
            }
            return true;
        }
    }
    return false;
}

}  // namespace drosset::frame
