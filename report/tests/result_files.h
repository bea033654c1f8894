// Result files as the analysis engine and the results window leave them,
// written by tests: the step history "h_sig%d.csv" and the six-line
// capacity summary "RSLT%d.DAT", derived from the history as the results
// window computes it when it closes.
#pragma once

#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/printf_text.h"
#include "common/rounding.h"
#include "platform/vbnumber.h"
#include "testsupport.h"

namespace drosset::result_files {

struct HsigHeader {
    double mu = 1.5;
    int useR = 0;
    double kh = 0.25;
    double weight = 4000.0;
    int end = -1;  // the engine's end code after the check values; -1: none (an older file)
};

struct HsigRow {
    double disp_m;
    double load;
    double kh;
    int iter;
    std::string bend;                             // "M" + one digit per pile
    std::string axial;                            // "N" + one digit per pile
    std::optional<double> push_m = std::nullopt;  // along the push; none: a file written without it
};

/// "h_sig%d.csv" with `count` in its header (the rows present by default).
inline void WriteHsig(const std::filesystem::path& folder, int d, const HsigHeader& h, const std::vector<HsigRow>& rows,
                      std::optional<int> count = std::nullopt)
{
    std::string text =
        FormatLine("%d,%.3f,%d,%.3f,%.3f", count.value_or(static_cast<int>(rows.size())), h.mu, h.useR, h.kh, h.weight);
    text += h.end >= 0 ? FormatLine(",%d\n", h.end) : "\n";
    for (const HsigRow& r : rows) {
        text += FormatLine("%f,%f,%f,%d,%s,%s,%f,%f,%f,%f,%f,%f",
                           r.disp_m,
                           r.load,
                           r.kh,
                           r.iter,
                           r.bend.c_str(),
                           r.axial.c_str(),
                           r.load,
                           0.0,
                           0.0,
                           r.load,
                           0.0,
                           0.0);
        text += (r.push_m ? FormatLine(",%f", *r.push_m) : "") + "\n";
    }
    testsupport::WriteBytes(folder / FormatLine("h_sig%d.csv", d), text);
}

struct Rslt {
    int elasticStep = 0;
    int ultStep = 0;
    double factor = 0;
    double py = 0;
    double ra = 0;
    double dispElastic = 0;  // mm
    double loadElastic = 0;
    double dispUlt = 0;
    double loadUlt = 0;
    double ratio = 0;
};

/// "RSLT%d.DAT" as the results window rewrites it: six lines of fields
/// right-aligned in 11 characters, CR LF.
inline void WriteRslt(const std::filesystem::path& folder, int d, const Rslt& r)
{
    const auto field = [](const std::string& text) { return FormatLine("%11s", text.c_str()); };
    std::string text;
    text += field(FormatLine("%d", r.elasticStep)) + field(FormatLine("%d", r.ultStep)) + "\r\n";
    text += field(FormatLine("%.6f", r.factor)) + field(FormatLine("%.4f", r.py)) + field(FormatLine("%.4f", r.ra)) +
            "\r\n";
    text += field(FormatLine("%.1f", r.dispElastic)) + field(FormatLine("%.3f", r.loadElastic)) + "\r\n";
    text += field(FormatLine("%.1f", r.dispUlt)) + field(FormatLine("%.3f", r.loadUlt)) + "\r\n";
    text += field(FormatLine("%.3f", r.ratio)) + "\r\n";
    text += field("0") + "\r\n";
    testsupport::WriteBytes(folder / FormatLine("RSLT%d.DAT", d), text);
}

/// The summary the results window writes for the history `rows` checked at
/// the 0-based steps `elasticStep` and `ultStep`: Py and both points the
/// history's (loads to 0.001 kN, displacements to 0.1 mm as the window
/// writes them), with the slope ratio on r from those written points, to
/// 0.001 and never below 0 (0 at one step), the factor
/// sqrt(2 mu - 1 + r (mu - 1)^2) and Ra = factor (6 decimals) x Py.
inline Rslt SummaryOf(const HsigHeader& h, const std::vector<HsigRow>& rows, int elasticStep, int ultStep)
{
    const auto written = [](double v, const char* pattern) { return std::stod(VbFormat(v, pattern)); };
    const HsigRow& y = rows.at(static_cast<std::size_t>(elasticStep));
    const HsigRow& u = rows.at(static_cast<std::size_t>(ultStep));
    Rslt r;
    r.elasticStep = elasticStep;
    r.ultStep = ultStep;
    r.dispElastic = written(y.disp_m * 1000, "0.0");
    r.loadElastic = written(y.load, "0.000");
    r.dispUlt = written(u.disp_m * 1000, "0.0");
    r.loadUlt = written(u.load, "0.000");
    const double mu = written(h.mu, "0.000");
    if (h.useR != 0 && ultStep != elasticStep) {
        const double slope =
            ((r.loadUlt - r.loadElastic) * r.dispElastic) / ((r.dispUlt - r.dispElastic) * r.loadElastic);
        r.ratio = slope >= 0 && std::isfinite(slope) ? written(slope, "#0.000") : 0.0;
    }
    const double radicand = 2 * mu - 1 + (mu - 1) * (mu - 1) * r.ratio;
    r.factor = radicand >= 0 ? std::sqrt(radicand) : 0.0;
    r.py = y.load;
    r.ra = RoundJis(r.factor, 6, 1) * r.py;
    return r;
}

/// "h_sig%d.csv" and the summary "RSLT%d.DAT" the results window writes for it.
inline void WriteResults(const std::filesystem::path& folder, int d, const HsigHeader& h,
                         const std::vector<HsigRow>& rows, int elasticStep, int ultStep)
{
    WriteHsig(folder, d, h, rows);
    WriteRslt(folder, d, SummaryOf(h, rows, elasticStep, ultStep));
}

/// The engine's one-line form, before the results window has run.
inline void WriteEngineRslt(const std::filesystem::path& folder, int d, int elasticStep, int ultStep)
{
    testsupport::WriteBytes(folder / FormatLine("RSLT%d.DAT", d), FormatLine(" %10d %10d\n", elasticStep, ultStep));
}

}  // namespace drosset::result_files
