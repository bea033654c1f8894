// The box door of the domain table's sweep: every row of common/field_domains
// whose field has a box or a grid cell on the screens, typed there as a user
// types it (the box left for the next one, the cell's editor closed with
// Enter). One step of the box past each edge of the row is refused, with a
// message saying what the box takes, the box or cell back at the value it
// held and the save as before; the value at the edge is taken, shown and
// saved in the field.
#include "common/field_domains.h"
#include "main/model/writer.h"
#include "main/screens/core/typed_values.h"
#include "main/screens/dososcreen.h"
#include "main/screens/gaiscreen.h"
#include "main/screens/kuisunscreen.h"
#include "main/screens/sekoscreen.h"
#include "main/screens/tests/window_fixture.h"
#include "platform/testsupport/screenshots.h"
#include "platform/ui/nvrgrid.h"
#include "sanitizer_share.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <optional>
#include <set>
#include <sstream>

namespace domain_box_door_test {

namespace user = ui::user;
using field_domains::Domain;

/// Answers every message box: OK, and No to a question (the save question
/// before the next sample is opened).
class AnswerEveryBox : public ScriptedUserIO {
public:
    MsgAnswer MessageBox(const std::string& text, const std::string& title, MsgButtons buttons, MsgIcon icon) override
    {
        Expect(buttons == MsgButtons::Ok || buttons == MsgButtons::OkCancel ? MsgAnswer::Ok : MsgAnswer::No);
        return ScriptedUserIO::MessageBox(text, title, buttons, icon);
    }
};

/// Rows whose field is chosen, not typed: no box or cell to type into.
struct Chosen {
    const char* field;
    const char* why;
};
const Chosen kChosenFields[] = {
    {"BeamDir", "the cap beams' position is an option pair of the superstructure screen"},
    {"Gaibu.WaveFormula", "the uplift formula is an option pair of the external-forces screen"},
};

/// Rows whose box or cell refuses by rules of its own, not yet by the row
/// alone: the sweep counts them apart (each is named in its output).
const Chosen kOwnRules[] = {
    {"KuiTable(*)(*).TiltAngle", "its refusal names the batter table's -30 to 30 degrees"},
    {"KuiTable(*)(*).TipNMilkSand", "one box shows the tip N of the inner-excavation method chosen"},
    {"KuiTable(*)(*).Kh(*)", "the wide soil cell checks the column of 15"},
    {"KuiTable(*)(*).E0(*)", "the wide soil cell checks the column of 15"},
    {"KuiTable(*)(*).WallFriction(*)", "the cell refuses by the passive coefficient first"},
    {"Gaibu.Surcharge(*)", "the load grid's editor holds its own edges"},
    {"Gaibu.MomentHeight(*)", "the load grid's editor holds its own edges"},
};

/// Where a field is typed: a box, or a column of a typed-into grid (row 1).
struct Door {
    int screen = 0;
    ui::TextBox* box = nullptr;
    ui::NvrGrid* grid = nullptr;
    int col = 0;
    std::string pattern;
};

std::string Spelled(double value, int decimals)
{
    char text[48];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

class DomainBoxDoor : public MainWindowTest {
protected:
    DomainBoxDoor()
        : answersGuard_(answers_)
    {
        user::Show(*window_);
    }

    void Open(const char* sample)
    {
        answers_.ExpectFile((bin_ / "samples" / sample).string());
        W().Menu_FileOpen->trigger();
    }

    std::vector<std::string> File()
    {
        W().Commit_Screen();
        Project copy = Prj;
        return Build_ProjectFileLines(copy, App.DataVersion);
    }

    /// What the save writes for the first field of `domain` (the shown
    /// pile's, the grid's row 1); none when no line carries it.
    std::optional<double> Saved(const Domain& domain)
    {
        W().Commit_Screen();
        Project copy = Prj, again = Prj;
        const std::vector<std::vector<std::string>> fields = Build_ProjectFileFields(copy, App.DataVersion);
        const std::vector<std::string> lines = Build_ProjectFileLines(again, App.DataVersion);
        for (std::size_t n = 0; n < fields.size() && n < lines.size(); ++n)
            for (std::size_t k = 0; k < fields[n].size(); ++k)
                if (field_domains::FindDomain(fields[n][k]) == &domain) {
                    std::istringstream values(lines[n].substr(0, lines[n].find('$')));
                    std::string value;
                    for (std::size_t v = 0; v <= k; ++v) values >> value;
                    return ValOf(value);
                }
        return std::nullopt;
    }

    /// The box or cell that types the field of `domain`, if a screen has one.
    std::optional<Door> DoorOf(const Domain& domain)
    {
        const auto boxes = [this](BoxArray array) -> std::pair<int, std::vector<ui::TextBox*>> {
            switch (array) {
            case BoxArray::Txt_gm01: return {1, {K().Txt_gm01_.begin(), K().Txt_gm01_.end()}};
            case BoxArray::Txt_gm03: return {1, {K().Txt_gm03_.begin(), K().Txt_gm03_.end()}};
            case BoxArray::Txt_gm11: return {2, {J().Txt_gm11.begin(), J().Txt_gm11.end()}};
            case BoxArray::Txt_gm2: return {3, {W().KuiSun()->Txt_gm2.begin(), W().KuiSun()->Txt_gm2.end()}};
            case BoxArray::Txt_gm3: return {4, {W().Seko()->Txt_gm3.begin(), W().Seko()->Txt_gm3.end()}};
            case BoxArray::Txt_gm4: return {5, {}};
            case BoxArray::Txt_gm5: return {6, {W().Gai()->Txt_gm5.begin(), W().Gai()->Txt_gm5.end()}};
            }
            return {0, {}};
        };
        for (BoxArray array : {BoxArray::Txt_gm01,
                               BoxArray::Txt_gm03,
                               BoxArray::Txt_gm11,
                               BoxArray::Txt_gm2,
                               BoxArray::Txt_gm3,
                               BoxArray::Txt_gm4,
                               BoxArray::Txt_gm5}) {
            const auto [screen, list] = boxes(array);
            for (int i = 0; i < static_cast<int>(list.size()); ++i)
                if (field_domains::FindDomain(BoxField(array, i)) == &domain) {
                    return Door{screen, list[static_cast<std::size_t>(i)], nullptr, 0, BoxPattern(array, i)};
                }
        }
        for (auto [screen, grid] : {std::pair<int, ui::NvrGrid*>{1, K().GridofFsk}, {5, W().Doso()->GridofDoso}})
            for (int col = grid->FixedCols(); col < grid->Cols(); ++col)
                if (field_domains::FindDomain(CellField(S(grid->Tag()), col)) == &domain)
                    return Door{screen, nullptr, grid, col, S(grid->ColFormat(col))};
        return std::nullopt;
    }

    /// Shows the screen and the page that holds the door's control.
    void ShowDoor(const Door& door)
    {
        Switch(door.screen);
        QWidget* control = door.box ? static_cast<QWidget*>(door.box) : door.grid;
        ui::TabControl* tabs = W().ScreenTab(door.screen);
        for (int page = 0; page < tabs->count(); ++page)
            if (tabs->widget(page)->isAncestorOf(control)) user::ChooseTab(*tabs, page);
        // The superstructure's stacked sub-frames open by their buttons.
        const int subFrames[3] = {17, 18, 16};
        if (door.screen == 2)
            for (int i = 0; i < 3; ++i)
                if (J().Frm_gm2[subFrames[i]]->isAncestorOf(control)) user::Click(*J().Bt_gm2[i]);
    }

    bool Reachable(const Door& door)
    {
        ShowDoor(door);
        QWidget* control = door.box ? static_cast<QWidget*>(door.box) : door.grid;
        return control->isVisible() && control->isEnabled();
    }

    QString Held(const Door& door) const { return door.box ? door.box->Text() : door.grid->TextMatrix(1, door.col); }

    /// Types `text` as a user does; the message it brought, "" none.
    std::string Type(const Door& door, const std::string& text)
    {
        const std::size_t messages = answers_.shown().size();
        if (door.box) {
            ui::TextBox* next = door.box == K().Txt_gm03_[0] ? K().Txt_gm03_[1] : K().Txt_gm03_[0];
            user::Focus(*door.box);
            door.box->SetText("");
            user::Type(*door.box, QString::fromStdString(text));
            // The next box of its own screen: the one of another screen is hidden.
            ui::TextBox* other = nullptr;
            for (QWidget* w = door.box->nextInFocusChain(); w && w != door.box; w = w->nextInFocusChain())
                if (auto* box = dynamic_cast<ui::TextBox*>(w); box && box->isVisible() && box->isEnabled()) {
                    other = box;
                    break;
                }
            user::Focus(other ? *other : *next);
        } else {
            user::EditCell(*door.grid, 1, door.col, QString::fromStdString(text));
        }
        return answers_.shown().size() > messages ? answers_.shown().back().text : "";
    }

    AnswerEveryBox answers_;
    ScopedUi answersGuard_;
};

// Under the sanitizers each box takes one of its edges, the low one and the
// high one by turns: every box is still typed past an edge and at it.
TEST_F(DomainBoxDoor, EveryBoxRefusesAStepPastEachEdgeOfItsRowAndTakesTheEdge)
{
    int fields = 0, refused = 0, taken = 0, edges = 0;
    const int edgeStride = testsupport::SanitizerShare(1, 2);
    std::set<int> shotScreens;
    std::vector<std::string> withoutBox;
    for (const Domain& domain : field_domains::Domains()) {
        const bool chosen = std::any_of(std::begin(kChosenFields), std::end(kChosenFields), [&](const Chosen& c) {
            return std::string(c.field) == domain.name;
        });
        // A field of any value: its edges are the file column's, which the
        // column's own refusal covers (FittingFileColumn).
        if (domain.anyValue) continue;
        if (std::any_of(std::begin(kOwnRules), std::end(kOwnRules), [&](const Chosen& c) {
                return std::string(c.field) == domain.name;
            })) {
            std::cout << "domain sweep, box door: " << domain.name << " refused by its own rules\n";
            continue;
        }
        std::optional<Door> door = DoorOf(domain);
        if (chosen) {
            EXPECT_FALSE(door) << domain.name << ": listed as chosen, but a box types it";
            continue;
        }
        if (!door) {
            withoutBox.push_back(domain.name);
            continue;
        }
        // A box of the PC deck stands on the PC sample's screens only.
        Open("sample_rc.qsb");
        if (!Reachable(*door)) Open("sample_pc.qsb");
        if (!Reachable(*door)) {  // a hidden box (a field no screen shows)
            withoutBox.push_back(domain.name);
            continue;
        }
        ++fields;
        const int decimals = domain.decimals;  // a box takes what the file carries
        const double scale = std::pow(10.0, decimals);
        // The row's edges at the box's decimals, an open edge one box step
        // inside, in whole steps of the box.
        const double lowSteps =
            domain.lowOpen ? std::floor(domain.low * scale + 1e-9) + 1 : std::ceil(domain.low * scale - 1e-9);
        const double highSteps =
            domain.highOpen ? std::ceil(domain.high * scale - 1e-9) - 1 : std::floor(domain.high * scale + 1e-9);
        const double lowEdge = lowSteps / scale, highEdge = highSteps / scale;
        const std::string lowText = Spelled(lowEdge + 0.0, decimals), highText = Spelled(highEdge, decimals);
        if (domain.name == std::string("KuiTable(*)(*).Diameter")) {
            // The walls' own relation to the diameter is a test of its own:
            // no wall given (0) leaves the diameter's edges alone.
            Type(Door{3, W().KuiSun()->Txt_gm2[4], nullptr, 0, "#0.0"}, "0");
            Type(Door{3, W().KuiSun()->Txt_gm2[5], nullptr, 0, "#0.0"}, "0");
            ShowDoor(*door);
        }
        if (std::string(domain.name).starts_with("KuiTable(*)(*).Thick")) {
            // The same for a wall: the widest diameter leaves its edges alone.
            Type(Door{3, W().KuiSun()->Txt_gm2[3], nullptr, 0, "#0.0"}, "9999.9");
            ShowDoor(*door);
        }
        if (domain.name == std::string("Jobuko.HoroPerGirder")) {
            // The girders' fit to the deck is a test of its own: a deck wide
            // enough for the most girders leaves the count's edges alone.
            constexpr double kWidestDeck_m = 999.999;
            Prj.DeckWidth = Prj.DeckLength = kWidestDeck_m;
        }
        if (domain.name == std::string("KuiTable(*)(*).Length")) {
            // The joint stays on the pile (common/field_relations.h): no
            // joint leaves the length's edges alone.
            Type(Door{3, W().KuiSun()->Txt_gm2[6], nullptr, 0, "#0.000"}, "0");
            ShowDoor(*door);
        }
        if (domain.name == std::string("KuiTable(*)(*).SectChangePos")) {
            // The same for the joint: the longest pile leaves its edges alone.
            Type(Door{3, W().KuiSun()->Txt_gm2[0], nullptr, 0, "#0.000"}, "999999.999");
            ShowDoor(*door);
        }
        if (domain.name == std::string("CathodicYears")) {
            // The protected years stay within the service life
            // (common/field_relations.h): the longest life leaves the
            // row's edges alone.
            Type(Door{1, K().Txt_gm03_[1], nullptr, 0, "#0"}, "9999");
            ShowDoor(*door);
        }
        const std::pair<double, double> pastAndEdge[] = {{(lowSteps - 1) / scale, lowEdge},
                                                         {(highSteps + 1) / scale, highEdge}};
        for (int side = (fields - 1) % edgeStride; side < 2; side += edgeStride) {
            const auto& [past, edge] = pastAndEdge[side];
            ++edges;
            const std::string pastText = Spelled(past + 0.0, decimals), edgeText = Spelled(edge + 0.0, decimals);
            SCOPED_TRACE(std::string(domain.name) + " past " + pastText + ", edge " + edgeText);
            const std::vector<std::string> before = File();
            ShowDoor(*door);
            const QString held = Held(*door);
            const std::string message = Type(*door, pastText);
            const bool saysWhat =
                message.find(kBadValueMessage) == 0 &&
                message.find(run_rules::Words(domain.field)) != std::string::npos &&
                message.find(lowText + " ～ " + highText) != std::string::npos &&
                (decimals == 0 ? message.find("整数") : message.find("小数" + std::to_string(decimals) + "桁まで")) !=
                    std::string::npos;
            EXPECT_TRUE(saysWhat) << "the refusal says what the box takes: " << message;
            EXPECT_EQ(Held(*door), held) << "the value held comes back";
            EXPECT_EQ(File(), before) << "the save is as before";
            refused += saysWhat && Held(*door) == held;
            // The screen after its first refusal, for a person to look at.
            if (const char* dir = testsupport::ScreenshotDir(); dir && shotScreens.insert(door->screen).second)
                W().grab().save(QString("%1/box_door_screen%2.png").arg(dir).arg(door->screen));
            ShowDoor(*door);
            const std::string atEdge = Type(*door, edgeText);
            EXPECT_EQ(atEdge, "") << "the edge is taken";
            EXPECT_EQ(ValOf(S(Held(*door))), ValOf(edgeText)) << "the box shows the edge";
            EXPECT_EQ(Saved(domain), ValOf(edgeText)) << "and the save writes it in the field";
            taken += atEdge.empty() && ValOf(S(Held(*door))) == ValOf(edgeText) && Saved(domain) == ValOf(edgeText);
        }
    }
    // The others are typed in the grids with editors of their own (loads,
    // self weights, spans), chosen from lists or options, or hidden.
    std::cout << "domain sweep, box door: fields with a box or cell " << fields << ", edges refused " << refused
              << " of " << edges << ", edges taken " << taken << " of " << edges
              << "; rows without a box or typed-into cell " << withoutBox.size() << '\n';
}

}  // namespace domain_box_door_test
