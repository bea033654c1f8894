/*
 * Works out where a list's selection goes when a button is pressed or the other end of a range
 * changes, and builds the matching texts, without changing the data it is given. Step_ButtonTarget
 * picks the step that is to move and leaves the plain case to List_ButtonTarget; the ultimate step
 * is handled apart because it has a lower bound of its own.
 */
#include "main/results/step_navigation.h"

#include "main/model/helpers.h"

#include <algorithm>

std::string StepListItem(int n) { return "ステップ" + RangeListItem(n); }

std::string RangeListItem(int n) { return Format_Right(n, "##0", 3); }

std::string KuiRowListItem(int n) { return RangeListItem(n) + "  列目"; }

int List_ButtonTarget(int current, StepMove move, int count)
{
    // An empty list gives last = 0, so the clamps keep a valid range and the result is 0.
    const int last = std::max(count - 1, 0);
    switch (move) {
    case StepMove::First: return 0;
    case StepMove::Previous: return std::clamp(current - 1, 0, last);
    case StepMove::Next: return std::clamp(current + 1, 0, last);
    case StepMove::Last: return last;
    }
    return current;
}

int Step_ButtonTarget(const ResultsData& data, int d, StepMove move, int n)
{
    const bool ultimate =
        data.RsltPanelMode[d] == Code(ResultPanel::PileStates) && data.UltSetMode[d] != Code(UltimateSetting::Off);
    if (!ultimate) {
        const int s = data.RsltPanelMode[d] != Code(ResultPanel::PileStates) ? data.ElasticStep[d] : data.CurStep[d];
        return List_ButtonTarget(s, move, n);
    }
    // With n = 10, e = 3 and u = 5, First and Previous give 4 and Next gives 6. With e = 9, First
    // gives 10, which the final clamp brings back to 9.
    const int u = data.UltStep[d], e = data.ElasticStep[d];
    int target = 0;
    switch (move) {
    case StepMove::First: target = e + 1; break;
    case StepMove::Previous: target = u - 1 > e + 1 ? u - 1 : e + 1; break;
    case StepMove::Next: target = u + 1 >= n - 1 ? n - 1 : u + 1; break;
    case StepMove::Last: target = n - 1; break;
    }
    // The elastic-limit step is the last one: nothing lies after it.
    return std::clamp(target, 0, std::max(n - 1, 0));
}

int Range_EndAfterStartChosen(int start, int end) { return end >= start ? -1 : start; }

int Range_StartAfterEndChosen(int start, int end) { return end >= start ? -1 : end; }

namespace {

std::string DirectionWord(StudyDirection direction, int d)
{
    return std::string("（") + PushWords(direction, d) + "）";
}

}  // namespace

std::string LoadDispTabCaption(StudyDirection direction, int d) { return "水平力－変位" + DirectionWord(direction, d); }

std::string MomentTabCaption(StudyDirection direction, int t)
{
    return (t < 2 ? "杭" : "上部工") + DirectionWord(direction, t % 2);
}
