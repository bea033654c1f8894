// The soil-layer table of the soil screen and the checks of the
// correction-coefficient dialog, GUI-free: the row texts of a pile's layers,
// the fill and read-back of the layer grid, and the check of a typed
// coefficient.
#pragma once

#include "main/model/model.h"
#include "main/screens/core/controls.h"
#include "main/screens/core/stored_rows.h"

#include <cstdint>
#include <string>
#include <string_view>

constexpr int kDosoGridRows = kMaxDosoCount;               // layer rows of the grid (1..20)
inline constexpr const char* kWallFrictionByPhi = "-φ/6";  // δ shown when it follows φ

/// The twelve cells of layer k joined by TAB: k, the layer top, cohesion,
/// cohesion gradient, reference height "#0.000", unit weight "#0.00", the
/// Kh method "0", N, Kh, E0, φ "#0.0", and δ "#0.0" or "-φ/6" when
/// `wallFrictionMode` is not 0.
std::string DosoRowText(const KuiDosoRecord& doso, int k, int16_t wallFrictionMode);
/// Twelve empty cells, δ's showing its rule when `wallFrictionMode` is not 0.
std::string EmptyDosoRowText(int16_t wallFrictionMode);

/// The cells of `row` from column 0 on, from the parts of `text` split at
/// TAB; cells past the last part empty.
void SetRowText(GridText& grid, int row, const std::string& text);

/// Rows 1..DosoCount the layers of the pile, rows up to 20 empty.
void Fill_DosoRows(GridText& grid, const KuiDosoRecord& doso, int16_t wallFrictionMode);

/// The consecutive rows from row 1 whose column 1 is filled (at most 20)
/// become the layers: DosoCount, each value by Val (the Kh method rounded,
/// halves to even); δ is 0 when `wallFrictionMode` is not 0. Layers past the
/// count keep their values.
void Read_GridofDoso(const GridText& grid, KuiDosoRecord& doso, int16_t wallFrictionMode);

/// The layer grid's read-back (Read_GridofDoso) as a rule: rows with a top
/// level; a row holds a value when a cell of it holds a number other than 0
/// or another text (δ's rule text "-φ/6" apart).
const StoredRowsRule& DosoStoredRows();

/// Emptying cell (row, col) would drop layers that hold data: the read-back
/// stops at the first row without a top level (column 1), so the layers
/// below go, and the layer itself when its other values (`rowHoldsValues`)
/// are not all empty or 0.
bool DosoEmptyingDropsLayers(const GridText& grid, int row, int col, bool rowHoldsValues = false);

/// A typed correction coefficient: a plain decimal number of at least 0,
/// shown "#0.00", with no more decimals than that unless it is the value
/// `held` by the box; anything else is refused and the box emptied.
struct FactorCheck {
    bool accepted;
    std::string text;  // what the box shows afterwards
};
FactorCheck CheckFactorText(const std::string& typed, std::string_view held = {});
inline constexpr const char* kFactorRefused = "適切な値を入力して下さい";
