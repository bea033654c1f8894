// A walk over the screens that checks the saved file: a project opened from
// a file, groups of steps run on its screens, after each group the writer's
// lines compared with those of the project as opened. A group that changes
// them runs again step by step, the file opened afresh before each, to name
// the steps that do.
#pragma once

#include "main/model/writer.h"
#include "platform/ui/testing/user.h"
#include "window_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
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

    std::string Where(int screen, int page, const std::string& what) const
    {
        std::ostringstream text;
        text << std::filesystem::path(file_).filename().string() << " screen " << screen << " page " << page << ", "
             << what;
        return text.str();
    }
    bool Stop() const { return faults_.size() >= kMaxFaults; }

    static constexpr std::size_t kMaxFaults = 40;  // enough to see each class of fault
    ScriptedUserIO& io_;
    std::string file_;
    std::vector<std::string> baseline_;
    std::vector<std::string> faults_;
};

}  // namespace saved_walk
