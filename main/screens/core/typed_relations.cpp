/*
 * Judges a just-typed value against the fields it must agree with and returns a refusal text, or
 * an empty string when it may stay. Each check first gives up where a partner value is not yet
 * filled, then passes numbers to the relation in field_relations, and words the refusal from the
 * reason that comes back. The checks keep no state and change no grid.
 */
#include "main/screens/core/typed_relations.h"

#include "common/field_relations.h"
#include "main/screens/core/kihon_tables.h"

#include <optional>
#include <utility>
#include <vector>

namespace {

using field_relations::Fault;
using run_rules::ScreenField;

/// A box or cell that holds a value: not empty and not 0.
bool Filled(const std::string& text) { return !text.empty() && ValOf(text) != 0.0; }

}  // namespace

std::string ProtectedYearsRefusal(const std::string& protectedText, const std::string& lifeText)
{
    if (!Filled(lifeText)) return "";
    const std::optional<Fault> fault = field_relations::ProtectedBeyondLife(ValOf(protectedText), ValOf(lifeText));
    return fault ? field_relations::Refusal("", field_relations::kCathodicYears, fault->why) : "";
}

std::string JointRefusal(const std::string& jointText, const std::string& lengthText, const std::string& pile)
{
    const double joint = ValOf(jointText);
    // Without a length only a negative joint can be judged, so that one case goes on to
    // JointOffPile.
    if (joint >= 0 && !Filled(lengthText)) return "";
    const std::optional<Fault> fault = field_relations::JointOffPile(joint, ValOf(lengthText));
    return fault ? field_relations::Refusal(pile, field_relations::kJointPlace, fault->why) : "";
}

std::string MphiBoxRefusal(int index, const std::array<std::string, 6>& texts, const std::string& pile)
{
    constexpr int kFirstBox = 10;
    const int line = (index - kFirstBox) / 3, point = (index - kFirstBox) % 3;
    const auto text = [&](int p) { return texts[static_cast<std::size_t>(3 * line + p)]; };
    const std::string item = pile + "の点" + std::to_string(point + 1) + "の";
    const ScreenField& field = field_relations::kPileMphi[line];
    const std::string& typed = text(point);
    if (!Filled(typed)) return "";  // an emptied box (0): the run check weighs the line
    const double value = ValOf(typed);
    // Comparing with 0 as the lower point is the test for a positive value.
    if (!field_relations::MphiRises(0.0, value))
        return field_relations::Refusal(item, field, field_relations::MphiPositiveWhy(value));
    // The nearest filled point before and after: a point left 0 is not yet typed.
    for (int p = point - 1; p >= 0; --p)
        if (Filled(text(p))) {
            // Only the nearest filled point counts. With M1 = 100, M2 empty and 80 typed as M3,
            // the loop skips M2, compares 100 with 80 and names points 1 and 3.
            if (field_relations::MphiRises(ValOf(text(p)), value)) break;
            return field_relations::Refusal(
                item, field, field_relations::MphiRiseWhy(p + 1, ValOf(text(p)), point + 1, value));
        }
    for (int p = point + 1; p < 3; ++p)
        if (Filled(text(p))) {
            if (field_relations::MphiRises(value, ValOf(text(p)))) break;
            return field_relations::Refusal(
                item, field, field_relations::MphiRiseWhy(point + 1, value, p + 1, ValOf(text(p))));
        }
    return "";
}

std::string LayerTopRefusal(const GridText& grid, int row, const std::string& typed, const std::string& pile)
{
    if (typed.empty()) return "";
    const double top = ValOf(typed);
    // Row 1 has only the heading row above it, whose text must not be read as a level.
    const std::string above = row > 1 ? grid.TextMatrix(row - 1, 1) : "", below = grid.TextMatrix(row + 1, 1);
    std::string why;
    if (!above.empty() && !field_relations::LayerBelow(top, ValOf(above)))
        why = field_relations::LayersWhy(row - 1, ValOf(above), row, top);
    else if (!below.empty() && !field_relations::LayerBelow(ValOf(below), top))
        why = field_relations::LayersWhy(row, top, row + 1, ValOf(below));
    if (why.empty()) return "";
    return field_relations::Refusal(pile + "の第 " + std::to_string(row) + " 層の", field_relations::kLayerTop, why);
}

std::string CorrosionLevelRefusal(const GridText& grid, int row, const std::string& typed, int column)
{
    // The grid holds a row of 0s as no row: a level of 0 is not yet typed.
    if (!Filled(typed)) return "";
    constexpr int kTypedLevel = 0, kOtherLevel = 1;
    std::vector<std::pair<int, double>> rows;
    for (int r = 1; r < grid.Rows(); ++r) {
        if (r == row) {
            // The typed text stands in for whatever the grid holds in this row, and counts as a
            // typed level whatever column 1 says.
            rows.emplace_back(kTypedLevel, ValOf(typed));
            continue;
        }
        const std::string level = grid.TextMatrix(r, 2);
        const bool typedRow = grid.TextMatrix(r, 1) == kFskTyped && Filled(level);
        // Rows without a typed level are still added, so that position i in the list stays grid
        // row i + 1.
        rows.emplace_back(typedRow ? kTypedLevel : kOtherLevel, ValOf(level));
    }
    const std::optional<Fault> fault = field_relations::CorrosionOutOfOrder(rows);
    if (!fault) return "";
    // The index counts from 0 over the data rows: index 2 is reported as row 3, which need not be
    // the row being edited.
    return field_relations::Refusal("杭 " + std::to_string(column) + " 列目の第 " + std::to_string(fault->index + 1) +
                                        " 行の",
                                    field_relations::kCorrosionUpper,
                                    fault->why);
}
