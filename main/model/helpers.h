// Small shared helpers of the main program: fixed-width number columns,
// three-digit step numbers, a name less its extension, splitting a path, the
// crossing of two lines, the caption, the busy cursor and the message of a
// file that cannot be opened.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

/// `value` formatted with the VB-style pattern `fmt` ("0", "#0.000", ...)
/// and padded on the left with blanks to `width` characters. A text longer
/// than `width` is returned unpadded; callers that need the column keep their
/// values inside it.
std::string Format_Right(double value, std::string_view fmt, int width);

/// The decimal digits of n, padded with "0" on the left to three characters
/// (7 -> "007", 1234 stays "1234").
std::string Format_Zero3(int n);

/// `text` less its last `n` characters (UTF-8 code points); empty when it
/// has no more than `n`.
std::string DropLastChars(const std::string& text, std::size_t n);

/// Splits a path at its last "/": folder keeps the "/", name is the rest.
/// Without a "/" the folder is empty and the name is the whole path.
void Split_FilePath(const std::string& path, std::string& folder, std::string& name);

/// A point where two lines cross.
struct LineCrossing {
    double x, y;
};

/// Crossing of y = a1*x + b1 and y = a2*x + b2 with lo <= x <= hi (or hi <= x <= lo).
/// Nothing when the difference f(x) = (a1*x + b1) - (a2*x + b2) has the
/// same sign at both ends (or is not finite there); otherwise the crossing,
/// y on the first line. An end where f is exactly 0 is the crossing;
/// otherwise bisection until |f| < 1e-7 or the interval cannot shrink further.
std::optional<LineCrossing> Cross_Lines(double a1, double b1, double a2, double b2, double lo, double hi);

inline constexpr const char* kUntitledCaption = "Kelvorina - 無題";
inline constexpr const char* kCaptionPrefix = "Kelvorina - ";

/// "Kelvorina - " followed by the file name less its last four characters.
std::string ProjectCaption(const std::string& dataFileName);

/// App.Caption and the main window's caption.
void Set_Caption(const std::string& caption);

/// While it lives, Set_Caption changes App.Caption only; the title bar takes
/// the caption in force when it ends. A command that reads a project and then
/// refills the screens names the new project with the new screens, not before.
class CaptionHold {
public:
    CaptionHold();
    ~CaptionHold();
    CaptionHold(const CaptionHold&) = delete;
    CaptionHold& operator=(const CaptionHold&) = delete;

private:
    std::string shown_;  // the title bar's caption when the hold began
};

/// The hourglass for the lifetime of the object.
class BusyCursor {
public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

/// The path followed by "ファイルを開けません" (OK, App.AppTitle, no icon).
void Show_OpenFailure(const std::string& path);
/// The same followed by why, as the child programs say it: "（<reason>）"
/// (platform/files.h: "ファイルが見つかりません", the kind of a file that is
/// not a regular one, the system's reason); no reason when it is empty.
void Show_OpenFailure(const std::string& path, const std::string& reason);
