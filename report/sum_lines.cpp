#include "report/sum_lines.h"

#include <algorithm>

#include "common/printf_text.h"

namespace drosset {

namespace {

constexpr int kLoadsPerLine = 6;

/// Form of a line of `terms` concentrated loads (1 to 6).
std::string LoadLineForm(int terms)
{
    if (terms == 1) return kOneLoadForm;
    return FormatLine("QSB_GYK%02d.PFM", 54 + terms);  // GYK56 (2 terms) .. GYK60 (6 terms)
}

}  // namespace

void WriteSumLines(ChapterFile& pdt, const std::vector<double>& terms)
{
    const int n = static_cast<int>(terms.size());
    for (int first = 0; first < n; first += kLoadsPerLine) {
        const int count = std::min(kLoadsPerLine, n - first);
        pdt.Place(LoadLineForm(count));
        pdt.Field(99, "%-3s", first == 0 ? "   " : "  +");
        for (int k = 0; k < count; ++k) pdt.Field(k, "%8.3f", terms[static_cast<std::size_t>(first + k)]);
    }
}

}  // namespace drosset
