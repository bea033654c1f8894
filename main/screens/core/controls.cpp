/*
 * Converts between the text in controls and the numbers and indexes of the model. Reading goes
 * through ValOf, which wraps VbVal and which ValInt16, Shown and RoundedByPattern build on.
 * Showing goes through VbFormat, whose result is read back with ValOf to find out whether the
 * pattern lost digits. MemoryGrid keeps its texts as a vector of rows and checks row and column on
 * both read and write.
 */
#include "main/screens/core/controls.h"

#include "platform/vbnumber.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <regex>
#include <stdexcept>

double ValOf(std::string_view text)
{
    try {
        return VbVal(text);
    } catch (const std::overflow_error&) {
        // Beyond a double: the largest value of the number's sign.
        const auto first = text.find_first_not_of(" \t\r\n");
        const bool negative = first != std::string_view::npos && text[first] == '-';
        return negative ? -std::numeric_limits<double>::max() : std::numeric_limits<double>::max();
    }
}

bool IsNumeric(std::string_view text)
{
    static const std::regex number(R"([ \t]*[+-]?([0-9]+\.?[0-9]*|\.[0-9]+)([eE][+-]?[0-9]+)?[ \t]*)");
    return std::regex_match(text.begin(), text.end(), number);
}

int16_t ValInt16(std::string_view text)
{
    const double v = ValOf(text);
    // Clamping comes before the conversion, so VbCInt is not asked for a number outside 16 bits;
    // 40000 gives 32767.
    if (v <= -32768.0) return -32768;
    if (v >= 32767.0) return 32767;
    return VbCInt(v);
}

namespace {

/// `pattern` with `decimals` zeros after its point.
std::string WithDecimals(std::string_view pattern, int decimals)
{
    // Cutting at the point first also lets a pattern lose it: "#0.00" with 3 decimals gives
    // "#0.000", with 0 just "#0".
    std::string widened(pattern.substr(0, pattern.find('.')));
    if (decimals > 0) widened += "." + std::string(static_cast<std::size_t>(decimals), '0');
    return widened;
}

bool ShowsWhole(double value, std::string_view pattern) { return ValOf(VbFormat(value, pattern)) == value; }

}  // namespace

int PatternDecimals(std::string_view pattern)
{
    const auto point = pattern.find('.');
    return point == std::string_view::npos ? 0 : static_cast<int>(pattern.size() - point - 1);
}

std::string Shown(double value, std::string_view pattern)
{
    if (!std::isfinite(value)) return {};  // a value no file or screen gives: shown empty
    const int decimals = PatternDecimals(pattern);
    const std::string text = VbFormat(value, pattern);
    if (decimals >= kMostWrittenDecimals || pattern.find_first_not_of("#0.") != std::string_view::npos) return text;
    // The value as the file keeps it, and the fewest decimals that show it.
    const double kept = ValOf(VbFormat(value, WithDecimals(pattern, kMostWrittenDecimals)));
    // Comparing with the three-decimal value instead of the raw one ignores deeper digits: 1.0004
    // in "#0" stays "1", while 1.25 in "#0.0" fails here and matches at d = 2.
    if (ValOf(text) == kept) return text;
    for (int d = decimals + 1; d < kMostWrittenDecimals; ++d) {
        const std::string widened = VbFormat(value, WithDecimals(pattern, d));
        if (ValOf(widened) == kept) return widened;
    }
    return VbFormat(value, WithDecimals(pattern, kMostWrittenDecimals));
}

bool RoundedByPattern(std::string_view typed, std::string_view pattern, std::string_view held)
{
    if (!IsNumeric(typed)) return false;
    const double value = ValOf(typed);
    // Retyping the held number passes even where the pattern is too short for it: with "#0.0",
    // 1.25 is refused over "1.5" but accepted over "1.25".
    if (IsNumeric(held) && ValOf(held) == value) return false;
    return !ShowsWhole(value, pattern);
}

bool NumberDiffers(std::string_view text, double value) { return ValOf(text) != value; }

int16_t ItemIndex(const std::vector<std::string>& items, const std::string& text)
{
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i] == text) return static_cast<int16_t>(i);
    return static_cast<int16_t>(items.size());
}

int16_t TwoWayKept(bool opt0, bool opt1, int16_t code)
{
    if (opt0) return 0;
    if (opt1) return 1;
    return code;
}

int StepIndex(int button, int shown, int count)
{
    // An empty list gives last = 0, which keeps the bounds of clamp in order and makes the result
    // 0.
    const int last = std::max(count - 1, 0);
    switch (button & 3) {
    case 0: return 0;
    case 1: return std::clamp(shown - 1, 0, last);
    case 2: return std::clamp(shown + 1, 0, last);
    default: return last;
    }
}

void MemoryGrid::SetRows(int rows)
{
    // The blank row is used just for rows being added; a negative count empties the grid.
    cells_.resize(static_cast<std::size_t>(std::max(rows, 0)), std::vector<std::string>(cols_));
}

std::string MemoryGrid::TextMatrix(int row, int col) const
{
    if (row < 0 || row >= Rows() || col < 0 || col >= cols_) return {};
    return cells_[row][col];
}

void MemoryGrid::SetTextMatrix(int row, int col, const std::string& text)
{
    if (row < 0 || row >= Rows() || col < 0 || col >= cols_) return;
    cells_[row][col] = text;
}
