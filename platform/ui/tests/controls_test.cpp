/*
 * Checks which events the controls raise, and in which order, by running small actions on a
 * TestForm whose handlers write to a log. Most checks are table rows: a parameterized test builds
 * a new form, runs the row's setup, empties the log, acts, and compares the whole log with the
 * expected list. A second table writes properties and reads them back as one string. The separate
 * tests at the end cover focus loops, deleted controls, control arrays, mouse coordinates, the
 * global watcher and Tab into an option group. The focus state lives in ui::events, outside the
 * form, so steps that set the focus must come before the log is emptied.
 */
#include "test_form.h"

#include "platform/ui/picturebox_widget.h"

#include <QFocusEvent>
#include <gtest/gtest.h>

#include <functional>

namespace controls_test {

namespace user = ui::user;
using Events = std::vector<std::string>;

/// One user or code action on the test form: the events it raises, in
/// order, and (where given) what the form shows afterwards.
struct EventCase {
    // Says what the row proves; it is printed as the row's name and again with a failed
    // comparison.
    const char* why;
    // May be null. Whatever it raises is thrown away before act runs, so a setup can freely move
    // the focus or write texts.
    std::function<void(TestForm&)> setup;
    std::function<void(TestForm&)> act;
    // The complete log in order, not a subset: one event too many fails the row as surely as a
    // missing one. Empty means the action must raise nothing.
    Events events;
    // Null when the events alone settle the case; shows is then not looked at.
    std::function<std::string(TestForm&)> state = nullptr;
    std::string shows = {};
};
// GoogleTest finds this overload by the argument's type and prints the sentence in place of the
// raw bytes of the struct.
void PrintTo(const EventCase& c, std::ostream* os) { *os << c.why; }

class ControlEvents : public testing::TestWithParam<EventCase> {};

// Runs one row. State is read after the second Take, so a state function that raised something
// could not disturb the event comparison.
TEST_P(ControlEvents, ComeInTheClassicOrder)
{
    const EventCase& c = GetParam();
    TestForm form;
    if (c.setup) c.setup(form);
    // Discards the events of the setup, such as the GotFocus of the control the row starts from.
    form.Take();
    c.act(form);
    EXPECT_EQ(form.Take(), c.events) << c.why;
    if (c.state) {
        EXPECT_EQ(c.state(form), c.shows) << c.why;
    }
}

std::string Text(ui::TextBox& box) { return box.Text().toStdString(); }

// Delivers a focus-in with a chosen reason, which user::Focus cannot do because it always uses the
// mouse reason.
void SendFocusIn(QWidget& widget, Qt::FocusReason reason)
{
    // In a window that is not active Qt only remembers the focus widget and sends no event, so the
    // event is sent by hand as well.
    widget.setFocus(reason);
    QFocusEvent in(QEvent::FocusIn, reason);
    QApplication::sendEvent(&widget, &in);
}

// The reason of a focus-in decides its meaning. Coming back from another window to the control
// that had the focus raises nothing, but the same reason on a different control counts as a move.
// A pop-up reason raises nothing even on a different control: a keeps the focus when list receives
// it. The Tab reason is an ordinary move.
INSTANTIATE_TEST_SUITE_P(
    Focus, ControlEvents,
    testing::Values(
        EventCase{"a user's focus move: LostFocus of the old control, then GotFocus of the new",
                  [](TestForm& f) { user::Focus(*f.a); },
                  [](TestForm& f) { user::Focus(*f.b); },
                  {"a.LostFocus", "b.GotFocus"}},
        EventCase{
            "SetFocus inside a handler: the focus events come after the handler returns",
            [](TestForm& f) {
                // Box a starts with the focus so that the click on the button has something to
                // take it from.
                user::Focus(*f.a);
                f.button->Click = [&f] {
                    f.Log("button.Click");
                    // Only a request at this point: the expected log has "button.Click end" before
                    // button.LostFocus, so the move waits until the handler has returned.
                    f.b->SetFocus();
                    f.Log("button.Click end");
                };
            },
            [](TestForm& f) { user::Click(*f.button); },
            {"a.LostFocus", "button.GotFocus", "button.Click", "button.Click end", "button.LostFocus", "b.GotFocus"}},
        EventCase{"hiding the focused control inside its handler: the focus moves on afterwards",
                  [](TestForm& f) {
                      // The handler assigned next replaces the form's own one, so it has to write
                      // the KeyPress line itself.
                      user::Focus(*f.a);
                      f.a->KeyPress = [&f](int& key) {
                          f.Log("a.KeyPress " + std::to_string(key));
                          // Hiding the focused box forces the focus elsewhere, yet "a.KeyPress
                          // end" must still come before a.LostFocus. The expected next control is
                          // b.
                          f.a->SetVisible(false);
                          f.Log("a.KeyPress end");
                      };
                  },
                  [](TestForm& f) { user::Key(*f.a, Qt::Key_Return); },
                  {"a.KeyPress 13", "a.KeyPress end", "a.LostFocus", "b.GotFocus"}},
        EventCase{"a grid cell clicked while the editor has the focus: the editor's LostFocus "
                  "(seeing the old cell), the grid's GotFocus, then the mouse and the Click",
                  [](TestForm& f) {
                      // user::Focus ignores a hidden or disabled control, so without these two
                      // calls the editor would never get the focus and its LostFocus could not
                      // run.
                      f.editor->SetVisible(true);
                      f.editor->SetEnabled(true);
                      // Writes the grid's current cell at the moment the handler runs. The
                      // expected "1,1" shows that the grid has not yet moved to the clicked cell
                      // 3,2, so a handler can still store the edited text in the old cell.
                      f.editor->LostFocus = [&f] { f.Log("editor.LostFocus at " + f.Cell()); };
                      user::Focus(*f.editor);
                  },
                  [](TestForm& f) { user::ClickCell(*f.grid, 3, 2); },
                  {"editor.LostFocus at 1,1", "grid.GotFocus", "grid.MouseDown 3,2", "grid.MouseUp", "grid.Click 3,2"}},
        EventCase{"the focus coming back from a message box raises nothing",
                  [](TestForm& f) { user::Focus(*f.a); },
                  [](TestForm& f) { SendFocusIn(*f.a, Qt::ActiveWindowFocusReason); },
                  {}},
        EventCase{"a window coming to the front with the focus on another control (as it opens): "
                  "the focus events of a move",
                  [](TestForm& f) { user::Focus(*f.a); },
                  [](TestForm& f) { SendFocusIn(*f.b, Qt::ActiveWindowFocusReason); },
                  {"a.LostFocus", "b.GotFocus"}},
        EventCase{"the focus coming back from a list pop-up raises nothing",
                  [](TestForm& f) { user::Focus(*f.a); },
                  [](TestForm& f) { SendFocusIn(*f.list, Qt::PopupFocusReason); },
                  {}},
        EventCase{"the Tab key moving the focus raises the focus events",
                  [](TestForm& f) { user::Focus(*f.a); },
                  [](TestForm& f) { SendFocusIn(*f.b, Qt::TabFocusReason); },
                  {"a.LostFocus", "b.GotFocus"}},
        EventCase{"SetFocus back to the box inside its LostFocus: one round, no loop",
                  [](TestForm& f) {
                      // From here the trace is: the user moves to b, a.LostFocus asks for a again,
                      // b.GotFocus still arrives, then the request is served with b.LostFocus and
                      // a.GotFocus. The handler of a runs once, so the exchange ends there.
                      user::Focus(*f.a);
                      f.a->LostFocus = [&f] {
                          f.Log("a.LostFocus");
                          // Asked for while a is losing the focus. It must neither cancel the move
                          // to b nor start a second LostFocus of a.
                          f.a->SetFocus();
                      };
                  },
                  [](TestForm& f) { user::Focus(*f.b); },
                  {"a.LostFocus", "b.GotFocus", "b.LostFocus", "a.GotFocus"},
                  [](TestForm&) { return std::string(ui::events::Focused() ? "focused" : "none"); },
                  "focused"},
        EventCase{"SetFocus on a hidden control does nothing",
                  [](TestForm& f) { user::Focus(*f.a); },
                  [](TestForm& f) { f.editor->SetFocus(); },
                  {}}));

// The number after KeyPress is the character's code: '1' is 49, '.' is 46, Enter is 13 and 杭 is
// 26477 (hex 676D). Change follows its KeyPress for each character, so "1." gives four events and
// not two pairs of the same kind.
INSTANTIATE_TEST_SUITE_P(
    TextBox, ControlEvents,
    testing::Values(
        EventCase{"a code write raises Change", nullptr, [](TestForm& f) { f.a->SetText("12"); }, {"a.Change"}},
        EventCase{"writing the same text again raises nothing",
                  [](TestForm& f) { f.a->SetText("12"); },
                  [](TestForm& f) { f.a->SetText("12"); },
                  {}},
        EventCase{"each typed character: KeyPress, then Change",
                  [](TestForm& f) { user::Focus(*f.a); },
                  [](TestForm& f) { user::Type(*f.a, "1."); },
                  {"a.KeyPress 49", "a.Change", "a.KeyPress 46", "a.Change"},
                  [](TestForm& f) { return Text(*f.a); },
                  "1."},
        EventCase{"Japanese text is typed like any other",
                  [](TestForm& f) { user::Focus(*f.a); },
                  [](TestForm& f) { user::Type(*f.a, "杭"); },
                  {"a.KeyPress 26477", "a.Change"},
                  [](TestForm& f) { return Text(*f.a); },
                  "杭"},
        EventCase{"arrow keys raise no KeyPress",
                  [](TestForm& f) {
                      // Gives the cursor a text to move in. The Change this raises belongs to the
                      // setup and is discarded.
                      f.a->SetText("12");
                      user::Focus(*f.a);
                  },
                  [](TestForm& f) {
                      // user::Key sends arrows without text. Left and Up stand for a key the box
                      // uses itself and one it has no use for; neither may reach KeyPress.
                      user::Key(*f.a, Qt::Key_Left);
                      user::Key(*f.a, Qt::Key_Up);
                  },
                  {}},
        EventCase{"Enter raises KeyPress 13 and changes nothing",
                  [](TestForm& f) { user::Focus(*f.a); },
                  [](TestForm& f) { user::Key(*f.a, Qt::Key_Return); },
                  {"a.KeyPress 13"}},
        EventCase{"a key code set to 0 is eaten",
                  [](TestForm& f) {
                      // The focus comes first, so that Type finds the box focused and adds no
                      // focus events to the log.
                      user::Focus(*f.a);
                      f.a->KeyPress = [&f](int& key) {
                          f.Log("a.KeyPress " + std::to_string(key));
                          // Setting the code to 0 drops the character. Typing "x1y" gives 120
                          // (eaten), 49 (kept, hence the one Change) and 121 (eaten), which leaves
                          // "1".
                          if (key != '1') key = 0;
                      };
                  },
                  [](TestForm& f) { user::Type(*f.a, "x1y"); },
                  {"a.KeyPress 120", "a.KeyPress 49", "a.Change", "a.KeyPress 121"},
                  [](TestForm& f) { return Text(*f.a); },
                  "1"},
        EventCase{"a key code changed by the handler is the one typed",
                  [](TestForm& f) {
                      user::Focus(*f.a);
                      // This handler logs nothing, so the expected list holds just the two Change
                      // events of "ax".
                      f.a->KeyPress = [](int& key) {
                          // The code written back is what gets typed: 120 becomes 88 and the box
                          // ends with "aX". The 'a' passes through unchanged.
                          if (key == 'x') key = 'X';
                      };
                  },
                  [](TestForm& f) { user::Type(*f.a, "ax"); },
                  {"a.Change", "a.Change"},
                  [](TestForm& f) { return Text(*f.a); },
                  "aX"},
        EventCase{"a double-click selects the whole text, then DblClick",
                  [](TestForm& f) {
                      // Six characters, so a full selection reads "0+6": start 0, length 6.
                      f.a->SetText("12.500");
                      user::Focus(*f.a);
                      // Puts the cursor inside the text, so the start of 0 expected afterwards
                      // must come from the double-click and not from where the cursor happened to
                      // be.
                      f.a->SetSelStart(2);
                  },
                  [](TestForm& f) { user::DoubleClick(*f.a); },
                  {"a.DblClick"},
                  [](TestForm& f) { return std::to_string(f.a->SelStart()) + "+" + std::to_string(f.a->SelLength()); },
                  "0+6"}));

// Index and text in one string, to catch a list whose two halves disagree. With nothing chosen it
// reads "-1 ", the blank at the end being the separator before an empty text.
std::string ListShows(TestForm& f) { return std::to_string(f.list->ListIndex()) + " " + f.list->Text().toStdString(); }

// The form's list holds 固定, ピン and 剛結 at 0, 1 and 2. A write from code raises Click even for the
// item already shown, unlike the text box, where writing the same text is silent. A text that is
// not in the list leaves the choice alone.
INSTANTIATE_TEST_SUITE_P(DropList, ControlEvents,
                         testing::Values(EventCase{"setting the text from code raises Click before the setter returns",
                                                   nullptr,
                                                   [](TestForm& f) {
                                                       f.list->SetText("ピン");
                                                       // Written after the setter returns. Its place behind
                                                       // "list.Click ピン" shows that Click was raised within
                                                       // SetText and not queued for later.
                                                       f.Log("set");
                                                   },
                                                   {"list.Click ピン", "set"},
                                                   ListShows,
                                                   "1 ピン"},
                                         EventCase{"setting the text shown again raises Click again",
                                                   [](TestForm& f) { f.list->SetText("ピン"); },
                                                   [](TestForm& f) { f.list->SetText("ピン"); },
                                                   {"list.Click ピン"}},
                                         EventCase{"a text that is no item changes nothing and raises nothing",
                                                   [](TestForm& f) { f.list->SetText("ピン"); },
                                                   [](TestForm& f) { f.list->SetText("なし"); },
                                                   {},
                                                   ListShows,
                                                   "1 ピン"},
                                         EventCase{
                                             "ListIndex from code raises Click; -1 shows nothing and raises nothing",
                                             nullptr,
                                             [](TestForm& f) {
                                                 // Index 2 is the third item, 剛結, and raises the one
                                                 // expected Click.
                                                 f.list->SetListIndex(2);
                                                 // Taking the choice away is silent: no second Click
                                                 // follows, and the list then reads "-1 ".
                                                 f.list->SetListIndex(-1);
                                             },
                                             {"list.Click 剛結"},
                                             ListShows,
                                             "-1 "},
                                         EventCase{"Clear and AddItem raise nothing and choose nothing",
                                                   [](TestForm& f) { f.list->SetText("ピン"); },
                                                   [](TestForm& f) {
                                                       // Starts from a chosen item, so Clear really has a
                                                       // choice to drop and must do so without a Click.
                                                       f.list->Clear();
                                                       // A plain Qt combo box makes the first item added to
                                                       // an empty list current. Here the index has to stay
                                                       // -1 after both additions.
                                                       f.list->AddItem("線形");
                                                       f.list->AddItem("非線形");
                                                   },
                                                   {},
                                                   ListShows,
                                                   "-1 "},
                                         EventCase{"the wheel does not step a closed list",
                                                   [](TestForm& f) {
                                                       // The middle item is shown, so a step in either
                                                       // direction would have somewhere to go.
                                                       f.list->SetText("ピン");
                                                       user::Focus(*f.list);
                                                   },
                                                   [](TestForm& f) {
                                                       // If the wheel did step the list, the two turns
                                                       // would cancel out and the text would read ピン again;
                                                       // the empty event list is what catches that.
                                                       user::Wheel(*f.list, -1);
                                                       user::Wheel(*f.list, 1);
                                                   },
                                                   {},
                                                   ListShows,
                                                   "1 ピン"},
                                         EventCase{"an arrow key steps the closed list and raises Click, no KeyPress",
                                                   [](TestForm& f) {
                                                       // Starting at index 0, one Down leads to index 1,
                                                       // which is the ピン of the expected Click.
                                                       f.list->SetText("固定");
                                                       user::Focus(*f.list);
                                                   },
                                                   [](TestForm& f) { user::Key(*f.list, Qt::Key_Down); },
                                                   {"list.Click ピン"}},
                                         EventCase{"the user choosing the item shown raises Click",
                                                   [](TestForm& f) {
                                                       // The item chosen below is the one already shown.
                                                       // The index therefore does not change, and Click has
                                                       // to come from the activated signal that
                                                       // user::Choose emits.
                                                       f.list->SetText("固定");
                                                       user::Focus(*f.list);
                                                   },
                                                   [](TestForm& f) { user::Choose(*f.list, "固定"); },
                                                   {"list.Click 固定"}},
                                         EventCase{"choosing by mouse moves the focus first",
                                                   [](TestForm& f) { user::Focus(*f.a); },
                                                   [](TestForm& f) { user::Choose(*f.list, "剛結"); },
                                                   {"a.LostFocus", "list.GotFocus", "list.Click 剛結"}},
                                         EventCase{"Enter on the list raises KeyPress 13",
                                                   [](TestForm& f) { user::Focus(*f.list); },
                                                   [](TestForm& f) { user::Key(*f.list, Qt::Key_Return); },
                                                   {"list.KeyPress 13"}}));

// One digit per option in index order, '1' for the chosen one: "010" means option 1, "000" means
// none.
std::string Chosen(TestForm& f)
{
    std::string s;
    f.options.Each([&](int, ui::OptionButton& o) { s += o.Value() ? '1' : '0'; });
    return s;
}

// Choosing from code raises Click on the option that becomes chosen and nothing on the one that
// loses its mark. Clearing from code may leave the group with no choice at all. A user's click on
// the chosen option changes nothing and is silent.
INSTANTIATE_TEST_SUITE_P(OptionButton, ControlEvents,
                         testing::Values(EventCase{"choosing from code raises Click",
                                                   nullptr,
                                                   [](TestForm& f) {
                                                       f.options[1].SetValue(true);
                                                       // Comes after option1.Click in the expected log, so
                                                       // the setter raises Click before it returns.
                                                       f.Log("set");
                                                   },
                                                   {"option1.Click", "set"},
                                                   Chosen,
                                                   "010"},
                                         EventCase{"choosing from code clears the chosen one silently",
                                                   [](TestForm& f) { f.options[0].SetValue(true); },
                                                   [](TestForm& f) { f.options[2].SetValue(true); },
                                                   {"option2.Click"},
                                                   Chosen,
                                                   "001"},
                                         EventCase{"choosing the chosen one from code raises nothing",
                                                   [](TestForm& f) { f.options[0].SetValue(true); },
                                                   [](TestForm& f) { f.options[0].SetValue(true); },
                                                   {},
                                                   Chosen,
                                                   "100"},
                                         EventCase{"clearing from code raises nothing",
                                                   [](TestForm& f) { f.options[1].SetValue(true); },
                                                   [](TestForm& f) { f.options[1].SetValue(false); },
                                                   {},
                                                   Chosen,
                                                   "000"},
                                         EventCase{"clicking the chosen option raises nothing",
                                                   [](TestForm& f) {
                                                       // Option 0 is both chosen and focused, so the click
                                                       // that follows has neither a value nor a focus to
                                                       // change.
                                                       f.options[0].SetValue(true);
                                                       user::Focus(f.options[0]);
                                                   },
                                                   [](TestForm& f) { user::Click(f.options[0]); },
                                                   {},
                                                   Chosen,
                                                   "100"},
                                         EventCase{"clicking another option: focus events, then its Click only",
                                                   [](TestForm& f) {
                                                       // Clicking option 2 from here moves focus and choice
                                                       // together. Option 0 is cleared by the group, and
                                                       // the missing option0.Click shows that this stays
                                                       // silent.
                                                       f.options[0].SetValue(true);
                                                       user::Focus(f.options[0]);
                                                   },
                                                   [](TestForm& f) { user::Click(f.options[2]); },
                                                   {"option0.LostFocus", "option2.GotFocus", "option2.Click"},
                                                   Chosen,
                                                   "001"},
                                         EventCase{"a disabled option cannot be clicked",
                                                   [](TestForm& f) {
                                                       f.options[0].SetValue(true);
                                                       // The helper finds the disabled option out of reach
                                                       // and sends nothing, so the focus does not move
                                                       // either and option 0 stays chosen.
                                                       f.options[1].SetEnabled(false);
                                                   },
                                                   [](TestForm& f) { user::Click(f.options[1]); },
                                                   {},
                                                   Chosen,
                                                   "100"}));

// The value has three states: 0 cleared, 1 ticked, 2 grayed. A change from code raises Click with
// the new value, the same value again is silent, and 5 is refused without touching the 1 already
// there. A user's click goes from 0 to 1 and from 2 to 0.
INSTANTIATE_TEST_SUITE_P(CheckBox, ControlEvents,
                         testing::Values(EventCase{"code ticking a cleared box raises Click",
                                                   nullptr,
                                                   [](TestForm& f) { f.check->SetValue(1); },
                                                   {"check.Click 1"}},
                                         EventCase{"code setting the value it has raises nothing",
                                                   [](TestForm& f) { f.check->SetValue(1); },
                                                   [](TestForm& f) { f.check->SetValue(1); },
                                                   {}},
                                         EventCase{"grayed is a value of its own",
                                                   [](TestForm& f) { f.check->SetValue(1); },
                                                   [](TestForm& f) {
                                                       // From 1 to 2 counts as a change although both are
                                                       // marked, so Click 2 is raised before Click 0.
                                                       f.check->SetValue(2);
                                                       f.check->SetValue(0);
                                                   },
                                                   {"check.Click 2", "check.Click 0"}},
                                         EventCase{"a value outside 0..2 changes nothing",
                                                   [](TestForm& f) { f.check->SetValue(1); },
                                                   [](TestForm& f) { f.check->SetValue(5); },
                                                   {},
                                                   [](TestForm& f) { return std::to_string(f.check->Value()); },
                                                   "1"},
                                         EventCase{"a user's click ticks a cleared box",
                                                   [](TestForm& f) { user::Focus(*f.check); },
                                                   [](TestForm& f) { user::Click(*f.check); },
                                                   {"check.Click 1"}},
                                         EventCase{"a user's click clears a grayed box",
                                                   [](TestForm& f) {
                                                       // The Click 2 raised here is part of the setup; the
                                                       // row expects just the Click 0 of the user's click.
                                                       f.check->SetValue(2);
                                                       user::Focus(*f.check);
                                                   },
                                                   [](TestForm& f) { user::Click(*f.check); },
                                                   {"check.Click 0"}}));

// A click moves the focus before the button's own Click. A disabled control takes neither, and the
// last row shows the same for a control that is itself enabled but sits in a disabled frame,
// because Qt reports such a child as disabled.
INSTANTIATE_TEST_SUITE_P(CommandButton, ControlEvents,
                         testing::Values(EventCase{"a click takes the focus first, then Click",
                                                   [](TestForm& f) { user::Focus(*f.a); },
                                                   [](TestForm& f) { user::Click(*f.button); },
                                                   {"a.LostFocus", "button.GotFocus", "button.Click"}},
                                         EventCase{"a disabled button raises nothing",
                                                   [](TestForm& f) { f.button->SetEnabled(false); },
                                                   [](TestForm& f) { user::Click(*f.button); },
                                                   {}},
                                         EventCase{"a button in a disabled frame raises nothing",
                                                   [](TestForm& f) { f.frame->SetEnabled(false); },
                                                   [](TestForm& f) { user::Click(f.options[1]); },
                                                   {},
                                                   Chosen,
                                                   "000"}));

// The bar runs from -100 to 100 and starts at 0, with steps of 10 and pages of 50. Two steps give
// 10 and then 20 as separate events, one page back gives -50, and a write of 500 is cut to 100 and
// reported as that. A drag reports its final 70 once, not the pressing or the way there.
INSTANTIATE_TEST_SUITE_P(ScrollBar, ControlEvents,
                         testing::Values(EventCase{"a click on an arrow raises Change",
                                                   [](TestForm& f) { user::Focus(*f.bar); },
                                                   [](TestForm& f) { user::ScrollSteps(*f.bar, 2); },
                                                   {"bar.Change 10", "bar.Change 20"}},
                                         EventCase{"a click beside the thumb steps a page",
                                                   [](TestForm& f) { user::Focus(*f.bar); },
                                                   [](TestForm& f) { user::ScrollPages(*f.bar, -1); },
                                                   {"bar.Change -50"}},
                                         EventCase{"a drag raises Change once, at its end",
                                                   [](TestForm& f) { user::Focus(*f.bar); },
                                                   [](TestForm& f) { user::Drag(*f.bar, 70); },
                                                   {"bar.Change 70"}},
                                         EventCase{"a code write raises Change",
                                                   nullptr,
                                                   [](TestForm& f) { f.bar->SetValue(-30); },
                                                   {"bar.Change -30"}},
                                         EventCase{"a code write beyond Max stops at Max",
                                                   nullptr,
                                                   [](TestForm& f) { f.bar->SetValue(500); },
                                                   {"bar.Change 100"}},
                                         EventCase{"writing the value it has raises nothing",
                                                   [](TestForm& f) { f.bar->SetValue(40); },
                                                   [](TestForm& f) { f.bar->SetValue(40); },
                                                   {}}));

// Click carries the tab that was left, which the form's log writes together with the new one:
// "0->1". Code and user go through the same page change, so both raise the same Click. The user's
// choice also takes the focus away from box a first.
INSTANTIATE_TEST_SUITE_P(TabControl, ControlEvents,
                         testing::Values(EventCase{"Tab from code raises Click with the tab left",
                                                   nullptr,
                                                   [](TestForm& f) {
                                                       f.tabs->SetTab(1);
                                                       // Its place after the Click shows that SetTab
                                                       // returns with the handler already run.
                                                       f.Log("set");
                                                   },
                                                   {"tabs.Click 0->1", "set"}},
                                         EventCase{"Tab set to the tab shown raises nothing",
                                                   nullptr,
                                                   [](TestForm& f) {
                                                       // Page 0 is the one shown, so Qt sees no change.
                                                       f.tabs->SetTab(0);
                                                       // The form has two pages, 0 and 1; SetTab's range
                                                       // check drops 7 before it reaches Qt.
                                                       f.tabs->SetTab(7);
                                                   },
                                                   {}},
                                         EventCase{"the user choosing a tab takes the focus from the box, then Click",
                                                   [](TestForm& f) { user::Focus(*f.a); },
                                                   [](TestForm& f) { user::ChooseTab(*f.tabs, 1); },
                                                   {"a.LostFocus", "tabs.Click 0->1"}},
                                         EventCase{"a disabled tab cannot be chosen",
                                                   [](TestForm& f) { f.tabs->SetTabEnabled(1, false); },
                                                   [](TestForm& f) { user::ChooseTab(*f.tabs, 1); },
                                                   {},
                                                   [](TestForm& f) { return std::to_string(f.tabs->Tab()); },
                                                   "0"}));

// user::Tick stands for the clock, so no row waits for the interval to pass. It raises Tick only
// while Running() holds, which needs both a positive interval and an enabled timer.
INSTANTIATE_TEST_SUITE_P(TimerAndMenu, ControlEvents,
                         testing::Values(EventCase{"a running timer raises Tick at each strike",
                                                   [](TestForm& f) { f.timer->SetInterval(300); },
                                                   [](TestForm& f) {
                                                       // Two strikes, two events: the timer keeps running
                                                       // after the first one.
                                                       user::Tick(*f.timer);
                                                       user::Tick(*f.timer);
                                                   },
                                                   {"timer.Tick", "timer.Tick"}},
                                         EventCase{"a timer without interval or disabled does not run",
                                                   [](TestForm& f) {
                                                       f.timer->SetInterval(300);
                                                       // The interval is set but the timer is switched off,
                                                       // the first of the two ways of not running.
                                                       f.timer->SetEnabled(false);
                                                   },
                                                   [](TestForm& f) {
                                                       user::Tick(*f.timer);
                                                       f.timer->SetEnabled(true);
                                                       // The reverse case: enabled again, but with no
                                                       // interval. Each condition alone has to stop the
                                                       // strike, so the log stays empty over both calls.
                                                       f.timer->SetInterval(0);
                                                       user::Tick(*f.timer);
                                                   },
                                                   {}},
                                         EventCase{"a menu click raises Click and leaves the check mark to the code",
                                                   [](TestForm& f) { f.item->SetChecked(true); },
                                                   [](TestForm& f) { user::ClickMenu(*f.item); },
                                                   {"item.Click"},
                                                   [](TestForm& f) {
                                                       // A checkable QAction flips its own mark when
                                                       // triggered. Both the item's value and the QAction's
                                                       // are read, so a mark that flipped in one of them
                                                       // would give "not".
                                                       return std::string(f.item->Checked() &&
                                                                                  f.item->Action()->isChecked()
                                                                              ? "checked"
                                                                              : "not");
                                                   },
                                                   "checked"},
                                         EventCase{"a disabled menu raises nothing",
                                                   [](TestForm& f) { f.item->SetEnabled(false); },
                                                   [](TestForm& f) { user::ClickMenu(*f.item); },
                                                   {}}));

// Neither box lets the focus go: each LostFocus asks for it back, so the moves would go on forever
// without a limit. The test checks that the limit ends them, not which box wins.
TEST(FocusEvents, TwoBoxesTakingTheFocusBackEndInsteadOfLooping)
{
    TestForm form;
    user::Focus(*form.a);
    // Set after a has the focus, so the first run of this handler is caused by the move to b
    // below.
    form.a->LostFocus = [&] { form.a->SetFocus(); };
    form.b->LostFocus = [&] { form.b->SetFocus(); };
    // Counts both boxes together, since the limit is on the moves and not on one control.
    int gains = 0;
    form.a->GotFocus = [&] { ++gains; };
    form.b->GotFocus = [&] { ++gains; };
    user::Focus(*form.b);
    // An upper bound, not an exact number. The trace is b gains, a gains, b gains and so on until
    // ui::events stops it.
    EXPECT_LE(gains, ui::events::kMaxFocusMoves);
    // After the moves are cut short the event code must have left its handlers. If it still
    // believed it was inside one, later focus requests would go on waiting.
    EXPECT_FALSE(ui::events::InHandler());
}

// A control may be deleted while ui::events still has it as the focused one. The next move must
// not call LostFocus on the dead object.
TEST(FocusEvents, AControlDeletedWhileItHasTheFocusGetsNoMoreEvents)
{
    TestForm form;
    user::Focus(*form.a);
    // Drops the a.GotFocus of the setup, so the comparison below sees the move alone.
    form.Take();
    // form.a points to a dead object from here on, so the rest of the test uses b.
    delete form.a;
    user::Focus(*form.b);
    // No a.LostFocus comes before it, although a had the focus; the move simply begins with b.
    EXPECT_EQ(form.Take(), (Events{"b.GotFocus"}));
}

// The same rule as for a button's Click, checked for a picture's mouse handler: a focus requested
// inside it is served after it returns.
TEST(FocusEvents, APictureMouseHandlerMovingTheFocusGetsTheEventsAfterIt)
{
    TestForm form;
    // The tab page's frame becomes its parent and thus its owner, so the test does not delete it.
    auto* picture = new ui::PictureBoxWidget(form.tabs->Frame(0));
    // Qt's own call, so these are pixels and not twips.
    picture->setGeometry(400, 200, 100, 80);
    picture->show();
    user::Focus(*form.a);
    form.Take();
    picture->MouseDown = [&](int button, int, double, double) {
        // Called before the log line on purpose. If the move happened at once, a.LostFocus would
        // stand in front of "picture.MouseDown 2".
        form.b->SetFocus();
        form.Log("picture.MouseDown " + std::to_string(button));
    };
    // Built by hand and sent to the picture directly, so no focus move made by the user helpers
    // comes before the handler.
    QMouseEvent press(QEvent::MouseButtonPress,
                      QPointF(10, 10),
                      QPointF(picture->mapToGlobal(QPoint(10, 10))),
                      Qt::RightButton,
                      Qt::RightButton,
                      Qt::NoModifier);
    QApplication::sendEvent(picture, &press);
    // The right button arrives as 2, and both focus events follow the handler's line.
    EXPECT_EQ(form.Take(), (Events{"picture.MouseDown 2", "a.LostFocus", "b.GotFocus"}));
}

// An array of three takes the indexes 0 to 2. Both neighbours of that range throw
// std::out_of_range and do not reach another control.
TEST(ControlArray, IndexesAreCheckedAndEachWiresByIndex)
{
    TestForm form;
    EXPECT_EQ(form.options.Count(), 3);
    EXPECT_THROW(form.options[3], std::out_of_range);
    EXPECT_THROW(form.options[-1], std::out_of_range);
    std::vector<int> clicked;
    // The index is captured by value, because the parameter i is gone once Each has moved on;
    // clicked is captured by reference and outlives the calls made here.
    form.options.Each([&](int i, ui::OptionButton& o) { o.Click = [&clicked, i] { clicked.push_back(i); }; });
    // Chosen in the order 2, then 0. The second choice clears option 2 without a Click, so the
    // list reads 2, 0 and holds no third entry.
    form.options[2].SetValue(true);
    form.options[0].SetValue(true);
    EXPECT_EQ(clicked, (std::vector<int>{2, 0}));
}

/// A property written and read back, per control kind.
struct PropertyCase {
    const char* why;
    // Does the writing and the reading in one function and joins the values into one string, so a
    // row can check several properties that affect each other.
    std::function<std::string(TestForm&)> writeAndRead;
    // Yes and no answers appear in it as 1 and 0, in the order in which the function joins them.
    std::string expected;
};
void PrintTo(const PropertyCase& c, std::ostream* os) { *os << c.why; }
class ControlProperties : public testing::TestWithParam<PropertyCase> {};

// Each row gets its own form, so a property written by one cannot show up in the next.
TEST_P(ControlProperties, ReadBackAsWritten)
{
    TestForm form;
    EXPECT_EQ(GetParam().writeAndRead(form), GetParam().expected) << GetParam().why;
}

// Formats as "left,top widthxheight" in twips, the unit the control's own accessors use.
std::string Geometry(const ui::ControlBase& c)
{
    return std::to_string(c.Left()) + "," + std::to_string(c.Top()) + " " + std::to_string(c.Width()) + "x" +
           std::to_string(c.Height());
}

// Most rows write and read through the control's own methods; some also look at the Qt widget
// beneath, to show that the value has really reached what is drawn.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ControlProperties,
    testing::Values(
        PropertyCase{"geometry in twips, 15 per pixel, reads back as set",
                     [](TestForm& f) {
                         // At 15 twips to a pixel 2306 is 153.7 and 2546 is 169.7, so the widget
                         // sits at 154,170. Reading back must still give 2306 and not 154 * 15 =
                         // 2310, which means the twips are kept as set.
                         f.a->Move(2306, 2546, 1200, 300);
                         return Geometry(*f.a) + " " + std::to_string(f.a->x()) + "," + std::to_string(f.a->y());
                     },
                     "2306,2546 1200x300 154,170"},
        PropertyCase{"a drop list keeps its own height",
                     [](TestForm& f) {
                         // Taken before the move, because the list's own height is not a number
                         // this test should fix.
                         const int own = f.list->Height();
                         // Asks for a height of 3000, which the list must ignore, while the width
                         // of 2295 is taken over.
                         f.list->Move(150, 150, 2295, 3000);
                         return std::to_string(f.list->Height() == own) + " " + std::to_string(f.list->Width());
                     },
                     "1 2295"},
        PropertyCase{"Visible and Enabled are the control's own, inside a hidden disabled frame",
                     [](TestForm& f) {
                         // Qt would report the children of a hidden, disabled frame as hidden and
                         // disabled too. The controls have to answer with their own setting.
                         f.frame->SetVisible(false);
                         f.frame->SetEnabled(false);
                         f.options[1].SetVisible(false);
                         // Option 0 was left alone and reads 1 and 1, option 1 was hidden itself
                         // and reads 0, and so does the frame: "1100".
                         return std::to_string(f.options[0].Visible()) + std::to_string(f.options[0].Enabled()) +
                                std::to_string(f.options[1].Visible()) + std::to_string(f.frame->Visible());
                     },
                     "1100"},
        PropertyCase{"text box selection and alignment",
                     [](TestForm& f) {
                         f.a->SetText("123.456");
                         // Start before length: the length counts from the start set here.
                         f.a->SetSelStart(4);
                         // Seven characters with the start at 4 leave three, so the 10 is cut and
                         // the selection reads "4+3".
                         f.a->SetSelLength(10);
                         f.a->SetAlignment(ui::Align::Right);
                         // Reads the alignment twice, as the control's own value (Right is 1) and
                         // as the flag on the Qt widget.
                         return std::to_string(f.a->SelStart()) + "+" + std::to_string(f.a->SelLength()) + " " +
                                std::to_string(static_cast<int>(f.a->Alignment())) +
                                (f.a->alignment() & Qt::AlignRight ? " right" : " left");
                     },
                     "4+3 1 right"},
        PropertyCase{"text box back colour shows in the palette",
                     [](TestForm& f) {
                         // The colour was not set in this row, it comes with the form. It is
                         // compared as the control's number and as the palette's Base role, which
                         // a line edit fills its background with.
                         return std::to_string(f.editor->BackColor() == ui::Rgb(128, 255, 255)) +
                                std::to_string(f.editor->palette().color(QPalette::Base) == QColor(128, 255, 255));
                     },
                     "11"},
        PropertyCase{"drop list items",
                     [](TestForm& f) {
                         // Three items have the indexes 0 to 2, so List(3) is one past the end. It
                         // gives an empty text, shown as "[]", and does not fail.
                         return std::to_string(f.list->ListCount()) + " " + f.list->List(1).toStdString() + "[" +
                                f.list->List(3).toStdString() + "]";
                     },
                     "3 ピン[]"},
        PropertyCase{"label caption, colours, alignment",
                     [](TestForm& f) {
                         f.label->SetCaption("＞");
                         f.label->SetForeColor(ui::Rgb(255, 0, 0));
                         // Passes the shape's colour on as it was read, which works only if both
                         // controls use the same number for a colour.
                         f.label->SetBackColor(f.shape->BackColor());
                         f.label->SetAlignment(ui::Align::Center);
                         return f.label->Caption().toStdString() + " " +
                                std::to_string(f.label->ForeColor() == 0x0000FF) +
                                std::to_string(f.label->BackColor() == ui::Rgb(192, 255, 255)) +
                                std::to_string(bool(f.label->alignment() & Qt::AlignHCenter));
                     },
                     "＞ 111"},
        PropertyCase{"frame caption, border style and colour",
                     [](TestForm& f) {
                         f.frame->SetBorderStyle(0);
                         // Read from the low byte up, this is red FF, green FF, blue C0, hence the
                         // 255, 255, 192 it is compared with.
                         f.frame->SetBackColor(0x00C0FFFF);
                         return f.frame->Caption().toStdString() + " " + std::to_string(f.frame->BorderStyle()) + " " +
                                std::to_string(f.frame->BackColor() == ui::Rgb(255, 255, 192));
                     },
                     "杭の種類 0 1"},
        PropertyCase{"command button caption",
                     [](TestForm& f) {
                         f.button->SetCaption("OK");
                         return f.button->Caption().toStdString();
                     },
                     "OK"},
        PropertyCase{"tab captions and enabled tabs",
                     [](TestForm& f) {
                         f.tabs->SetCaption(1, "地盤");
                         // The caption must still be readable on a disabled tab: the row expects
                         // the caption, 0 for disabled and 2 for the page count, "地盤02".
                         f.tabs->SetTabEnabled(1, false);
                         return f.tabs->Caption(1).toStdString() + std::to_string(f.tabs->TabEnabled(1)) +
                                std::to_string(f.tabs->PageCount());
                     },
                     "地盤02"},
        PropertyCase{"scroll bar range and steps",
                     [](TestForm& f) {
                         // The form's starting values. The ScrollBar rows above depend on them:
                         // steps of 10, a page of 50 and the stop at 100.
                         return std::to_string(f.bar->Min()) + ".." + std::to_string(f.bar->Max()) + " " +
                                std::to_string(f.bar->SmallChange()) + "/" + std::to_string(f.bar->LargeChange());
                     },
                     "-100..100 10/50"},
        PropertyCase{"menu caption, enabled, visible",
                     [](TestForm& f) {
                         // The & before the shortcut letter stays part of the caption when it is
                         // read back.
                         f.item->SetCaption("縮小(&S)");
                         // Hiding the item must leave Enabled alone, so the two digits read "10".
                         f.item->SetVisible(false);
                         return f.item->Caption().toStdString() + std::to_string(f.item->Enabled()) +
                                std::to_string(f.item->Visible());
                     },
                     "縮小(&S)10"},
        PropertyCase{"status bar panel text",
                     [](TestForm& f) {
                         f.status->SetPanelText("腐食率を入力します");
                         return f.status->PanelText().toStdString();
                     },
                     "腐食率を入力します"}));

// The helper turns twips into pixels and the control turns the event's pixels back into twips.
// Multiples of 15 survive both ways exactly, which is why 300, 150 and 600 are used: 300 becomes
// 20 pixels and 300 again.
TEST(MouseEvents, CarryButtonShiftAndTwips)
{
    TestForm form;
    std::vector<std::string> got;
    form.label->MouseMove = [&](int button, int shift, double x, double y) {
        // The coordinates arrive as double; cutting them to int keeps the expected texts short.
        got.push_back(std::to_string(button) + " " + std::to_string(shift) + " " + std::to_string(int(x)) + "," +
                      std::to_string(int(y)));
    };
    form.label->MouseDown = [&](int button, int, double x, double y) {
        got.push_back("down " + std::to_string(button) + " " + std::to_string(int(x)) + "," + std::to_string(int(y)));
    };
    user::MouseMove(*form.label, 300, 150);
    // The right button reaches MouseDown as 2, while the move before it had no button held and
    // gives 0.
    user::ClickAt(*form.label, 600, 150, Qt::RightButton);
    EXPECT_EQ(got, (std::vector<std::string>{"0 0 300,150", "down 2 600,150"}));
}

// The watcher of every control's events (what the status-bar hints use):
// it sees each event right after the control's own handler, by the
// control's name.
class LogWatcher : public ui::events::Watcher {
public:
    // There is one watcher for the whole program, set for as long as this object lives. Declare it
    // after the form, so that it is destroyed first and is no longer called while the form goes
    // away.
    explicit LogWatcher(TestForm& form)
        : form_(form)
    {
        ui::events::SetWatcher(this);
    }
    // Takes the pointer out again, so that later events do not reach a dead watcher.
    ~LogWatcher() override { ui::events::SetWatcher(nullptr); }
    void GotFocus(ui::ControlBase& c) override { Log("GotFocus", c); }
    void MouseMove(ui::ControlBase& c) override { Log("MouseMove", c); }
    void Click(ui::ControlBase& c) override { Log("Click", c); }

private:
    void Log(const char* event, ui::ControlBase& c)
    {
        // Adds the control's name and index to the same log as the form's handlers, so one
        // comparison shows the order of both. A control named without an index appears with -1.
        form_.Log(std::string("watch.") + event + " " + c.Name().toStdString() + "(" + std::to_string(c.Index()) + ")");
    }
    TestForm& form_;
};

// Follows one form through focus, click, mouse move and a write from code. The names matter here:
// they are what the watcher can tell controls apart by, as in Txt_gm01(3) and Txt_gm01(4).
TEST(Watcher, SeesEachEventAfterTheControlsOwnHandler)
{
    TestForm form;
    form.a->SetName("Txt_gm01", 3);
    form.b->SetName("Txt_gm01", 4);
    form.list->SetName("Cmb_gm61");
    form.frame->SetName("Frm_gm1", 2);
    form.options.Each([](int i, ui::OptionButton& o) { o.SetName("Op_gm0", i); });
    form.button->SetName("Bt_gm1");
    // The frame gets a handler but the options inside it get none, which the two mouse moves
    // further down depend on.
    form.frame->MouseMove = [&](int, int, double, double) { form.Log("frame.MouseMove"); };
    form.button->Click = [&] {
        form.Log("button.Click");
        // Asks for a focus move from within Click, to see whether the watcher learns of it on the
        // request or on delivery.
        form.b->SetFocus();
    };
    // Done before the watcher exists, so it does not see this first GotFocus.
    user::Focus(*form.a);
    LogWatcher watcher(form);
    form.Take();

    user::Focus(*form.b);
    // The watcher's line follows the handler of b. The loss of a has no line of its own, since
    // LogWatcher takes up gains, moves and clicks but no LostFocus.
    EXPECT_EQ(form.Take(), (Events{"a.LostFocus", "b.GotFocus", "watch.GotFocus Txt_gm01(4)"}));

    user::Click(*form.button);
    // The watcher's line for Click comes before the focus that the handler asked for moves on. So
    // each event is finished for handler and watcher before the next one starts.
    EXPECT_EQ(form.Take(),
              (Events{"b.LostFocus",
                      "button.GotFocus",
                      "watch.GotFocus Bt_gm1(-1)",
                      "button.Click",
                      "watch.Click Bt_gm1(-1)",
                      "button.LostFocus",
                      "b.GotFocus",
                      "watch.GotFocus Txt_gm01(4)"}))
        << "a focus moved inside a handler reaches the watcher when it is delivered";

    user::MouseMove(*form.frame, 60, 60);
    EXPECT_EQ(form.Take(), (Events{"frame.MouseMove", "watch.MouseMove Frm_gm1(2)"}));
    // Option 1 lies in the frame, and the frame has a handler. A move passed up to the parent
    // would add "frame.MouseMove" to the log.
    user::MouseMove(form.options[1], 60, 60);
    EXPECT_EQ(form.Take(), (Events{"watch.MouseMove Op_gm0(1)"}))
        << "a control's mouse move is its own, without a handler too: the frame around it raises nothing";

    // The watcher sees a Click caused by a write from code too, again after the list's own
    // handler.
    form.list->SetText("ピン");
    EXPECT_EQ(form.Take(), (Events{"list.Click ピン", "watch.Click Cmb_gm61(-1)"})) << "a Click raised by code";
}


// Tab reaches a group of options on its chosen one, from either side, so a
// Space there changes nothing; the option was chosen by code or by a click.
struct TabIntoGroupCase {
    // Index of the option chosen before the key is pressed, 0 to 2.
    int chosen;
    bool byClick;
    // True: Tab from box a in front of the group. False: Shift+Tab from the check box behind it.
    bool forward;
};
void PrintTo(const TabIntoGroupCase& c, std::ostream* os)
{
    *os << "option " << c.chosen << (c.byClick ? " clicked" : " set") << (c.forward ? ", Tab" : ", Shift+Tab");
}
class TabIntoGroup : public testing::TestWithParam<TabIntoGroupCase> {};

// Sends real keys through Qt's own focus chain and then asks Qt where the focus is, so no event
// log is involved.
TEST_P(TabIntoGroup, LandsOnTheChosenOption)
{
    const TabIntoGroupCase& c = GetParam();
    TestForm form;
    // Qt moves the focus by Tab among widgets that are visible, so this test has to show the
    // window first.
    user::Show(form.window);
    if (c.byClick)
        user::Click(form.options[c.chosen]);
    else
        form.options[c.chosen].SetValue(true);
    // Fixes the chain as a, option 0, option 1, option 2, check. By the chain alone Tab from a
    // would stop at option 0 and Shift+Tab from check at option 2, so landing on the chosen one is
    // a result of the group's own handling.
    QWidget::setTabOrder(form.a, &form.options[0]);
    QWidget::setTabOrder(&form.options[0], &form.options[1]);
    QWidget::setTabOrder(&form.options[1], &form.options[2]);
    QWidget::setTabOrder(&form.options[2], form.check);
    // The cast gives both branches the same type; a text box and a check box have no common one
    // the operator would find by itself.
    ui::ControlBase& from = c.forward ? static_cast<ui::ControlBase&>(*form.a) : *form.check;
    user::Focus(from);
    if (c.forward)
        user::Key(from, Qt::Key_Tab);
    else
        user::Key(from, Qt::Key_Backtab, Qt::ShiftModifier);
    // Asks Qt itself and not ui::events, because the next key a user presses goes to Qt's focus
    // widget.
    EXPECT_EQ(QApplication::focusWidget(), &form.options[c.chosen]);
    // Space chooses the option that has the focus. Had the focus landed on a different one, this
    // key would change the choice without the user meaning it.
    user::Key(form.options[c.chosen], Qt::Key_Space);
    // Looks at all three: the chosen option must still be set and the other two must still be
    // clear.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(form.options[i].Value(), i == c.chosen) << "option " << i;
}

// In each row the chosen option is not the neighbour the plain chain would reach: 2 from the
// front, 1 or 0 from behind. Both ways of choosing are tried in both directions.
INSTANTIATE_TEST_SUITE_P(OptionButton, TabIntoGroup,
                         testing::Values(TabIntoGroupCase{2, false, true}, TabIntoGroupCase{1, false, false},
                                         TabIntoGroupCase{0, true, false}, TabIntoGroupCase{2, true, true}));

}  // namespace controls_test
