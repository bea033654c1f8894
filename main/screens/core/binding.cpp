/*
 * Passes calls for a screen number on to the screen registered under it, and does nothing for a
 * number without one. Committing compares the screen with the model, stores it, then completes the
 * derived parts of the project.
 */
#include "main/screens/core/binding.h"

#include "main/model/exampositions.h"
#include "main/model/model.h"
#include "main/screens/core/gaibu_tables.h"
#include "main/screens/core/jobuko_tables.h"

ScreenState Scr;

void ScreenBinding::Register(int number, InputScreen* screen)
{
    if (number >= 1 && number <= 6) screens_[number] = screen;
}

InputScreen* ScreenBinding::At(int screen) const { return screen >= 1 && screen <= 6 ? screens_[screen] : nullptr; }

void ScreenBinding::Commit_Screen()
{
    const int screen = Scr.CurScreen;
    // Has to precede the store: afterwards the model would equal the controls and no change would
    // be found.
    Check_ScreenChange(screen);
    Store_Screen(screen);
    // What showing screens 2 and 6 fills in, so that looking at them
    // changes neither the save nor the run.
    Complete_BlockModel(Prj);
    Complete_GaibuCase(Prj);
    Set_BatterFlag(Prj);
}

void ScreenBinding::Check_ScreenChange(int screen)
{
    InputScreen* s = At(screen);
    if (!s) return;
    // The flags are only ever set here; a check without differences leaves earlier ones standing.
    if (s->Check()) {
        App.ModifiedSinceSave = -1;
        App.ModifiedSinceCal = -1;
    }
}

void ScreenBinding::Store_Screen(int screen)
{
    if (InputScreen* s = At(screen)) s->Store();
}

std::optional<LeaveRefusal> ScreenBinding::Refusal_ToLeave(int screen) const
{
    InputScreen* s = At(screen);
    return s ? s->DroppedRow() : std::nullopt;
}

void ScreenBinding::Show_Screen(int screen)
{
    if (InputScreen* s = At(screen)) s->Show();
}
