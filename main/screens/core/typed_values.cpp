#include "main/screens/core/typed_values.h"

#include "main/model/inputcheck.h"
#include "main/screens/core/controls.h"

#include <array>
#include <cmath>

namespace {

using Outcome = TypedCheck::Outcome;

TypedCheck Refuse(std::string text) { return {Outcome::Refused, std::move(text), kBadValueMessage}; }

/// The value of `text` in the box's pattern; a text with more decimals than
/// the pattern shows is refused (the box gets back `entered`), never rounded.
TypedCheck Accept(double value, std::string_view pattern, std::string_view text, std::string_view entered)
{
    if (RoundedByPattern(text, pattern, entered)) return Refuse(std::string(entered));
    return {Outcome::Accepted, Shown(value, pattern), ""};
}

bool InRange(int index, int last) { return index >= 0 && index <= last; }

}  // namespace

TypedCheck FittingFileColumn(TypedCheck check, std::string_view entered)
{
    constexpr std::size_t kFileColumnChars = 10;
    if (check.Accepted() && check.text.size() > kFileColumnChars) return Refuse(std::string(entered));
    return check;
}

const char* Txt_gm01Pattern(int index) { return index == 9 ? "#0.0" : "#0.000"; }

bool Txt_gm01Signed(int index) { return index == 2 || index == 3 || index == 5 || index == 6 || index == 7; }

const char* Txt_gm03Pattern(int index)
{
    static constexpr std::array<const char*, 15> kPatterns = {"#0",
                                                              "#0",
                                                              "#0.00",
                                                              "#0.0",
                                                              "#0.000",
                                                              "#0.000",
                                                              "#0.00",
                                                              "#0.00",
                                                              "#0.00",
                                                              "#0.00",
                                                              "#0",
                                                              "#0.0",
                                                              "#0.000",
                                                              "#0.00",
                                                              "#0.0"};
    return InRange(index, 14) ? kPatterns[index] : "#0.000";
}

const char* Txt_gm11Pattern(int index)
{
    switch (index) {
    case 0:
    case 5:
    case 16: return "#0";
    case 2:
    case 4:
    case 15:
    case 17:
    case 18:
    case 19:
    case 56: return "#0.0";
    default: return "#0.000";
    }
}

bool Txt_gm11Signed(int index) { return index == 0 || index == 5; }

const char* Txt_gm2Pattern(int index)
{
    switch (index) {
    case 3:
    case 4:
    case 5: return "#0.0";
    case 0:
    case 1:
    case 2:
    case 6: return "#0.000";
    default: return "#0.00";  // 7 .. 15, as the pile's fill shows them
    }
}

const char* Txt_gm3Pattern(int index)
{
    return index == 2 || index == 3 || index == 5 || index == 9 ? "#0.00" : "#0.0";
}

const char* Txt_gm4Pattern(int) { return "#0.0"; }

const char* Txt_gm5Pattern(int index) { return index == 4 ? "#0.0" : "#0.000"; }

TypedCheck Check_ShapeValue(int index, std::string_view text, std::string_view entered)
{
    const bool laysOutRows = index == 0 || index == 1;
    if (text.empty())
        return laysOutRows && !entered.empty() ? Refuse(std::string(entered))
                                               : TypedCheck{Outcome::Unchanged, std::string(text), ""};
    if (!IsNumeric(text)) return Refuse(std::string(entered));
    const double value = ValOf(text);
    if (!Txt_gm01Signed(index) && value < 0) return Refuse(laysOutRows ? std::string(entered) : std::string());
    return Accept(value, Txt_gm01Pattern(index), text, entered);
}

TypedCheck Check_SettingValue(int index, std::string_view text, std::string_view entered)
{
    if ((!text.empty() && !IsNumeric(text)) || ValOf(text) < 0) return Refuse(std::string(entered));
    return Accept(ValOf(text), Txt_gm03Pattern(index), text, entered);
}

TypedCheck Check_JobukoValue(int index, std::string_view text, std::string_view entered)
{
    if (!text.empty() && !IsNumeric(text)) return Refuse(std::string(entered));
    const double value = ValOf(text);
    if (!Txt_gm11Signed(index) && value < 0) return Refuse("");
    return Accept(value, Txt_gm11Pattern(index), text, entered);
}

TypedCheck Check_PileValue(int index, std::string_view text, std::string_view entered)
{
    if (!IsNumeric(text)) return Refuse(std::string(entered));
    const TypedCheck accepted = Accept(ValOf(text), Txt_gm2Pattern(index), text, entered);
    if (!accepted.Accepted()) return accepted;
    constexpr int kTiltBox = 2;
    if (index == kTiltBox && !run_rules::BatterWithinTable(ValOf(accepted.text)))
        return {Outcome::Refused, std::string(entered), BatterBeyondTableText(accepted.text + " 度")};
    return accepted;
}


TypedCheck Check_NumberValue(std::string_view pattern, std::string_view text, std::string_view entered)
{
    if (!text.empty() && !IsNumeric(text)) return Refuse(std::string(entered));
    return Accept(ValOf(text), pattern, text, entered);
}

int HalfWidthUnits(std::string_view utf8)
{
    constexpr char32_t kHalfKatakanaFirst = 0xFF61, kHalfKatakanaLast = 0xFF9F;
    int units = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        char32_t code = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t k = 1; k < length && i + k < utf8.size(); ++k)
            code = (code << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        const bool half = code < 0x80 || (code >= kHalfKatakanaFirst && code <= kHalfKatakanaLast);
        units += half ? 1 : 2;
        i += length;
    }
    return units;
}
