// The one-field sweep's sorting: every field the project writer writes is
// changed alone, across values its screen box takes, and the chain run; the
// field then changes an output, is refused where it is typed in the
// screens' words, or is unused in the pier's configuration for a reason
// listed here. A field that changes nothing and is in no list is a fault.
// GUI-free: the sweep itself (FieldSweep in field_sweep_test.cpp) runs the
// chain and hands each trial's outcome to Classify.
#pragma once

#include "main/model/model.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace field_sweep {

/// A field's name without its indices: "KuiTable(2)(1).KhMethod(3)" is of
/// kind "KuiTable()().KhMethod()".
inline std::string FieldKind(const std::string& field)
{
    static const std::regex index(R"(\(\d+\))");
    return std::regex_replace(field, index, "()");
}

/// The indices of a field's name in order: "KuiTable(2)(1).KhMethod(3)" {2, 1, 3}.
inline std::vector<int> FieldIndices(const std::string& field)
{
    static const std::regex index(R"(\((\d+)\))");
    std::vector<int> found;
    for (auto it = std::sregex_iterator(field.begin(), field.end(), index); it != std::sregex_iterator(); ++it)
        found.push_back(std::stoi((*it)[1].str()));
    return found;
}

/// The value fields of a writer's line: the texts before its "$" comment,
/// each with the column just past its end (the fields are right-aligned).
struct LineValue {
    std::string text;
    std::size_t end = 0;
};
inline std::vector<LineValue> LineValues(const std::string& line)
{
    const std::size_t comment = line.find('$');
    const std::size_t stop = comment == std::string::npos ? line.size() : comment;
    std::vector<LineValue> values;
    std::size_t at = 0;
    while (at < stop) {
        if (line[at] == ' ') {
            ++at;
            continue;
        }
        const std::size_t start = at;
        while (at < stop && line[at] != ' ') ++at;
        values.push_back({line.substr(start, at - start), at});
    }
    return values;
}

/// `line` with its value field `k` (0-based) holding `text`, right-aligned
/// where the field ends; nothing when the line has no such field or `text`
/// would not leave a blank before it.
inline std::optional<std::string> WithValue(const std::string& line, std::size_t k, const std::string& text)
{
    const std::vector<LineValue> values = LineValues(line);
    if (k >= values.size()) return std::nullopt;
    const std::size_t begin = k == 0 ? 0 : values[k - 1].end;
    const std::size_t width = values[k].end - begin;
    if (text.size() + 1 > width) return std::nullopt;
    return line.substr(0, begin) + std::string(width - text.size(), ' ') + text + line.substr(values[k].end);
}

/// Values a box takes in place of `text` (a number as the writer prints it),
/// in the order the sweep tries them: a whole number (a code or a count) one
/// down, then one up; a decimal a fifth up, then a fifth down, in its own
/// decimals (one unit of its last digit where that rounds back); a zero 1,
/// then 0.5. A negative value stays negative (an unsigned box refuses one).
/// None for a text that is no number.
inline std::vector<std::string> TrialValues(const std::string& text)
{
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(v)) return {};
    const std::size_t point = text.find('.');
    if (point == std::string::npos) {
        const long n = std::lround(v);
        std::vector<std::string> values;
        if (n > 0) values.push_back(std::to_string(n - 1));
        values.push_back(std::to_string(n + 1));
        return values;
    }
    const int decimals = static_cast<int>(text.size() - point - 1);
    const double unit = std::pow(10.0, -decimals);
    const auto printed = [decimals](double x) {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%.*f", decimals, x);
        std::string s = buffer;
        if (s.find_first_not_of("-0.") == std::string::npos && s[0] == '-') s.erase(0, 1);
        return s;
    };
    if (v == 0) return {printed(1.0), printed(0.5)};
    std::vector<std::string> values;
    for (double factor : {1.2, 0.8}) {
        std::string s = printed(v * factor);
        if (s == text) s = printed(v + (factor > 1 ? unit : -unit) * (v < 0 ? -1 : 1));
        values.push_back(s);
    }
    return values;
}

/// Values a decade away from `text` (a decimal as the writer prints it), for
/// a field whose near values changed nothing: ten times it, then a tenth of
/// it, in its own decimals (a zero 10, then 0.1). A rule that takes the
/// value only against a threshold (a span from 10 m on) meets it within a
/// decade, which a fifth up or down can miss. None for a whole number (a code
/// or a count, which one up and down walks), for a text that is no number,
/// and where the decimals print nothing new.
inline std::vector<std::string> WideTrialValues(const std::string& text)
{
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    const std::size_t point = text.find('.');
    if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(v) || point == std::string::npos) return {};
    const int decimals = static_cast<int>(text.size() - point - 1);
    const std::vector<std::string> near = TrialValues(text);
    std::vector<std::string> values;
    for (double x : v == 0 ? std::vector<double>{10.0, 0.1} : std::vector<double>{v * 10, v / 10}) {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%.*f", decimals, x);
        const std::string s = buffer;
        if (std::strtod(s.c_str(), nullptr) == 0 || s == text) continue;  // a tenth below the last digit
        if (std::find(near.begin(), near.end(), s) == near.end()) values.push_back(s);
    }
    return values;
}

/// What one changed value did to the chain.
enum class TrialOutcome {
    Changed,           // an output of the analysis or the report differs
    Same,              // every output as before
    Refused,           // the input check or a program refused it, in the screens' words
    RefusedOtherwise,  // a program refused it without them, or crashed
    Unreadable,        // the file does not read back with it, or the save refuses it: no value a box offers
    NotKept,           // the file reads back, but the save writes another value: derived from other fields
};

struct Trial {
    std::string value;
    TrialOutcome outcome = TrialOutcome::Same;
    std::string detail;  // the outputs that differ, or the refusal's words
    bool wide = false;   // a value a decade away (WideTrialValues), which may lie beyond what the box takes
};

enum class FieldClass { Changed, Refused, Unused, Fault };

inline const char* ClassWord(FieldClass c)
{
    switch (c) {
    case FieldClass::Changed: return "changed";
    case FieldClass::Refused: return "refused";
    case FieldClass::Unused: return "unused";
    case FieldClass::Fault: return "FAULT";
    }
    return "";
}

struct FieldVerdict {
    FieldClass what = FieldClass::Fault;
    std::string why;
};

/// Sorts a field by its trials: it changes an output when any value did;
/// otherwise it is refused when a near value was refused in the screens'
/// words; a refusal without them is a fault; a value the file or the save
/// does not keep is no typed value; otherwise the field is unused when
/// `unusedReason` gives why, and a fault when nothing does. A wide value
/// counts only where it changes an output: its refusal, or a program's,
/// may be of a value no box takes.
inline FieldVerdict Classify(const std::vector<Trial>& trials, const std::optional<std::string>& unusedReason)
{
    for (const Trial& t : trials)
        if (t.outcome == TrialOutcome::Changed)
            return {FieldClass::Changed, t.value + (t.wide ? " (a decade away)" : "") + ": " + t.detail};
    const auto first = [&](TrialOutcome o) -> const Trial* {
        for (const Trial& t : trials)
            if (!t.wide && t.outcome == o) return &t;
        return nullptr;
    };
    if (const Trial* t = first(TrialOutcome::Refused)) return {FieldClass::Refused, t->value + ": " + t->detail};
    if (const Trial* t = first(TrialOutcome::RefusedOtherwise))
        return {FieldClass::Fault, t->value + " refused without the screens' words: " + t->detail};
    if (first(TrialOutcome::Unreadable) && !first(TrialOutcome::Same))
        return {FieldClass::Unused,
                "not typed alone: the file or the save takes no other value (a row count, a list's choice, a switch "
                "the lines after it follow)"};
    if (first(TrialOutcome::NotKept) && !first(TrialOutcome::Same))
        return {FieldClass::Unused, "not typed: the save derives it from other fields"};
    if (!first(TrialOutcome::Same)) return {FieldClass::Fault, "no value tried"};
    if (unusedReason) return {FieldClass::Unused, *unusedReason};
    return {FieldClass::Fault, "changes nothing and is in no list"};
}

/// Why field `field` of `p` reaches no output in this configuration, when
/// the configuration says so; nothing otherwise.
std::optional<std::string> UnusedReason(const std::string& field, const Project& p);

}  // namespace field_sweep
