#include "report/frame_closeups.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "common/printf_text.h"

namespace drosset::frame {

std::string PartName(int k)
{
    std::string name(1, static_cast<char>('A' + k % 26));
    if (k >= 26) name.insert(name.begin(), static_cast<char>('A' + k / 26 - 1));
    return name;
}


std::string CloseUpTitle(const std::string& parts, int k, int n)
{
    return FormatLine("《 解 析 モ デ ル 図 　拡大図 %s（%d／%d） 》", parts.c_str(), k + 1, n);
}


SheetView CloseUpView(const ModelWindow& window, double scale)
{
    const int spareX = (kCloseUpArea.right - kCloseUpArea.left) - PageCoord((window.right - window.left) * scale);
    const int spareY = (kCloseUpArea.bottom - kCloseUpArea.top) - PageCoord((window.top - window.bottom) * scale);
    return {scale,
            window.left,
            window.bottom,
            kCloseUpArea.left + std::max(spareX, 0) / 2,
            kCloseUpArea.bottom - std::max(spareY, 0) / 2};
}


double FitScale(const ModelWindow& window, const PageBox& area)
{
    const double width = std::max(window.right - window.left, 1e-6),
                 height = std::max(window.top - window.bottom, 1e-6);
    return std::min((area.right - area.left) / width, (area.bottom - area.top) / height);
}


double ScaleThatFits(const ModelWindow& window, double scale)
{
    const double fits = FitScale(window);
    return fits < scale * (1 - 1e-9) ? fits : scale;
}


// A cut between two parts keeps this far (page units on the whole figure)
// off the nodes where it has room, else half as far: a node beside a cut has
// its part's outline through its number there, and a row of nodes just past
// the cut makes a part of its own holding little else.
constexpr int kCutClear = kFigureTextSize;
// How far a cut may move off its place, each way, as a share of the part
// beside it; a part widened so is shown at the scale that fits it.
constexpr double kCutRoom = 1.0 / 8;

double CutOffNodes(double at, const std::vector<double>& places, double room, double wholeScale)
{
    const auto clearBy = [&places](double cut, double clear) {
        return std::ranges::none_of(places, [&](double place) { return std::fabs(place - cut) < clear; });
    };
    constexpr int kSteps = 40;  // moves tried each way within the room
    for (const double clear : {kCutClear / wholeScale, kCutClear / 2.0 / wholeScale}) {
        if (clearBy(at, clear)) return at;
        for (int step = 1; step <= kSteps; ++step)
            for (const double move : {room * step / kSteps, -room * step / kSteps})
                if (clearBy(at + move, clear)) return at + move;
    }
    return at;
}


void CloseUps::Add(FrameSheet sheet, const ModelWindow& window, const SheetView& view)
{
    sheets.push_back(std::move(sheet));
    windows.push_back(window);
    views.push_back(view);
    adopted.emplace_back();
}

void CloseUps::Insert(std::size_t k, FrameSheet sheet, const ModelWindow& window, const SheetView& view)
{
    const auto at = static_cast<std::ptrdiff_t>(k);
    sheets.insert(sheets.begin() + at, std::move(sheet));
    windows.insert(windows.begin() + at, window);
    views.insert(views.begin() + at, view);
    adopted.emplace(adopted.begin() + at);
}

void CloseUps::Erase(std::size_t k)
{
    sheets.erase(sheets.begin() + static_cast<std::ptrdiff_t>(k));
    windows.erase(windows.begin() + static_cast<std::ptrdiff_t>(k));
    views.erase(views.begin() + static_cast<std::ptrdiff_t>(k));
    adopted.erase(adopted.begin() + static_cast<std::ptrdiff_t>(k));
}

namespace {

constexpr int kMaxCloseUps = 30;  // parts of the first grid at most
// Close-ups enlarge the whole figure by these factors, the least that names
// every number; at the last, a part still too crowded gives way to its
// quarters, each enlarged twice as much, at most kMaxSplits times.
constexpr double kZooms[] = {2, 3, 4};
constexpr int kMaxSplits = 4;

// A close-up whose members fill only part of its window shows that part
// larger, up to this many times its own scale, where it gains at least
// kFollowGain: the scale follows what the sheet shows.
constexpr double kMostFollow = 4;
constexpr double kFollowGain = 1.25;

/// The extent (m) of the members within `window`, clipped to it; none
/// where no member reaches into it.
std::optional<ModelWindow> DrawnPart(const CFigureModel& model, const ModelWindow& window)
{
    std::optional<ModelWindow> part;
    for (const CFigureLine& line : model.Lines) {
        const auto piece = Clipped(window,
                                   model.NodeX[static_cast<std::size_t>(line.from)],
                                   model.NodeY[static_cast<std::size_t>(line.from)],
                                   model.NodeX[static_cast<std::size_t>(line.to)],
                                   model.NodeY[static_cast<std::size_t>(line.to)]);
        if (!piece) continue;
        const auto [x1, y1, x2, y2] = *piece;
        if (!part) part = ModelWindow{x1, y1, x1, y1};
        part->left = std::min({part->left, x1, x2});
        part->right = std::max({part->right, x1, x2});
        part->bottom = std::min({part->bottom, y1, y2});
        part->top = std::max({part->top, y1, y2});
    }
    return part;
}

/// The x and y (m) of the nodes at members' ends that `window` holds (every
/// such node without one).
std::array<std::vector<double>, 2> NodePlaces(const CFigureModel& model,
                                              const std::optional<ModelWindow>& window = std::nullopt)
{
    std::array<std::vector<double>, 2> places;
    for (const CFigureLine& line : model.Lines)
        for (const int node : {line.from, line.to}) {
            const double x = model.NodeX[static_cast<std::size_t>(node)],
                         y = model.NodeY[static_cast<std::size_t>(node)];
            if (window && !window->Holds(x, y)) continue;
            places[0].push_back(x);
            places[1].push_back(y);
        }
    return places;
}


/// The close-up of `window` at `scale`, or where some number finds no clear
/// place there, those of its quarters (the right and top ones keep the far
/// edges the window has), each enlarged twice as much. Where one half of
/// the window (its top or bottom, else its left or right) needs no more
/// enlargement, that half takes one sheet at `scale`, and so does the other
/// where it needs none either, else its quarters are enlarged: a sparse
/// half (the lower part of long piles) costs one sheet, not two.
void LayCloseUp(const CReportFrame& frame, const CFigureModel& model, const ModelWindow& window, double scale,
                int splits, CloseUps& laid)
{
    FrameSheet sheet = LaySheet(frame, model, CloseUpView(window, scale), window, splits == kMaxSplits);
    if (sheet.members.empty()) return;
    if (sheet.complete || splits == kMaxSplits) {
        laid.Add(std::move(sheet), window, CloseUpView(window, scale));
        return;
    }
    // The window halved near its middle, each cut off the nodes.
    const auto [placesX, placesY] = NodePlaces(model, window);
    const double width = window.right - window.left, height = window.top - window.bottom;
    const double middleX = CutOffNodes(window.left + width / 2, placesX, kCutRoom * width / 2, model.Scale);
    const double middleY = CutOffNodes(window.bottom + height / 2, placesY, kCutRoom * height / 2, model.Scale);
    const ModelWindow quarters[] = {{window.left, middleY, middleX, window.top, false, window.lastRow},
                                    {middleX, middleY, window.right, window.top, window.lastColumn, window.lastRow},
                                    {window.left, window.bottom, middleX, middleY, false, false},
                                    {middleX, window.bottom, window.right, middleY, window.lastColumn, false}};
    // Each half (in reading order) with the quarters that make it up.
    struct Half {
        ModelWindow part;
        int quarters[2];
    };
    const Half halves[2][2] = {
        {{{window.left, middleY, window.right, window.top, window.lastColumn, window.lastRow}, {0, 1}},
         {{window.left, window.bottom, window.right, middleY, window.lastColumn, false}, {2, 3}}},
        {{{window.left, window.bottom, middleX, window.top, false, window.lastRow}, {0, 2}},
         {{middleX, window.bottom, window.right, window.top, window.lastColumn, window.lastRow}, {1, 3}}}};
    // A quarter enlarged twice as much, or as much as fits where a cut moved off the middle.
    const auto layQuarter = [&](const ModelWindow& quarter) {
        LayCloseUp(frame, model, quarter, ScaleThatFits(quarter, 2 * scale), splits + 1, laid);
    };
    const auto layHalf = [&](const Half& half) {
        return LaySheet(frame, model, CloseUpView(half.part, scale), half.part, false);
    };
    // The half at `scale` where its numbers all stand clear, else its quarters enlarged.
    const auto lay = [&](const Half& half, std::optional<FrameSheet> halfSheet) {
        if (!halfSheet) halfSheet = layHalf(half);
        if (halfSheet->members.empty()) return;
        if (halfSheet->complete) {
            laid.Add(std::move(*halfSheet), half.part, CloseUpView(half.part, scale));
            return;
        }
        for (const int q : half.quarters) layQuarter(quarters[q]);
    };
    for (const auto& pair : halves)
        for (int h = 0; h < 2; ++h) {
            FrameSheet half = layHalf(pair[h]);
            if (half.members.empty() || !half.complete) continue;
            if (h == 0) {
                lay(pair[0], std::move(half));
                lay(pair[1], std::nullopt);
            } else {
                lay(pair[0], std::nullopt);
                lay(pair[1], std::move(half));
            }
            return;
        }
    for (const ModelWindow& quarter : quarters) layQuarter(quarter);
}


}  // namespace

CloseUps GridCloseUps(const CReportFrame& frame, const CFigureModel& model)
{
    // The extent of the members themselves (the whole figure's is widened).
    double xMin = model.XMax, xMax = model.XMin, yMin = model.YMax, yMax = model.YMin;
    for (const CFigureLine& line : model.Lines)
        for (const int node : {line.from, line.to}) {
            xMin = std::min(xMin, model.NodeX[static_cast<std::size_t>(node)]);
            xMax = std::max(xMax, model.NodeX[static_cast<std::size_t>(node)]);
            yMin = std::min(yMin, model.NodeY[static_cast<std::size_t>(node)]);
            yMax = std::max(yMax, model.NodeY[static_cast<std::size_t>(node)]);
        }
    const double width = std::max(xMax - xMin, 0.0), height = std::max(yMax - yMin, 0.0);
    const auto places = NodePlaces(model);
    CloseUps found;
    for (const double zoom : kZooms) {
        const double scale = model.Scale * zoom;
        const double across = (kCloseUpArea.right - kCloseUpArea.left) / scale;
        const double down = (kCloseUpArea.bottom - kCloseUpArea.top) / scale;
        const int columns = std::max(1, static_cast<int>(std::ceil(width / across - 1e-9)));
        const int rows = std::max(1, static_cast<int>(std::ceil(height / down - 1e-9)));
        const bool last = zoom == kZooms[std::size(kZooms) - 1] || columns * rows > kMaxCloseUps;
        // The parts centred on the frame, from the top left: the grid's
        // outer edges stay there (inside the whole figure's frame), each cut
        // between two parts moves off the nodes.
        const double left = xMin - (columns * across - width) / 2;
        const double top = yMax + (rows * down - height) / 2;
        std::vector<double> edgesX{left}, edgesY{top};
        for (int c = 1; c < columns; ++c)
            edgesX.push_back(CutOffNodes(left + c * across, places[0], kCutRoom * across, model.Scale));
        for (int r = 1; r < rows; ++r)
            edgesY.push_back(CutOffNodes(top - r * down, places[1], kCutRoom * down, model.Scale));
        edgesX.push_back(left + columns * across);
        edgesY.push_back(top - rows * down);
        CloseUps laid;
        bool complete = true;
        for (int r = 0; r < rows && complete; ++r)
            for (int c = 0; c < columns && complete; ++c) {
                const auto column = static_cast<std::size_t>(c), row = static_cast<std::size_t>(r);
                const ModelWindow window{
                    edgesX[column], edgesY[row + 1], edgesX[column + 1], edgesY[row], c + 1 == columns, r == 0};
                const double fits = ScaleThatFits(window, scale);
                if (last) {
                    LayCloseUp(frame, model, window, fits, 0, laid);
                    continue;
                }
                const SheetView view = CloseUpView(window, fits);
                FrameSheet sheet = LaySheet(frame, model, view, window, false);
                if (sheet.members.empty()) continue;
                complete = sheet.complete;
                laid.Add(std::move(sheet), window, view);
            }
        if (complete) return laid;
    }
    return found;
}


void FollowWhatItShows(const CReportFrame& frame, const CFigureModel& model, CloseUps& closeUps, std::size_t k)
{
    const std::optional<ModelWindow> part = DrawnPart(model, closeUps.windows[k]);
    if (!part) return;
    const double scale = closeUps.views[k].scale;
    const double follows = std::min(FitScale(*part), kMostFollow * scale);
    if (follows < kFollowGain * scale) return;
    SheetNumbers numbers;
    numbers.adopted = closeUps.adopted[k];
    const SheetView view = CloseUpView(*part, follows);
    FrameSheet larger = LaySheet(frame, model, view, closeUps.windows[k], false, numbers);
    if (!larger.complete || NamedNumbers(larger) != NamedNumbers(closeUps.sheets[k])) return;
    larger.title = closeUps.sheets[k].title;
    closeUps.sheets[k] = std::move(larger);
    closeUps.views[k] = view;
}


}  // namespace drosset::frame
