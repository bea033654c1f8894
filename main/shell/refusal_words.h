// A child program's refusal of a project made through the screens, in the
// screens' words: the files the programs pass to each other are none of the
// user's, so their names and line numbers give way to the screen, the item
// (pile, soil layer, load) and the field that stand on that line.
#pragma once

#include <string>
#include <vector>

/// The screen, item and field of a model field in the writer's names
/// ("KuiTable(1)(2).KhMethod(3)"), labelled `label` (the comment of its
/// line): "土質条件画面: 法線平行方向 1 列目・法線直角方向 2 列目の杭の第 3 層「Kh値の計算方法」".
std::string FieldInScreenWords(const std::string& field, const std::string& label);

/// `text` (a child program's message) with a leading "TVK_WIN.CAL n行目: "
/// turned into the words of the fields on line n of `calLines` (whose
/// model fields are `calFields`, line by line), and a leading name of
/// another exchange file ("WIN_GZT2.CAL: ") left out; a field of a screen
/// that the child names in its own words ("杭先端支持条件") is followed by
/// its screen ("（杭寸法画面）").
/// A refusal of the analysis that names a pile of the frame by its number
/// ("杭 n: ") names it as the screens do, from `framePiles` (FramePileWords of
/// main/model/exampositions.h).
std::string RefusalInScreenWords(const std::string& text, const std::vector<std::string>& calLines,
                                 const std::vector<std::vector<std::string>>& calFields,
                                 const std::vector<std::string>& framePiles = {});
