/*
 * Checks the numbers of a fixed-column text format. ReadField and VersionNumber isolate the text
 * between the blanks and leave its conversion to WholeNumber, while IntegerField and FitsColumn
 * test a value already converted.
 */
#include "common/written_fields.h"

#include "platform/number_text.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace written_fields {

namespace {

constexpr char kBlank = ' ';

}  // namespace

FieldReading ReadField(std::string_view column, std::size_t width, char after)
{
    const std::size_t first = column.find_first_not_of(kBlank);
    if (first == std::string_view::npos) return {std::nullopt, FieldFault::Empty};
    if (after != '\0' && after != kBlank) return {std::nullopt, FieldFault::RunsOn};
    // With width 11, six blanks and "1.000" pass; a column cut short by the line's end does not.
    if (first == 0 || column.size() != width || column.back() == kBlank) return {std::nullopt, FieldFault::NotRight};
    const std::optional<double> value = WholeNumber(column.substr(first));
    if (!value) return {std::nullopt, FieldFault::NotANumber};
    return {value, FieldFault::None};
}

std::optional<int16_t> IntegerField(double value)
{
    // The range is tested before the cast, which is undefined for a value outside int16_t. NaN
    // fails the first comparison, infinity the range.
    if (value != std::trunc(value) || value < std::numeric_limits<int16_t>::min() ||
        value > std::numeric_limits<int16_t>::max())
        return std::nullopt;
    return static_cast<int16_t>(value);
}

bool FitsColumn(double value, int decimals, std::size_t width)
{
    char text[400];
    const int length = std::snprintf(text, sizeof text, "%.*f", decimals, value);
    // Strictly less leaves room for the blank: 999999.999 has 10 characters and fits width 11, not
    // width 10.
    return length > 0 && static_cast<std::size_t>(length) < width;
}

std::optional<double> VersionNumber(std::string_view line1)
{
    const std::size_t first = line1.find_first_not_of(kBlank);
    if (first == std::string_view::npos) return std::nullopt;
    const std::optional<double> value = WholeNumber(line1.substr(first, line1.find_last_not_of(kBlank) - first + 1));
    if (!value || *value != std::trunc(*value)) return std::nullopt;
    return value;
}

bool CalculationFileVersion(double version) { return version >= kLayoutVersion && version <= kProgramVersion; }

}  // namespace written_fields
