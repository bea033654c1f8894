// A walk over the screens that checks the saved file: a project opened from
// a file, groups of steps run on its screens, after each group the writer's
// lines compared with those of the project as opened. A group that changes
// them runs again step by step, the file opened afresh before each, to name
// the steps that do.
#pragma once

#include "main/model/writer.h"
#include "main/screens/core/controls.h"
#include "platform/ui/flexgrid.h"
#include "platform/ui/testing/user.h"
#include "window_fixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace saved_walk {

/// The controls of a page the user can reach: shown and enabled.
template <class T>
std::vector<T*> Reachable(QWidget* page)
{
    std::vector<T*> found;
    for (T* control : page->findChildren<T*>())
        if (control->isVisibleTo(page->window()) && control->isEnabled() && control->focusPolicy() != Qt::NoFocus)
            found.push_back(control);
    return found;
}

/// What the grids of a page show, against what they showed when the page
/// was filled from the model: a walk that changes nothing (its save is
/// checked as well) must leave every cell showing the model's value. Cells
/// are compared as texts, numbers by value ("1.5" is "1.50"). An editor
/// open over a cell stands over that cell, which is in view; once the focus
/// has left it (a refusal kept it open) it shows the cell's value.
class ShownCells {
public:
    /// The grids the user can reach on `page`, as they show now.
    void Take(QWidget* page)
    {
        grids_.clear();
        for (ui::FlexGrid* grid : Reachable<ui::FlexGrid>(page)) {
            Shown shown{grid, {}};
            for (int r = grid->FixedRows(); r < grid->Rows(); ++r)
                for (int c = 0; c < grid->Cols(); ++c) shown.texts[{r, c}] = grid->TextMatrix(r, c);
            grids_.push_back(std::move(shown));
        }
    }

    /// The first cell or editor showing other than the model's value; ""
    /// when none. `focusLeft`: the focus has just moved away from the grid.
    std::string Differs(bool focusLeft)
    {
        ++checks;
        for (const Shown& shown : grids_) {
            const ui::FlexGrid& grid = *shown.grid;
            if (!grid.isVisibleTo(grid.window())) continue;  // a switch of page or a refill hid it
            const std::string name = S(grid.Name()) + " ";
            for (int r = grid.FixedRows(); r < grid.Rows(); ++r)
                for (int c = 0; c < grid.Cols(); ++c) {
                    ++compared;
                    const auto at = shown.texts.find({r, c});
                    const QString model = at == shown.texts.end() ? QString() : at->second;
                    if (!SameValue(grid.TextMatrix(r, c), model))
                        return name + Cell(r, c) + " shows \"" + S(grid.TextMatrix(r, c)) +
                               "\" where the model has \"" + S(model) + "\"";
                }
            if (std::string fault = EditorFault(grid, shown, focusLeft); !fault.empty()) return name + fault;
        }
        return {};
    }

    long long checks = 0;    // comparisons made
    long long compared = 0;  // cells compared

private:
    struct Shown {
        const ui::FlexGrid* grid;
        std::map<std::pair<int, int>, QString> texts;
    };

    static std::string Cell(int r, int c) { return "cell (" + std::to_string(r) + ", " + std::to_string(c) + ")"; }
    static bool SameValue(const QString& a, const QString& b)
    {
        if (a == b) return true;
        const std::string x = S(a), y = S(b);
        return IsNumeric(x) && IsNumeric(y) && ValOf(x) == ValOf(y);
    }
    static QString EditorText(const QWidget* editor)
    {
        if (const auto* line = qobject_cast<const QLineEdit*>(editor)) return line->text();
        if (const auto* list = qobject_cast<const QComboBox*>(editor)) return list->currentText();
        return {};
    }

    static std::string EditorFault(const ui::FlexGrid& grid, const Shown& shown, bool focusLeft)
    {
        const QWidget* editor = grid.CellEditor();
        if (!editor) return {};
        const auto [r, c] = grid.EditedCell();
        const QRect cell = grid.visualRect(grid.model()->index(r, c));
        int heads = 0;
        for (int k = 0; k < grid.FixedRows(); ++k) heads += grid.rowHeight(k);
        if (cell.top() < heads || cell.bottom() > grid.viewport()->height())
            return "the editor's " + Cell(r, c) + " is out of view";
        const QWidget* window = grid.window();
        if (editor->mapTo(window, QPoint(0, 0)) != grid.viewport()->mapTo(window, cell.topLeft()))
            return "the editor of " + Cell(r, c) + " stands elsewhere";
        if (!focusLeft || qobject_cast<const QComboBox*>(editor)) return {};
        const auto at = shown.texts.find({r, c});
        const QString model = at == shown.texts.end() ? QString() : at->second;
        if (!SameValue(EditorText(editor), model))
            return "the editor of " + Cell(r, c) + " left shows \"" + S(EditorText(editor)) +
                   "\" where the model has \"" + S(model) + "\"";
        return {};
    }

    std::vector<Shown> grids_;
};

inline std::string Listed(const std::vector<std::string>& faults)
{
    std::string text;
    for (const std::string& f : faults) text += "\n  " + f;
    return text;
}

class SavedWalkTest : public MainWindowTest {
protected:
    /// `io` answers the open dialogs and the save questions of the walk.
    explicit SavedWalkTest(ScriptedUserIO& io)
        : io_(io)
    {
        ui::user::Show(*window_);
    }

    struct Step {
        std::string where;
        std::function<void()> act;
    };

    std::string Sample(const char* name) const { return (bin_ / "samples" / (std::string(name) + ".qsb")).string(); }

    void Open(const std::string& path)
    {
        io_.ExpectFile(path);
        W().Menu_FileOpen->trigger();
        ASSERT_EQ(App.Caption, "Kelvorina - " + std::filesystem::path(path).stem().string());
        file_ = path;
    }
    /// The writer's lines of the project as a switch of screen stores it.
    std::vector<std::string> Saved()
    {
        W().Commit_Screen();
        Project copy = Prj;
        return Build_ProjectFileLines(copy, App.DataVersion);
    }
    /// The first line of `now` that differs from the lines as opened; "" none.
    std::string Differs(const std::vector<std::string>& now) const
    {
        for (std::size_t i = 0; i < std::max(now.size(), baseline_.size()); ++i)
            if (i >= now.size() || i >= baseline_.size() || now[i] != baseline_[i])
                return "line " + std::to_string(i + 1) + " \"" + (i < baseline_.size() ? baseline_[i] : "") +
                       "\" became \"" + (i < now.size() ? now[i] : "") + "\"";
        return {};
    }

    /// The steps run and checked: what is wrong, "" when nothing. With
    /// `edits` the steps edit a value on purpose, so the lines may differ.
    virtual std::string Fault(int screen, int page, const std::vector<Step>& steps, bool edits) = 0;
    /// The page shown again after the file was opened afresh.
    virtual void ShowAgain(int screen, int page) = 0;

    /// The steps together; when something is wrong, each on its own.
    void Try(int screen, int page, const std::vector<Step>& steps, bool edits = false)
    {
        if (steps.empty() || Fault(screen, page, steps, edits).empty()) {
            if (edits) Reopen(screen, page);  // the edits made are dropped
            return;
        }
        Reopen(screen, page);
        for (const Step& step : steps) {
            const std::string fault = Fault(screen, page, {step}, edits);
            if (fault.empty()) continue;
            faults_.push_back(step.where + ": " + fault);
            Reopen(screen, page);
            if (Stop()) return;
        }
    }
    void Reopen(int screen, int page)
    {
        try {
            W().Commit_Screen();
        } catch (const std::logic_error&) {  // a refusal that stays: the file is opened again anyway
        }
        if (App.ModifiedSinceSave == -1) io_.Expect(MsgAnswer::No);  // the change found is dropped
        Open(file_);
        ShowAgain(screen, page);
        baseline_ = Saved();
    }

    /// The grids of the page as the model fills them, before a group of steps.
    void TakeShown(int screen, int page)
    {
        shownFault_.clear();
        shown_.Take(W().ScreenTab(screen)->Frame(page));
    }
    /// After a step, a wheel notch or a focus change: a cell or editor
    /// showing other than the model's value, prefixed kShownFault; "" none.
    /// The first one found inside a step is kept for the step's group.
    std::string ShownFault(bool focusLeft)
    {
        if (shownFault_.empty())
            if (const std::string fault = shown_.Differs(focusLeft); !fault.empty()) shownFault_ = kShownFault + fault;
        return shownFault_;
    }
    /// The figures of the grid-shows-model comparison, for scripts/sweep_keys.
    void PrintShownFigures() const
    {
        long long differences = 0;
        for (const std::string& f : faults_) differences += f.find(kShownFault) != std::string::npos ? 1 : 0;
        std::cout << "grid shows model: " << shown_.checks << " checks, " << shown_.compared << " cells compared, "
                  << differences << " differences\n";
    }

    std::string Where(int screen, int page, const std::string& what) const
    {
        std::ostringstream text;
        text << std::filesystem::path(file_).filename().string() << " screen " << screen << " page " << page << ", "
             << what;
        return text.str();
    }
    bool Stop() const { return faults_.size() >= kMaxFaults; }

    static constexpr std::size_t kMaxFaults = 40;  // enough to see each class of fault
    static constexpr const char* kShownFault = "grid shows other than the model: ";
    ShownCells shown_;
    std::string shownFault_;
    ScriptedUserIO& io_;
    std::string file_;
    std::vector<std::string> baseline_;
    std::vector<std::string> faults_;
};

}  // namespace saved_walk
