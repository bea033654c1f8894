/*
 * Pairs consecutive close-ups on one sheet by measuring what each draws, shifting both vertically
 * and joining their lists of drawn items. StackCloseUps walks the close-ups once, front to back,
 * and takes a pair as soon as it fits, without looking for a better match further on. DrawnBox
 * supplies the heights for the fit test, and UnderCaption uses the same boxes to place each
 * drawing through MovedDown. The measuring must come first, because the sheets are moved out of
 * the input once a pair is accepted.
 */
#include "report/frame_stacks.h"

#include <algorithm>
#include <optional>

#include "common/printf_text.h"
#include "report/label_placement.h"

namespace drosset::frame {

namespace {

// Between a caption and the drawing under it, and between the first
// drawing and the second caption (page units).
constexpr int kStackGap = 60;
constexpr int kCloseUpLeft = 450;  // page x of a caption: the close-ups' left edge

// An empty box takes `more` as it is, so the union never includes a made-up origin.
void Widen(std::optional<PageBox>& box, const PageBox& more)
{
    if (!box) {
        box = more;
        return;
    }
    box->left = std::min(box->left, more.left);
    box->top = std::min(box->top, more.top);
    box->right = std::max(box->right, more.right);
    box->bottom = std::max(box->bottom, more.bottom);
}

PageSegment MovedDown(PageSegment s, int dy)
{
    s.y1 += dy;
    s.y2 += dy;
    return s;
}

PageBox MovedDown(PageBox b, int dy)
{
    b.top += dy;
    b.bottom += dy;
    return b;
}

// The binary search relies on NamedNumbers returning its numbers in ascending order.
bool ShareNoNumber(const FrameSheet& a, const FrameSheet& b)
{
    const std::vector<FrameNumber> first = NamedNumbers(a);
    return std::ranges::none_of(NamedNumbers(b),
                                [&first](const FrameNumber& n) { return std::ranges::binary_search(first, n); });
}

/// `sheet`, whose drawing covers `drawn`, moved down to stand under a
/// caption naming its part whose baseline is at page y `captionY`.
FrameSheet UnderCaption(FrameSheet sheet, const PageBox& drawn, int captionY, const std::string& name)
{
    // The drawing's top lands kStackGap below the caption's baseline. The caption is added after
    // the move, since its position is already final and would otherwise be shifted too.
    sheet = MovedDown(std::move(sheet), captionY + kStackGap - drawn.top);
    sheet.captions.push_back({"拡大図 " + name, {kCloseUpLeft, captionY}, kStackCaptionSize, {}});
    return sheet;
}

}  // namespace

// Captions and outlines do not count towards the box.
std::optional<PageBox> DrawnBox(const FrameSheet& sheet)
{
    std::optional<PageBox> box;
    for (const FrameSheet::Stroke& member : sheet.members) Widen(box, SegmentBox(member.line));
    for (const FrameSheet::Support& s : sheet.supports) Widen(box, SupportBox(s.x, s.y, s.support, s.rollerKind));
    for (const FrameLabel& label : sheet.labels) {
        Widen(box, LabelBox(label.at.x, label.at.y, label.size, TextCells(label.text)));
        if (label.leader) Widen(box, SegmentBox(*label.leader));
    }
    for (const FrameNumberPlace& place : sheet.places) Widen(box, place.box);
    return box;
}

// Anything on a sheet that holds a page position has to be shifted here, leaders and marks
// included, or it would come apart from its drawing.
FrameSheet MovedDown(FrameSheet sheet, int dy)
{
    for (FrameSheet::Stroke& member : sheet.members) member.line = MovedDown(member.line, dy);
    for (FrameSheet::Support& s : sheet.supports) s.y += dy;
    for (FrameLabel& label : sheet.labels) {
        label.at.y += dy;
        if (label.leader) label.leader = MovedDown(*label.leader, dy);
    }
    for (FrameLabel& caption : sheet.captions) caption.at.y += dy;
    for (FrameNumberPlace& place : sheet.places) {
        place.box = MovedDown(place.box, dy);
        place.mark = MovedDown(place.mark, dy);
        if (place.leader) place.leader = MovedDown(*place.leader, dy);
    }
    for (PageSegment& line : sheet.outlines) line = MovedDown(line, dy);
    return sheet;
}

// `names` needs an entry for each close-up, as it is indexed alongside them.
std::vector<CloseUpSheet> StackCloseUps(std::vector<FrameSheet> closeUps, const std::vector<std::string>& names)
{
    std::vector<CloseUpSheet> sheets;
    for (std::size_t k = 0; k < closeUps.size(); ++k) {
        if (k + 1 < closeUps.size()) {
            const std::optional<PageBox> upper = DrawnBox(closeUps[k]), lower = DrawnBox(closeUps[k + 1]);
            // Each drawing under its caption, the second one gap under the first.
            const auto height = [](const PageBox& b) { return kStackCaptionSize + kStackGap + b.bottom - b.top; };
            // Drawings 300 and 200 high give 430 + 60 + 330 = 820. The 0 for an empty drawing
            // would pass the room test, so the condition below checks both boxes again.
            const int total = upper && lower ? height(*upper) + kStackGap + height(*lower) : 0;
            const int room = kLabelSheet.bottom - kLabelSheet.top;
            if (upper && lower && total <= room && ShareNoNumber(closeUps[k], closeUps[k + 1])) {
                // The caption size is added because captionY is a baseline, with the text above
                // it. With a room of 1000 and a total of 820, the baselines lie 160 and 650 below
                // the sheet's top, leaving 90 free at either end.
                const int firstCaption = kLabelSheet.top + (room - total) / 2 + kStackCaptionSize;
                const int secondCaption = firstCaption + height(*upper) + kStackGap;
                FrameSheet stacked = UnderCaption(std::move(closeUps[k]), *upper, firstCaption, names[k]);
                FrameSheet second = UnderCaption(std::move(closeUps[k + 1]), *lower, secondCaption, names[k + 1]);
                const auto append = [](auto& to, auto& from) { to.insert(to.end(), from.begin(), from.end()); };
                append(stacked.members, second.members);
                append(stacked.supports, second.supports);
                append(stacked.labels, second.labels);
                append(stacked.places, second.places);
                append(stacked.captions, second.captions);
                append(stacked.outlines, second.outlines);
                stacked.complete = stacked.complete && second.complete;
                sheets.push_back({std::move(stacked), {names[k], names[k + 1]}});
                // Together with the loop's own step this passes over the lower close-up, which has
                // been moved from.
                ++k;
                continue;
            }
        }
        sheets.push_back({std::move(closeUps[k]), {names[k]}});
    }
    return sheets;
}

}  // namespace drosset::frame
