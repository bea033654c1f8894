// Bulk copies of the input screens: one pile's data to the other piles, one
// pile row's corrosion to the other rows, one load table to every load case
// of a direction. They work on the model in place and show nothing.
#pragma once

#include "main/model/model.h"

#include <array>
#include <string>
#include <vector>

/// The question every bulk copy asks first: `question`, a line break and
/// "よろしいですか？", Yes and No with the question icon. True on Yes.
bool AskCopy(const std::string& question, const std::string& title);

/// What a pile copy carries: the fields the screen's store writes (the
/// dimensions without the steel-grade texts, effective thicknesses, rebar
/// ratios and edge distances; the whole driving record; the soil layers
/// 1..DosoCount without the bearing-layer codes and the skin friction).
enum class PileGroup { Dimensions, Driving, Soil };

/// Which piles a pile copy writes, from the shown pile (P)(Q):
/// Perpendicular the other piles (P)(q) of the shown parallel row;
/// Parallel every pile (p)(q) of the other parallel rows, each from (P)(q).
enum class CopyWay { Perpendicular, Parallel };

/// Whether the copy has something to do for the pile-row counts `counts`
/// ([0] parallel, [1] perpendicular): at least 2 perpendicular rows, and for
/// a parallel copy at least 2 parallel rows; a perpendicular soil copy also
/// needs a shown pile with a soil layer.
bool PileCopyApplies(const KuiTableType& table, PileGroup group, CopyWay way, int P, int Q,
                     const std::array<int16_t, 2>& counts);

/// Copies `group` from the shown pile (P)(Q) as `way` says, over the piles
/// 1..counts of both directions (never a representative record, never a pile
/// outside the table). The perpendicular soil copy leaves each target's
/// first layer top level as it was; the parallel one copies it too. Does
/// nothing where PileCopyApplies is false.
void Copy_PileGroup(KuiTableType& table, PileGroup group, CopyWay way, int P, int Q,
                    const std::array<int16_t, 2>& counts);

/// Copies the corrosion rows 1..FskCount (limit text and mode, upper level,
/// rate, protection) and the count of perpendicular row Q, kept in (0)(Q),
/// to (0)(q) of every other perpendicular row q = 1..perpCount. Nothing when
/// perpCount < 2 or Q is not one of the rows.
void Copy_Corrosion(KuiTableType& table, int Q, int perpCount);

/// One row of the load grid: the texts of its cells x (m) and V (kN).
struct LoadCells {
    std::string x, v;
};

/// The loads a load copy carries: up to the last row (counted from 1) whose
/// x and V cells are both filled; 0 when there is none.
int LoadRowCountOf(const std::vector<LoadCells>& rows);

/// Copies the load table to every load case firstCase..lastCase: the count,
/// X and V of rows 1..n (an empty cell as 0; at most the slots of a case),
/// the surcharge of each case, and the berthing force and traction. H, M and
/// the crane values of every row stay.
void Copy_Loads(GaibuBlock& g, const std::vector<LoadCells>& rows, double berthForce, double traction, double surcharge,
                int firstCase, int lastCase);
