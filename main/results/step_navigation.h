// The rules behind the results window's lists and buttons, free of widgets:
// the item texts of the step, range and pile lists, where the step buttons
// of a load-displacement page and of a moment tab lead, the report range's
// order, and the tab captions. The window selects what these return.
#pragma once

#include "main/results/results_data.h"

#include <string>

/// Buttons "<<", "<", ">", ">>" (first, previous, next, last).
enum class StepMove { First = 0, Previous = 1, Next = 2, Last = 3 };

/// "ステップ" and n right-aligned in three characters ("ステップ  1").
std::string StepListItem(int n);
/// n right-aligned in three characters, the report-range lists' item.
std::string RangeListItem(int n);
/// "  1  列目": the pile list's item.
std::string KuiRowListItem(int n);

/// Load-displacement page of direction d with n steps in its list: the step
/// the active slot moves to. The elastic-limit and current steps move within
/// 0..n-1; the ultimate step stays after the elastic-limit step whenever a
/// later step exists ("<<" and "<" stop at ElasticStep + 1), else on the last.
int Step_ButtonTarget(const ResultsData& data, int d, StepMove move, int n);

/// A moment tab's step or pile list of `count` items, at `current`: the
/// position the button moves to, within 0..count-1.
int List_ButtonTarget(int current, StepMove move, int count);

/// The report range of a moment tab by list positions. A start chosen after
/// the end pulls the end up to it; an end chosen before the start pulls the
/// start down to it. The new position of the other list, or -1 when it stays.
int Range_EndAfterStartChosen(int start, int end);
int Range_StartAfterEndChosen(int start, int end);

/// Tab captions: "水平力－変位（海→陸）" … across the face line, "（左→右）" … along it.
std::string LoadDispTabCaption(StudyDirection direction, int d);
std::string MomentTabCaption(StudyDirection direction, int t);
