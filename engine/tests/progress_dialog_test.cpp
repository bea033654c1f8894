// The progress window on runs of a small pile: what it shows, and Cancel
// with its question answered by the test.
#include "engine/progress_dialog.h"

#include "engine/analyse_frame.h"
#include "engine/frame_analysis.h"
#include "frame_builder.h"
#include "model_util.h"
#include "platform/scripted_userio.h"
#include "platform/ui/tests/gui_test_support.h"
#include "screenshots.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMetaObject>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <ostream>
#include <utility>

namespace tornquil {
namespace progress_dialog_test {

/// A pile in sand, free head 5 m above the ground carrying a weight of
/// 1000 kN, pushed by kh x 1000 kN: stays elastic and moves further at every
/// step, so every step is accepted.
test::FrameModel Pile(int dirCaption, int maxSteps)
{
    // A node is x, y and then its optional support and load values; a member names its two nodes,
    // its section and its soil row by position. So {1, 2, 0, 1} is the free part from the ground
    // to the head at 5 m, in soil row 1, kNoSoil, and the chain joins it to the 60 m below the
    // ground. Reordering a list means renumbering the members and the chain.
    test::FrameModel m;
    m.maxSteps = maxSteps;
    m.dirCaption = dirCaption;
    m.zai = {test::GivenSection(1.0, 1.0e3, 5.0e-3)};
    m.soil = {test::SandLayer(16200.0), test::kNoSoil};
    m.nodes = {{0.0, -60.0, 2, 0}, {0.0, 0.0}, {0.0, 5.0, 3, 0, 1.0, 1000.0}};
    m.members = {{0, 1, 0, 0}, {1, 2, 0, 1}};
    m.chains = {{{0, 1}}};
    return m;
}

/// The dialog, keeping every pair of texts it showed.
class RecordingDialog : public ProgressDialog {
public:
    void Begin(const ProgressView& view) override
    {
        // The base class runs first, so that the labels already hold the new texts when Record
        // reads them back.
        ProgressDialog::Begin(view);
        Record();
    }
    void Update(const ProgressView& view) override
    {
        ProgressDialog::Update(view);
        Record();
    }
    // Pairs of direction text and step text, in the order they appeared.
    std::vector<std::pair<std::string, std::string>> shown;

private:
    void Record()
    {
        std::pair<std::string, std::string> now{DirText()->text().toStdString(), StepText()->text().toStdString()};
        // A view that changes neither text adds nothing. RunTexts compares exact neighbours in
        // this list, so a repeated pair would break its sequences.
        if (shown.empty() || shown.back() != now) shown.push_back(now);
    }
};

// Runs the whole analysis in its constructor, inside a temporary folder of its own. The sink is
// kept as a plain pointer and must outlive the run. As `job` is declared after `dir`, it is
// destroyed before the folder is.
struct AnalysisRun {
    AnalysisRun(const test::FrameModel& model, ProgressSink* sink)
    {
        test::WriteFrameFile(dir.path(), model.Text());
        job = std::make_unique<CFrameAnalysis>(dir.path(), sink);
        AnalyseFrame(*job);
    }
    std::string Flag() const { return testsupport::ReadBytes(dir / kFlagFile); }
    testsupport::TempDir dir;
    std::unique_ptr<CFrameAnalysis> job;
};

// `creation` is the complete direction text of the first view, count included, while `first` and
// `second` are bare direction names to which the test adds the count.
struct TextCase {
    int dirCaption;
    const char* creation;
    const char* first;
    const char* second;
};
std::ostream& operator<<(std::ostream& os, const TextCase& c) { return os << "caption " << c.dirCaption; }
class RunTexts : public testing::TestWithParam<TextCase> {};

TEST_P(RunTexts, DirectionsAndStepsAsTheRunGoes)
{
    const TextCase& c = GetParam();
    GuiApp();
    ScriptedUserIO nobody;  // a box would fail the test
    ScopedUi scoped(nobody);
    RecordingDialog dialog;
    AnalysisRun run(Pile(c.dirCaption, 25), &dialog);
    ASSERT_EQ(run.Flag(), "0\r\n");
    // Both directions take 25 steps, yet 25 entries are expected and not 50: the history does not
    // add up over the directions.
    ASSERT_EQ(run.job->LoadHistory.size(), 25u) << "an elastic pile accepts every step";

    using Texts = std::pair<std::string, std::string>;
    const std::string first = c.first, second = c.second;
    const std::vector<Texts> expectedStart{
        {c.creation, "ステップ回数    0/ 25"},
        {first + "    1/  2", "ステップ回数    0/ 25"},
        {first + "    1/  2", "ステップ回数    1/ 25"},
        {first + "    1/  2", "ステップ回数    2/ 25"},
    };
    // Guards the begin() + 4 below, which would run past the end of a shorter list.
    ASSERT_GE(dialog.shown.size(), expectedStart.size());
    EXPECT_EQ(std::vector<Texts>(dialog.shown.begin(), dialog.shown.begin() + 4), expectedStart);
    const std::vector<Texts> expectedEnd{
        {first + "    1/  2", "ステップ回数   25/ 25"},
        {second + "    2/  2", "ステップ回数    0/ 25"},
        {second + "    2/  2", "ステップ回数    1/ 25"},
    };
    // The three pairs must stand next to each other. A view with the second direction's name but
    // still 25/ 25 from the first would come between them and fail the search.
    EXPECT_NE(std::search(dialog.shown.begin(), dialog.shown.end(), expectedEnd.begin(), expectedEnd.end()),
              dialog.shown.end());
    EXPECT_EQ(dialog.shown.back(), Texts(second + "    2/  2", "ステップ回数   25/ 25"));

    // Bytes of the records and of the n x n matrix with its two vectors, in MB.
    const CFrameAnalysis& job = *run.job;
    // Held as a double, so that n * n is a floating-point product. For n = 100 the matrix and its
    // two vectors would give 8 x (10000 + 200) = 81600 bytes.
    const double n = job.DofCount;
    const double bytes = 164.0 * job.ZaiList.size() + 84.0 * job.DosoList.size() +
                         112.0 * (job.SttenList.size() + job.NodeList.size()) +
                         4964.0 * (job.FileBuzaiList.size() + job.BuzaiList.size()) + 164.0 * job.PileList.size() +
                         8.0 * (n * n + 2.0 * n) + 176.0;
    char memory[64];
    // RoundJis does the rounding to three places; the format then just prints them.
    std::snprintf(memory, sizeof memory, "使用メモリ  %.3f MB", RoundJis(bytes / 1.0e6, 3, 0));
    EXPECT_EQ(dialog.MemoryText()->text().toStdString(), memory);

    EXPECT_EQ(dialog.windowTitle().toStdString(), "計算中");
    EXPECT_EQ(dialog.CancelButton()->text().toStdString(), "ｷｬﾝｾﾙ");
    EXPECT_TRUE(dialog.isVisible()) << "a finished run leaves the window to the end of the job";
    EXPECT_FALSE(dialog.isModal());
    EXPECT_EQ(dialog.DirBar()->maximum(), 2);
    EXPECT_EQ(dialog.DirBar()->value(), 2);
    EXPECT_EQ(dialog.StepBar()->maximum(), 25);
    EXPECT_EQ(dialog.StepBar()->value(), 25);
}
INSTANTIATE_TEST_SUITE_P(Captions, RunTexts,
                         testing::Values(TextCase{0, "海→陸    0/  2", "海→陸", "陸→海"},
                                         TextCase{1, "左→右    0/  2", "左→右", "右→左"}));

// One way of asking to cancel, the answer given to the question, and the value `Cancel` must have
// afterwards.
struct CancelCase {
    const char* how;
    std::function<void(ProgressDialog&)> press;
    MsgAnswer answer;
    int flag;
};
std::ostream& operator<<(std::ostream& os, const CancelCase& c)
{
    // The answer is part of the name because the same way of pressing occurs with both answers.
    return os << c.how << ", answered " << ToString(c.answer);
}
class CancelQuestion : public testing::TestWithParam<CancelCase> {};

TEST_P(CancelQuestion, OkRaisesTheFlagAndTheWindowStays)
{
    const CancelCase& c = GetParam();
    GuiApp();
    ScriptedUserIO user;
    ScopedUi scoped(user);
    // The answer has to be waiting before the press, since the question is asked and answered
    // while the press is handled.
    user.Expect(c.answer);
    ProgressDialog dialog;
    dialog.Begin(ProgressView{"海→陸    1/  2", "ステップ回数    3/ 25", "使用メモリ  1.000 MB", 1, 2, 3, 25});
    c.press(dialog);
    // Delivers what the press may have left in the queue, so the checks below see the settled
    // state of the window.
    QApplication::processEvents();

    ASSERT_EQ(user.shown().size(), 1u);
    EXPECT_EQ(user.shown()[0].text, "処理を中断します");
    EXPECT_EQ(user.shown()[0].title, "中断");
    EXPECT_EQ(user.shown()[0].buttons, MsgButtons::OkCancel);
    EXPECT_EQ(dialog.Cancel, c.flag);
    EXPECT_EQ(dialog.CancelRequested(), c.flag == 1);
    EXPECT_TRUE(dialog.isVisible());
}
const auto kClick = [](ProgressDialog& d) { d.CancelButton()->click(); };
// QDialog calls reject() on Esc. Invoking it by name goes through the meta-object, which does not
// depend on the C++ access of the override.
const auto kEscape = [](ProgressDialog& d) { QMetaObject::invokeMethod(&d, "reject"); };
const auto kCloseBox = [](ProgressDialog& d) { d.close(); };
INSTANTIATE_TEST_SUITE_P(Answers, CancelQuestion,
                         testing::Values(CancelCase{"button", kClick, MsgAnswer::Ok, 1},
                                         CancelCase{"button", kClick, MsgAnswer::Cancel, 0},
                                         CancelCase{"Esc", kEscape, MsgAnswer::Ok, 1},
                                         CancelCase{"close box", kCloseBox, MsgAnswer::Ok, 1},
                                         CancelCase{"close box", kCloseBox, MsgAnswer::Cancel, 0}));

// `flag` is the expected content of the flag file. A confirmed cancel also takes the window away,
// whereas a declined one lets the run finish with the window still up.
struct RunCancelCase {
    MsgAnswer answer;
    const char* flag;
    bool visibleAfter;
};
std::ostream& operator<<(std::ostream& os, const RunCancelCase& c) { return os << ToString(c.answer); }
class CancelDuringRun : public testing::TestWithParam<RunCancelCase> {};

TEST_P(CancelDuringRun, ConfirmedCancelWritesMinusOne)
{
    // The click waits in the event queue until the analysis first lets the
    // window handle its events.
    const RunCancelCase& c = GetParam();
    GuiApp();
    ScriptedUserIO user;
    ScopedUi scoped(user);
    user.Expect(c.answer);
    ProgressDialog dialog;
    QMetaObject::invokeMethod(dialog.CancelButton(), "click", Qt::QueuedConnection);
    AnalysisRun run(Pile(0, 25), &dialog);
    EXPECT_EQ(run.Flag(), c.flag);
    EXPECT_EQ(user.shown().size(), 1u);
    EXPECT_EQ(dialog.isVisible(), c.visibleAfter);
}
INSTANTIATE_TEST_SUITE_P(Answers, CancelDuringRun,
                         testing::Values(RunCancelCase{MsgAnswer::Ok, "-1\r\n", false},
                                         RunCancelCase{MsgAnswer::Cancel, "0\r\n", true}));

/// The share of `image`'s middle row in the bar's highlight colour.
double Fill(const QImage& image, const QRect& at, const QProgressBar& bar)
{
    const QColor highlight = bar.palette().color(QPalette::Highlight);
    // Sums the differences of the three channels: 20 + 20 + 19 = 59 still counts as the highlight,
    // 20 + 20 + 20 = 60 does not. The slack allows for shading in the style's drawing.
    const auto near = [&highlight](QColor c) {
        return std::abs(c.red() - highlight.red()) + std::abs(c.green() - highlight.green()) +
                   std::abs(c.blue() - highlight.blue()) <
               60;
    };
    int filled = 0;
    // QRect::right() is left + width - 1, so the inclusive loop visits exactly `width` pixels.
    for (int x = at.left(); x <= at.right(); ++x) filled += near(image.pixelColor(x, at.center().y()));
    return double(filled) / at.width();
}

/// How much of the bar its window's last frame on the screen shows filled.
double ShownFill(const QProgressBar& bar)
{
    QWidget* window = bar.window();
    // Takes the pixels already on the screen. QWidget::grab(), used by ValueFill, draws the widget
    // afresh and would hide a bar that was never repainted.
    const QImage frame = window->screen()->grabWindow(window->winId()).toImage();
    return Fill(frame, QRect(bar.mapTo(window, QPoint(0, 0)), bar.size()), bar);
}

/// How much of the bar a drawing of its value fills.
double ValueFill(QProgressBar& bar) { return Fill(bar.grab().toImage(), bar.rect(), bar); }

TEST(ProgressDialog, TheStepBarOnTheScreenFollowsTheSteps)
{
    // Between the analysis's event turns the view changes step by step; at
    // each turn the window shows the bar where its text stands.
    GuiApp();
    constexpr int kSteps = 100;
    ProgressDialog dialog;
    // One and a half pixel columns as a share of the bar's width: 0.005 for a bar 300 pixels wide.
    const double kOneColumn = 1.5 / dialog.StepBar()->width();
    ProgressView view{"海→陸    1/  2", "", "使用メモリ  1.000 MB", 1, 2, 0, kSteps};
    dialog.Begin(view);
    dialog.Pump();
    for (int step = 1; step <= kSteps; ++step) {
        view.StepBarPos = step;
        view.StepText = "ステップ回数  " + std::to_string(step) + "/100";
        dialog.Update(view);
        // Events are handled at steps 1, 10, 19 and so on up to 100, leaving eight updates in
        // between without a turn.
        if (step % 9 != 1 && step != kSteps) continue;  // the turns come now and then
        dialog.Pump();
        // The first check compares the screen with a fresh drawing, the second that drawing with
        // the value, 0.10 within 0.02 at step 10. Together they tell a missed repaint from a wrong
        // value.
        EXPECT_NEAR(ShownFill(*dialog.StepBar()), ValueFill(*dialog.StepBar()), kOneColumn) << "at step " << step;
        EXPECT_NEAR(ValueFill(*dialog.StepBar()), double(step) / kSteps, 0.02) << "at step " << step;
    }
    // A new direction starts the bar empty again.
    view.StepBarPos = 0;
    // No turn comes between the two updates, so the bar goes from 100 back to 3 without the empty
    // state being pumped to the screen.
    dialog.Update(view);
    view.StepBarPos = 3;
    dialog.Update(view);
    dialog.Pump();
    EXPECT_NEAR(ShownFill(*dialog.StepBar()), ValueFill(*dialog.StepBar()), kOneColumn);
    EXPECT_NEAR(ShownFill(*dialog.DirBar()), ValueFill(*dialog.DirBar()), kOneColumn);
}

TEST(ProgressWindow, WithoutAWindowSystemTheRunIsSilent)
{
    // The application must exist before the variables are removed, because Qt chooses its platform
    // from the environment when it is constructed.
    GuiApp();
    const char* names[] = {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"};
    std::vector<std::pair<const char*, std::string>> saved;
    for (const char* name : names) {
        // The value is copied into a string before unsetenv, which may invalidate the pointer from
        // getenv. A variable that was not set is not saved and so stays unset after the restore.
        if (const char* v = std::getenv(name)) saved.emplace_back(name, v);
        unsetenv(name);
    }
    // EXPECT and not ASSERT: a failure here must still reach the loop that restores the
    // environment for later tests in the same process.
    EXPECT_FALSE(WindowSystemAvailable());
    ProgressWindow silent;
    AnalysisRun run(Pile(0, 3), &silent);
    for (const auto& [name, value] : saved) setenv(name, value.c_str(), 1);
    EXPECT_EQ(run.Flag(), "0\r\n");
    EXPECT_FALSE(silent.CancelRequested());
    for (QWidget* w : QApplication::topLevelWidgets()) EXPECT_NE(w->windowTitle().toStdString(), "計算中");
}

TEST(ProgressWindow, OffscreenShowsTheDialogAndNobodyCancels)
{
    GuiApp();
    ASSERT_TRUE(WindowSystemAvailable());  // ctest runs with QT_QPA_PLATFORM=offscreen
    ProgressWindow window;
    AnalysisRun run(Pile(0, 3), &window);
    EXPECT_EQ(run.Flag(), "0\r\n");
    int shown = 0;
    // Counts visible windows by title, so a dialog left open by an earlier test in the process
    // would make the count 2.
    for (QWidget* w : QApplication::topLevelWidgets()) shown += w->isVisible() && w->windowTitle() == "計算中";
    EXPECT_EQ(shown, 1);
}

}  // namespace progress_dialog_test
}  // namespace tornquil

namespace tornquil {
namespace progress_dialog_test {

TEST(ProgressDialog, Screenshot)
{
    const char* dir = testsupport::ScreenshotDir();
    if (dir == nullptr) GTEST_SKIP() << "QSB_SCREENSHOT_DIR not set";
    GuiApp();
    ProgressDialog dialog;
    dialog.Begin(ProgressView{"海→陸    1/  2", "ステップ回数   12/ 50", "使用メモリ  31.746 MB", 1, 2, 12, 50});
    // Lets the pending layout and paint events run before the picture is taken.
    QApplication::processEvents();
    EXPECT_TRUE(dialog.grab().save(QString::fromLocal8Bit(dir) + "/tornquil_progress.png"));
}

}  // namespace progress_dialog_test
}  // namespace tornquil
