// The cap-beam figures on the recording picture box.
#include "main/figures/cap_beam.h"
#include "main/figures/conventions.h"
#include "platform/ui/picture_recorder.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>

namespace cap_beam_test {

using Kind = ui::PictureOp::Kind;
// Half of the 5000 x 4000 twips that BeamPicture passes to the recorder. Expected coordinates are
// written as offsets from this centre, so the two must change together.
constexpr double CX = 2500, CY = 2000;  // centre of Pic_bm2(2), 5000 x 4000 twips

struct BeamPicture : ui::RecordingPictureBox {
    BeamPicture()
        : ui::RecordingPictureBox(5000, 4000)
    {
        SetBackColor(figures::kBlack);
    }
    int Count(Kind kind) const
    {
        int n = 0;
        for (const auto& op : Drawn()) n += op.kind == kind;
        return n;
    }
    /// Every text with where it was printed; a text printed twice keeps the last.
    std::map<std::string, const ui::PictureOp*> Texts() const
    {
        // The pointers refer to the recorder's own operations, so use the map before anything more
        // is drawn and while the picture lives.
        std::map<std::string, const ui::PictureOp*> texts;
        for (const auto& op : Drawn())
            if (op.kind == Kind::Print) texts[op.text] = &op;
        return texts;
    }
};

struct TextAt {
    const char* text;
    double x, y;
    ui::Color color;
};

// Checks only the texts listed; an extra one goes unnoticed here, so the tests also count the
// prints.
void ExpectTexts(const BeamPicture& pic, const std::vector<TextAt>& expected)
{
    const auto texts = pic.Texts();
    for (const TextAt& t : expected) {
        // Stops at the first missing text, on which at() would throw. The ASSERT leaves this
        // helper only; the calling test goes on.
        ASSERT_TRUE(texts.count(t.text)) << t.text;
        const ui::PictureOp& op = *texts.at(t.text);
        EXPECT_DOUBLE_EQ(op.x1, t.x) << t.text;
        EXPECT_DOUBLE_EQ(op.y1, t.y) << t.text;
        EXPECT_EQ(op.color, t.color) << t.text;
    }
}

TEST(BeamLengthTest, FixedElevationWithItsSixCyanDimensions)
{
    // `pic` gets a stray line first and `other` does not, yet both lists must come out equal: the
    // Cls has to drop what was drawn before it.
    BeamPicture pic, other;
    pic.Line(0, 0, 100, 100, figures::kWhite);  // something of the section figure before
    figures::Draw_BeamLength(pic, -1);
    figures::Draw_BeamLength(other, 3);
    EXPECT_EQ(pic.Drawn(), other.Drawn()) << "no index highlights anything";
    EXPECT_EQ(pic.Drawn().front().kind, Kind::Cls) << "the picture is cleared first";
    EXPECT_EQ(pic.Count(Kind::Line), 59);
    EXPECT_EQ(pic.Count(Kind::Print), 8);
    // Middle of the stretch from 630 to 1395: 2500 + 1012.5 = 3512.5, so "a" is expected at x =
    // 3562.5.
    const double xa = CX + (630 + 1395) / 2.0;
    ExpectTexts(pic,
                {{"受梁－桁長", 50, 50, figures::kWhite},
                 {"受梁長", CX - 330, CY - 770, figures::kWhite},
                 {"a", xa + 50, CY + 780, figures::kCyan},
                 {"b", CX - 2035, CY + 1020, figures::kCyan},
                 {"c", CX + (1395 + 1710) / 2.0 - 55, CY + 1020, figures::kCyan},
                 {"d", CX - (630 + 1395) / 2.0 - 55, CY + 1020, figures::kCyan},
                 {"e", CX - 55, CY + 1020, figures::kCyan},
                 {"f", CX - 1930, CY + 240, figures::kCyan}});
    // The left extension line of "c" starts under the raised stretch, the right one under the bottom.
    int cLines = 0;
    for (const auto& op : pic.Drawn())
        if (op.kind == Kind::Line && op.y2 == CY + 1100 && (op.x1 == CX + 1395 || op.x1 == CX + 1710)) {
            EXPECT_EQ(op.y1, op.x1 == CX + 1395 ? CY + 650 : CY + 800);
            ++cLines;
        }
    // Without this count the loop would also pass with neither line drawn.
    EXPECT_EQ(cLines, 2);
}

TEST(BeamLengthTest, ArrowsOfTheRisePointInwardFromOutside)
{
    BeamPicture pic;
    figures::Draw_BeamLength(pic, -1);
    const double xa = CX + (630 + 1395) / 2.0;
    int inward = 0;
    for (const auto& op : pic.Drawn()) {
        if (op.kind != Kind::Line || op.x1 != xa) continue;
        // Each arrowhead is two strokes from its tip. Those from CY + 550 run up and those from CY
        // + 700 run down, so 2 x 2 = 4 match.
        if (op.y1 == CY + 550 && op.y2 == CY + 550 - figures::ArrowLength) ++inward;
        if (op.y1 == CY + 700 && op.y2 == CY + 700 + figures::ArrowLength) ++inward;
    }
    EXPECT_EQ(inward, 4);
}

TEST(BeamSectionTest, FixedSectionWithHPileDiameterFAndG)
{
    BeamPicture pic;
    figures::Draw_BeamLength(pic, -1);
    figures::Draw_BeamSection(pic, -1);
    // The length figure recorded a Cls of its own. One Cls with 43 lines, not 59 + 43 = 102, shows
    // that the first figure was dropped.
    EXPECT_EQ(pic.Count(Kind::Cls), 1) << "the length figure is gone";
    EXPECT_EQ(pic.Count(Kind::Line), 43);
    EXPECT_EQ(pic.Count(Kind::Print), 6);
    ExpectTexts(pic,
                {{"受梁－断面", 50, 50, figures::kWhite},
                 {"杭径", CX - 220, CY - 140, figures::kCyan},
                 {"f", CX + 1320, CY + 490, figures::kCyan},
                 {"g", CX + 1320, CY - 610, figures::kCyan}});
    // Texts() keeps one entry per text, so the two "h" are collected here in drawing order, left
    // then right. -805 and 695 are -750 and 750, each less 55.
    std::vector<std::pair<double, double>> h;
    for (const auto& op : pic.Drawn())
        if (op.kind == Kind::Print && op.text == "h") h.push_back({op.x1, op.y1});
    EXPECT_EQ(h, (std::vector<std::pair<double, double>>{{CX - 805, CY - 140}, {CX + 695, CY - 140}}));
    for (const auto& op : pic.Drawn()) {
        if (op.kind == Kind::Print) {
            EXPECT_NE(op.text, "i") << "the box i has no caption";
        }
    }
}

}  // namespace cap_beam_test
