// The places and orders between fields (common/field_relations.h) where a
// value is typed: each check takes the texts the screen holds and gives the
// refusal in the screens' words, or "" when the value keeps the relation.
// A neighbour not yet filled (0 or empty) is no edge: the run check and
// Open weigh the whole.
#pragma once

#include "main/screens/core/controls.h"

#include <array>
#include <string>

/// The protected years (Txt_gm03(0)) against the service life (Txt_gm03(1)).
std::string ProtectedYearsRefusal(const std::string& protectedText, const std::string& lifeText);

/// A pile's joint (Txt_gm2(6)) against its length (Txt_gm2(0)); `pile` its words.
std::string JointRefusal(const std::string& jointText, const std::string& lengthText, const std::string& pile);

/// Box `index` (10..15) of a pile's typed M-φ, M1..M3 then φ1..φ3 in
/// `texts`; a refusal where the typed value is not positive or breaks the
/// rise with a neighbour that is filled.
std::string MphiBoxRefusal(int index, const std::array<std::string, 6>& texts, const std::string& pile);

/// The top `typed` of soil layer `row` in the soil grid (levels in column
/// 1): below the layer above it and above the layer below it.
std::string LayerTopRefusal(const GridText& grid, int row, const std::string& typed, const std::string& pile);

/// The upper level `typed` of corrosion row `row` in the corrosion grid of
/// pile column `column` (its limit mode in column 1, "直接入力" for a typed
/// level; the levels in column 2): no higher than the typed level above it,
/// no lower than the typed level below it. A level of 0, as the grid reads
/// a row of 0s, is none yet.
std::string CorrosionLevelRefusal(const GridText& grid, int row, const std::string& typed, int column);
