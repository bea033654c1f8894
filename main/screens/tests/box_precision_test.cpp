// A box never rounds what it holds. Every number box and every number cell
// of the first data row of every grid the user can reach on screens 1 to 6,
// found on the screens themselves, is tried on both samples: a probe typed
// into it names the field of the file it reaches and the decimals the
// writer writes it with. Then, each time on the file opened afresh:
//  - a value at the written precision, one with a decimal more than the box
//    shows and one with a decimal more than the file keeps are typed in; each
//    is kept exactly (the box and the saved field hold it) or refused with a
//    message, never rounded without a word;
//  - the file holding the field at the written precision is opened, the
//    box's screen shown and left, and the save holds the field as written
//    (lines the screens derive from it, a far edge from the deck's extent,
//    are counted apart).
#include "main/model/writer.h"
#include "main/screens/core/doso_tables.h"
#include "main/screens/core/typed_values.h"
#include "platform/textfile.h"
#include "platform/ui/nvrgrid.h"
#include "platform/ui/testing/user.h"
#include "platform/vbnumber.h"
#include "window_fixture.h"

#include <QApplication>
#include <QLineEdit>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <iostream>
#include <optional>
#include <sstream>

namespace box_precision_test {

namespace user = ui::user;
namespace fs = std::filesystem;

/// Answers every box: OK boxes with OK, questions with No; records the texts.
class Answers : public ScriptedUserIO {
public:
    MsgAnswer MessageBox(const std::string& text, const std::string& title, MsgButtons buttons, MsgIcon icon) override
    {
        texts.push_back(text);
        Expect(buttons == MsgButtons::Ok ? MsgAnswer::Ok : MsgAnswer::No);
        return ScriptedUserIO::MessageBox(text, title, buttons, icon);
    }
    std::vector<std::string> texts;
};

/// Decimals of a number's text ("1.250": 3).
int Decimals(const std::string& text)
{
    const auto point = text.find('.');
    return point == std::string::npos ? 0 : static_cast<int>(text.size() - point - 1);
}

/// The value fields of a line of the project file, before its comment.
struct Field {
    std::size_t end;  // one past its last character
    std::string text;
};
std::vector<Field> Fields(const std::string& line)
{
    if (line.empty() || line[0] == '$') return {};
    const std::string values = line.substr(0, line.find('$'));
    std::vector<Field> fields;
    for (std::size_t at = 0; at < values.size();) {
        const std::size_t first = values.find_first_not_of(' ', at);
        if (first == std::string::npos) break;
        const std::size_t last = std::min(values.find(' ', first), values.size());
        fields.push_back({last, values.substr(first, last - first)});
        at = last;
    }
    return fields;
}

/// Where a field stands in the file, and the decimals it is written with.
struct FilePlace {
    std::size_t line = 0, index = 0;
    int written = 0;
};

enum class Outcome { Kept, Refused, RefusedOtherWords, Rounded };

/// A control to type into: a number box, or a cell through its editor.
struct Target {
    int screen = 0, page = 0;
    int box = -1;                     // index among the page's number boxes, or
    int grid = -1, row = 0, col = 0;  // a cell of the page's grids
    std::string name;
};

class BoxPrecisionTest : public MainWindowTest {
protected:
    BoxPrecisionTest()
        : answersGuard_(answers_)
    {
        user::Show(*window_);
    }

    void Open(const fs::path& path)
    {
        W().Commit_Screen();
        answers_.ExpectFile(path.string());
        W().Menu_FileOpen->trigger();
    }
    std::vector<std::string> Saved()
    {
        W().Commit_Screen();
        Project copy = Prj;
        return Build_ProjectFileLines(copy, App.DataVersion);
    }

    static std::vector<ui::TextBox*> NumberBoxes(QWidget* page)
    {
        std::vector<ui::TextBox*> boxes;
        for (ui::TextBox* box : page->findChildren<ui::TextBox*>())
            if (box->property("numberBox").toBool() && box->isVisibleTo(page->window()) && box->isEnabled())
                boxes.push_back(box);
        return boxes;
    }
    static std::vector<ui::FlexGrid*> Grids(QWidget* page)
    {
        std::vector<ui::FlexGrid*> grids;
        for (ui::FlexGrid* grid : page->findChildren<ui::FlexGrid*>())
            if (grid->isVisibleTo(page->window()) && grid->isEnabled()) grids.push_back(grid);
        return grids;
    }
    QWidget* Page(int screen, int page) { return W().ScreenTab(screen)->Frame(page); }

    /// The targets of the sample's screens: every number box, and every
    /// cell of a grid's first data row that shows a number.
    std::vector<Target> Targets()
    {
        std::vector<Target> targets;
        for (int screen = 1; screen <= 6; ++screen) {
            ui::TabControl& tabs = *W().ScreenTab(screen);
            for (int page = 0; page < tabs.PageCount(); ++page) {
                if (!tabs.TabEnabled(page)) continue;
                ShowPage(screen, page);
                const std::vector<ui::TextBox*> boxes = NumberBoxes(Page(screen, page));
                for (std::size_t k = 0; k < boxes.size(); ++k)
                    targets.push_back({screen,
                                       page,
                                       static_cast<int>(k),
                                       -1,
                                       0,
                                       0,
                                       S(boxes[k]->objectName()) + " #" + std::to_string(k)});
                const std::vector<ui::FlexGrid*> grids = Grids(Page(screen, page));
                for (std::size_t g = 0; g < grids.size(); ++g) {
                    const ui::FlexGrid& grid = *grids[g];
                    const int row = grid.FixedRows();
                    if (row >= grid.Rows()) continue;
                    for (int col = grid.FixedCols(); col < grid.Cols(); ++col)
                        if (IsNumeric(S(grid.TextMatrix(row, col))))
                            targets.push_back(
                                {screen,
                                 page,
                                 -1,
                                 static_cast<int>(g),
                                 row,
                                 col,
                                 S(grid.Name()) + " (" + std::to_string(row) + ", " + std::to_string(col) + ")"});
                }
            }
        }
        return targets;
    }

    /// The text the target shows now.
    std::string Shows(const Target& t)
    {
        ShowPage(t.screen, t.page);
        if (t.box >= 0) return S(NumberBoxes(Page(t.screen, t.page)).at(t.box)->Text());
        return S(Grids(Page(t.screen, t.page)).at(t.grid)->TextMatrix(t.row, t.col));
    }

    /// Types `text` into the target and leaves it as a user does: Tab out of
    /// a box or a cell editor, Enter in a typed-into grid. False when the
    /// cell opens no text editor.
    bool TypeInto(const Target& t, const std::string& text)
    {
        ShowPage(t.screen, t.page);
        if (t.box >= 0) {
            ui::TextBox* box = NumberBoxes(Page(t.screen, t.page)).at(t.box);
            user::Focus(*box);
            box->SetText("");
            user::Type(*box, QString::fromStdString(text));
            user::Key(*box, Qt::Key_Tab);
            return true;
        }
        ui::FlexGrid* grid = Grids(Page(t.screen, t.page)).at(t.grid);
        if (auto* typedInto = dynamic_cast<ui::NvrGrid*>(grid)) {
            user::EditCell(*typedInto, t.row, t.col, QString::fromStdString(text));
            return true;
        }
        user::DoubleClickCell(*grid, t.row, t.col);
        auto* editor = dynamic_cast<ui::TextBox*>(grid->CellEditor());
        if (!editor || !editor->isVisible()) return false;
        editor->SetText("");
        user::Type(*editor, QString::fromStdString(text));
        user::Key(*editor, Qt::Key_Tab);
        return true;
    }

    /// The field a probe typed into the target reached, found by what it
    /// changed in the writer's lines.
    std::optional<FilePlace> FieldOf(const Target& t, const std::vector<std::string>& before, double held, int shown)
    {
        for (const double sign : {1.0, -1.0}) {
            Open(file_);
            const double probe = held + sign * std::pow(10.0, -shown);
            const std::size_t messages = answers_.texts.size();
            if (!TypeInto(t, VbFormat(probe, Pattern(shown)))) return std::nullopt;
            const std::vector<std::string> after = Saved();
            if (answers_.texts.size() != messages || after.size() != before.size()) continue;
            std::optional<FilePlace> best;
            double nearest = 0;
            for (std::size_t i = 0; i < after.size(); ++i) {
                const std::vector<Field> a = Fields(before[i]), b = Fields(after[i]);
                for (std::size_t k = 0; k < std::min(a.size(), b.size()); ++k) {
                    if (a[k].text == b[k].text) continue;
                    const double distance = std::fabs(ValOf(b[k].text) - probe);
                    if (!best || distance < nearest) {
                        best = FilePlace{i, k, Decimals(b[k].text)};
                        nearest = distance;
                    }
                }
            }
            if (best && nearest < std::pow(10.0, -shown) / 2) {
                sign_ = sign;
                return best;
            }
        }
        return std::nullopt;
    }

    static std::string Pattern(int decimals)
    {
        return decimals == 0 ? "#0" : "#0." + std::string(static_cast<std::size_t>(decimals), '0');
    }

    /// `value` typed into the target on the file opened afresh.
    Outcome Try(const Target& t, const FilePlace& place, double value, int decimals)
    {
        Open(file_);
        const std::string typed = VbFormat(value, Pattern(decimals));
        const std::size_t messages = answers_.texts.size();
        TypeInto(t, typed);
        if (answers_.texts.size() != messages) {
            const std::string& message = answers_.texts[messages];
            return FirstLine(message) == kBadValueMessage || message == kFactorRefused ? Outcome::Refused
                                                                                       : Outcome::RefusedOtherWords;
        }
        const std::vector<std::string> after = Saved();
        const std::vector<Field> fields = place.line < after.size() ? Fields(after[place.line]) : std::vector<Field>{};
        const bool savedExactly = place.index < fields.size() && ValOf(fields[place.index].text) == ValOf(typed);
        return savedExactly && ValOf(Shows(t)) == ValOf(typed) ? Outcome::Kept : Outcome::Rounded;
    }

    /// The file with the field at `value` in its written decimals, opened,
    /// the target's screen shown and left: the save against the writer's.
    bool Survives(const Target& t, const FilePlace& place, const std::vector<std::string>& lines, double value)
    {
        std::vector<std::string> changed = lines;
        const Field field = Fields(changed[place.line]).at(place.index);
        const std::string text = VbFormat(value, Pattern(place.written));
        std::string& line = changed[place.line];
        if (text.size() >= field.end) return true;  // no room: a value no writer writes
        line = line.substr(0, field.end - text.size()) + text + line.substr(field.end);
        const fs::path path = docs_.path() / "changed.qsb";
        WriteTextLines(path, changed);
        Open(path);
        if (App.Caption.find(path.stem().string()) == std::string::npos) return true;  // refused whole: nothing lost
        ShowPage(t.screen, t.page);
        RoundTrip(t.screen, t.page);
        const std::vector<std::string> saved = Saved();
        if (saved.size() != changed.size()) {
            lostLine_ = std::to_string(saved.size()) + " lines saved of " + std::to_string(changed.size());
            return false;
        }
        const std::vector<Field> fields = Fields(saved[place.line]);
        if (place.index >= fields.size() || fields[place.index].text != text) {
            lostLine_ = "line " + std::to_string(place.line + 1) + " \"" + changed[place.line] + "\" saved \"" +
                        saved[place.line] + "\"";
            return false;
        }
        // Other lines the screens derive from the value (a far edge from the
        // deck's extent): the file changed in one field holds them as before.
        bool derived = false;
        for (std::size_t i = 0; i < saved.size(); ++i) derived = derived || (i != place.line && saved[i] != changed[i]);
        derivedFrom_ += derived;
        return true;
    }

    void Sweep(const char* sample)
    {
        file_ = bin_.path() / "samples" / sample;
        Open(file_);
        const std::vector<std::string> lines = Saved();
        for (const Target& t : Targets()) {
            Open(file_);
            const std::string held = Shows(t);
            const int shown = Decimals(held);
            const std::optional<FilePlace> place = FieldOf(t, lines, ValOf(held), shown);
            if (!place) {
                ++notInFile_;
                continue;
            }
            ++tried_;
            const std::string where = std::string(sample) + " screen " + std::to_string(t.screen) + " page " +
                                      std::to_string(t.page) + " " + t.name;
            const double base = ValOf(held);
            const struct {
                int decimals;
                const char* what;
            } tries[] = {{place->written, "at the written precision"},
                         {shown + 1, "a decimal more than the box shows"},
                         {place->written + 1, "a decimal more than the file keeps"}};
            for (const auto& c : tries) {
                const Outcome outcome = Try(t, *place, base + sign_ * std::pow(10.0, -c.decimals), c.decimals);
                ++values_;
                switch (outcome) {
                case Outcome::Kept: ++kept_; break;
                case Outcome::Refused: ++refused_; break;
                case Outcome::RefusedOtherWords: ++refusedRule_; break;
                case Outcome::Rounded:
                    ++rounded_;
                    ADD_FAILURE() << where << ": " << c.what << " was rounded without a word";
                    break;
                }
                if (c.decimals > place->written) {
                    EXPECT_NE(outcome, Outcome::Kept) << where << ": a value the file cannot keep stands";
                }
            }
            ++survivals_;
            if (!Survives(t, *place, lines, base + sign_ * std::pow(10.0, -place->written))) {
                ++lost_;
                ADD_FAILURE() << where << ": a file's value at the written precision changed on its screen, "
                              << lostLine_;
            }
        }
    }
    void PrintFigures() const
    {
        std::cout << "boxes and cells tried " << tried_ << " (" << notInFile_ << " more reach no field of the file), "
                  << "values typed " << values_ << ": kept " << kept_ << ", refused in the box's words " << refused_
                  << ", refused by a range rule " << refusedRule_ << ", rounded " << rounded_ << "; file values "
                  << survivals_ << ", changed " << lost_ << " (" << derivedFrom_
                  << " with values the screens derive from them written afresh)\n";
    }

    Answers answers_;
    ScopedUi answersGuard_;
    testsupport::TempDir docs_;
    fs::path file_;
    double sign_ = 1;
    std::string lostLine_;  // the first line a survival check found changed
    int tried_ = 0, notInFile_ = 0, values_ = 0, kept_ = 0, refused_ = 0, refusedRule_ = 0, rounded_ = 0;
    int survivals_ = 0, lost_ = 0, derivedFrom_ = 0;
};

TEST_F(BoxPrecisionTest, NoBoxOrCellRoundsWhatItHolds)
{
    Sweep("sample_rc.qsb");
    Sweep("sample_pc.qsb");
    PrintFigures();
    EXPECT_GT(tried_, 0);
    EXPECT_EQ(rounded_, 0);
    EXPECT_EQ(lost_, 0);
}

}  // namespace box_precision_test
