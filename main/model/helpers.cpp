/*
 * Gives the model code its small shared tools: padded number text, path and caption strings, the
 * crossing of two straight lines, and messages and busy state sent through Ui(). Caption changes
 * go into App.Caption at once, while a count of live CaptionHold objects decides whether the
 * window follows now or when the last hold ends.
 */
#include "main/model/helpers.h"

#include "main/model/model.h"
#include "platform/textfile.h"
#include "platform/userio.h"
#include "platform/vbnumber.h"

#include <cmath>

// Text longer than `width` is kept whole, so a large value widens its column instead of losing
// digits.
std::string Format_Right(double value, std::string_view fmt, int width)
{
    std::string text = VbFormat(value, fmt);
    const int length = static_cast<int>(text.size());
    if (length < width) text.insert(0, static_cast<std::size_t>(width - length), ' ');
    return text;
}

std::string Format_Zero3(int n)
{
    std::string digits = std::to_string(n);
    if (digits.size() < 3) digits.insert(0, 3 - digits.size(), '0');
    return digits;
}

// Counts characters, not bytes, so multibyte names are cut cleanly; text of `n` characters or
// fewer gives an empty string.
std::string DropLastChars(const std::string& text, std::size_t n)
{
    const std::size_t chars = CharCount(text);
    return chars > n ? CharMid(text, 0, chars - n) : std::string();
}

void Split_FilePath(const std::string& path, std::string& folder, std::string& name)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        folder.clear();
        name = path;
        return;
    }
    // The folder keeps its slash, so folder + name gives the path again, as SavePath relies on.
    folder = path.substr(0, slash + 1);
    name = path.substr(slash + 1);
}

std::optional<LineCrossing> Cross_Lines(double a1, double b1, double a2, double b2, double lo, double hi)
{
    constexpr double kTolerance = 1e-7;  // |f| below this counts as crossing
    constexpr int kMaxIterations = 500;
    auto f = [&](double x) { return (a1 * x + b1) - (a2 * x + b2); };

    double fLo = f(lo);
    const double fHi = f(hi);
    if (!std::isfinite(fLo) || !std::isfinite(fHi) || fLo * fHi > 0) return std::nullopt;

    double c;
    // An end that is already a root is taken as it is; identical lines therefore cross at `lo`.
    if (fLo == 0) {
        c = lo;
    } else if (fHi == 0) {
        c = hi;
    } else {
        c = (lo + hi) / 2;
        for (int i = 0; i < kMaxIterations; ++i) {
            c = (lo + hi) / 2;
            const double fC = f(c);
            // Halving can reach neighbouring doubles before the tolerance is met; the midpoint
            // then equals an end and no further step would help.
            if (std::fabs(fC) < kTolerance || c == lo || c == hi) break;
            // The half with the sign change is kept: x against 3 on 0..4 gives f(2) = -1, so `lo`
            // becomes 2 and the next midpoint 3 is the root.
            if (fLo * fC < 0) {
                hi = c;
            } else {
                lo = c;
                fLo = fC;
            }
        }
    }
    return LineCrossing{c, a1 * c + b1};
}

namespace {
int captionHolds = 0;
}

std::string ProjectCaption(const std::string& dataFileName)
{
    return kCaptionPrefix + DropLastChars(dataFileName, 4);  // less ".qsb"
}

void Set_Caption(const std::string& caption)
{
    App.Caption = caption;
    if (captionHolds == 0) Ui().SetCaption(caption);
}

CaptionHold::CaptionHold()
    : shown_(App.Caption)
{
    ++captionHolds;
}

CaptionHold::~CaptionHold()
{
    // With nested holds only the last one to end updates the window, and only if the caption
    // differs from the one at its own start.
    if (--captionHolds == 0 && App.Caption != shown_) Ui().SetCaption(App.Caption);
}

BusyCursor::BusyCursor() { Ui().SetBusy(true); }

BusyCursor::~BusyCursor() { Ui().SetBusy(false); }

void Show_OpenFailure(const std::string& path) { Show_OpenFailure(path, ""); }

void Show_OpenFailure(const std::string& path, const std::string& reason)
{
    const std::string why = reason.empty() ? "" : "（" + reason + "）";
    Ui().MessageBox(path + "ファイルを開けません" + why, App.AppTitle, MsgButtons::Ok, MsgIcon::None);
}
