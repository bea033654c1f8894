// The sheets of the frame-model figure: the whole frame where its numbers
// all find room, else an index sheet of the whole frame with its parts
// outlined, and close-ups of the parts (frame_closeups.h), sparse and
// near-empty ones joined (frame_joins.h), the index laid last
// (frame_index.h).
#include "report/frame_sheets.h"

#include "report/frame_closeups.h"
#include "report/frame_index.h"
#include "report/frame_joins.h"
#include "report/frame_stacks.h"

namespace drosset::frame {

namespace {

constexpr int kFrameCentreX = 1900;  // the frame stands centred on this page x

}  // namespace

std::vector<FrameSheet> LayFrameSheets(const CReportFrame& frame, const CShgnBasic& basic)
{
    CFigureModel model = BuildFrameFigure(frame, basic);
    CalcKntExtent(model, ExtentMode::AsDrawn, basic);
    ScaleKntFigure(model, ExtentMode::StudyFigure);
    const SheetView whole{model.Scale,
                          model.XMin,
                          model.YMin,
                          kFrameCentreX - PageCoord((model.XMax - model.XMin) / 2 * model.Scale),
                          model.PageY(model.YMin)};
    FrameSheet all = LaySheet(frame, model, whole, std::nullopt, false);
    all.title = "《 解 析 モ デ ル 図 》";
    // A figure that needs no close-up keeps its nodes printed over each other
    // (nodes millimetres apart): a close-up, joined back to the whole frame
    // where so little needs one, would show them no farther apart.
    if (all.complete) return {all};
    const std::vector<bool> printedOver = NodesPrintedOver(model, whole);

    CloseUps closeUps = GridCloseUps(frame, model);
    JoinSparseCloseUps(frame, model, closeUps);
    HandOverNearEmptyCloseUps(frame, model, closeUps);
    // A near-empty close-up gives its numbers to another whose part grows to
    // hold them (or some, the whole figure naming the rest), else joins the
    // strip of a wider part beside it; the index is laid again after each.
    const auto layOverview = [&](const CloseUps& parts) {
        return LayOverview(frame, model, all, whole, parts, printedOver);
    };
    Overview laid = layOverview(closeUps);
    const auto nameOnWhole = [&](const CloseUps& parts, std::size_t k) -> bool { return layOverview(parts).kept[k]; };
    while (GiveNearEmptyCloseUp(frame, model, laid.kept, closeUps, nameOnWhole) ||
           JoinNearEmptyToStrip(frame, model, laid.kept, closeUps))
        laid = layOverview(closeUps);
    const std::vector<bool>& kept = laid.kept;
    for (std::size_t k = 0; k < closeUps.sheets.size(); ++k)
        if (!kept[k]) FollowWhatItShows(frame, model, closeUps, k);
    std::vector<FrameSheet> shown;
    std::vector<std::string> names;
    for (std::size_t k = 0; k < closeUps.sheets.size(); ++k)
        if (!kept[k]) {
            names.push_back(PartName(static_cast<int>(shown.size())));
            shown.push_back(std::move(closeUps.sheets[k]));
        }
    std::vector<FrameSheet> sheets{std::move(laid.sheet)};
    std::vector<CloseUpSheet> stacked = StackCloseUps(std::move(shown), names);
    for (std::size_t k = 0; k < stacked.size(); ++k) {
        std::string parts;
        for (const std::string& name : stacked[k].parts) parts += (parts.empty() ? "" : "・") + name;
        stacked[k].sheet.title = CloseUpTitle(parts, static_cast<int>(k), static_cast<int>(stacked.size()));
        sheets.push_back(std::move(stacked[k].sheet));
    }
    return sheets;
}

}  // namespace drosset::frame
