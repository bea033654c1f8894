/*
 * Runs the model reader on small text models and checks either the lists and settings it fills or
 * the FatalInputError it throws. Most models are the portal.cal or one_pile.cal fixture with a
 * piece of text changed, while others come from test::ChainModel; constructing a ReadModel does
 * the reading. The two parameterised suites share one path: load the portal, find a text, replace
 * its first occurrence, read, then compare. Since edits are found by their text and some messages
 * carry a line number, a change to a fixture can break cases here that seem unrelated to it.
 */
#include "engine/fatal_error.h"
#include "engine/frame_analysis.h"
#include "engine/read_frame.h"
#include "model_util.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ostream>

namespace tornquil {
namespace reader_test {

using test::ReadModel;

TEST(FrameReader, ReadsThePortal)
{
    ReadModel model(test::ReadText(Fixture("portal.cal")));
    CFrameAnalysis& job = *model;
    EXPECT_EQ(job.ZaiList.size(), 2u);
    EXPECT_EQ(job.DosoList.size(), 2u);
    EXPECT_EQ(job.SttenList.size(), 6u);
    EXPECT_EQ(job.NodeList.size(), 6u);
    EXPECT_EQ(job.FileBuzaiList.size(), 5u);
    // This count is asserted rather than expected because the test goes on to dereference
    // PileList[1].
    ASSERT_EQ(job.PileList.size(), 3u);

    EXPECT_EQ(job.CalcMethod, CalculationMethod::Frame);
    EXPECT_EQ(job.MaxSteps, 50);
    EXPECT_EQ(job.MaxIterations, 10);
    EXPECT_DOUBLE_EQ(job.KhStep, 0.01);
    // Reading also sets the running coefficient to the start value, so a run begins at KhStart
    // without a separate step.
    EXPECT_DOUBLE_EQ(job.Job.KhCurrent, job.KhStart);
    EXPECT_DOUBLE_EQ(job.CheckKh, 0.25);
    EXPECT_DOUBLE_EQ(job.CheckWeight, 1000.0);
    EXPECT_DOUBLE_EQ(job.Job.SoilFactor[2], 1.0);

    // A chain of exactly two members is data, not a header.
    const CPile& pile1 = *job.PileList[1];
    ASSERT_EQ(pile1.FileBuzai.size(), 2u);
    // The comparison is by address: a chain points at the very member objects that FileBuzaiList
    // owns, so a change made through one list shows in the other.
    EXPECT_EQ(pile1.FileBuzai[0], job.FileBuzaiList[2].get());
    EXPECT_EQ(pile1.TipCode, ChainTip::Pinned);
    EXPECT_DOUBLE_EQ(pile1.TotalLength, 20.0);
    EXPECT_EQ(pile1.EmbeddedCount, 1);
    EXPECT_DOUBLE_EQ(pile1.DriveValue[2], 1.0);

    const CFrameMember& deck = *job.FileBuzaiList[4];
    // PileIndex numbers the chain, whether it is a pile or not. The deck has index 2 and still
    // IsPile 0, so a valid PileIndex does not prove that a member belongs to a pile.
    EXPECT_EQ(deck.PileIndex, 2);
    EXPECT_EQ(deck.IsPile, 0);
    EXPECT_EQ(deck.PileLineFlag, 1);
    EXPECT_EQ(deck.ReleaseJ, 1);
    EXPECT_DOUBLE_EQ(deck.RigidI, 0.5);
    EXPECT_DOUBLE_EQ(deck.LoadI2, 20.0);
    EXPECT_DOUBLE_EQ(deck.Zai->Area, 3.0);
    EXPECT_DOUBLE_EQ(deck.MpLimit, 6000.0) << "model 3 takes its third moment";
    EXPECT_DOUBLE_EQ(job.ZaiList[1]->CurvPt[1], 0.001);

    // A node's Index equals its position in SttenList, both counted from 0.
    EXPECT_EQ(job.SttenList[2]->Index, 2);
    EXPECT_DOUBLE_EQ(job.SttenList[2]->Load[1], 500.0);
    EXPECT_EQ(job.FileBuzaiList[0]->IsPile, 1);
}

TEST(FrameReader, AnyNumberOfMembersPerChain)
{
    test::Chain chain;
    // The loop includes 30, giving 31 nodes from -30 to 0 and so 30 members of 1 m.
    for (int k = 0; k <= 30; ++k) chain.ys.push_back(-30.0 + k);
    // The soil list takes one entry per member, not per node. Each 0 refers to the single soil row
    // passed below.
    chain.soil.assign(30, 0);
    ReadModel model(test::ChainModel(chain, 0.0, {test::kSand}));
    EXPECT_EQ(model->PileList[0]->FileBuzai.size(), 30u);
    // The last member must be tied to the chain too, which a reader with a fixed number of members
    // per chain would miss.
    EXPECT_EQ(model->FileBuzaiList[29]->PileIndex, 0);
}

// One edit that makes the portal unreadable, with the error it must cause. An empty replacement
// deletes the text, and the message is matched as a substring, so a case can leave out the parts
// it does not care about.
struct BadModelCase {
    std::string from, to;  // edit of the portal fixture
    std::string message;   // part of the expected message
    const char* why;
};
// GoogleTest prints the parameter of a failing case through this operator, so the log shows the
// reason instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const BadModelCase& c) { return os << c.why; }
class FrameReaderRefuses : public testing::TestWithParam<BadModelCase> {};

TEST_P(FrameReaderRefuses, WithAClearMessage)
{
    const BadModelCase& c = GetParam();
    std::string text = test::ReadText(Fixture("portal.cal"));
    // Only the first match is edited. A case aimed at a later row therefore needs enough context,
    // such as a leading newline to tie the text to the start of a row or the beginning of the row
    // that follows.
    const size_t at = text.find(c.from);
    // Without this stop, replace would throw std::out_of_range for npos, and a fixture that had
    // changed would look like a reader error.
    ASSERT_NE(at, std::string::npos) << c.from;
    text.replace(at, c.from.size(), c.to);
    try {
        ReadModel model(text);
        // Reached only if the bad model was read without an exception. An exception of another
        // type passes the handler below and GoogleTest reports it as a failure too.
        ADD_FAILURE() << c.why << ": no error";
    } catch (const FatalInputError& e) {
        EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.why << ": " << e.what();
    }
}

// The first case shows the pattern: member 4 has its second node index changed from 5 to 9, and
// with 6 nodes only 0 to 5 exist. For chains, "1.000,2,2,1" alone would match pile 0 first, so the
// cases for pile 1 add its member row "2,3". Messages that name a line, such as 7 for the section
// count raised from 2 to 3, also pin where the error is reported; inserting a fixture row above
// that place means updating them.
INSTANTIATE_TEST_SUITE_P(
    Cases, FrameReaderRefuses,
    testing::Values(
        BadModelCase{"4,5,0,1,0.000", "4,9,0,1,0.000", "節点番号 9 は範囲外です", "node index outside the list"},
        BadModelCase{"2,5,1,1,0.500", "2,5,1,7,0.500", "土層番号 7 は範囲外です", "soil index outside the list"},
        BadModelCase{
            "1.000,2,2,1\n2,3", "1.000,2,1,1\n2", "部材 3 はどの杭・部材列にも含まれていません", "member in no chain"},
        BadModelCase{"1.000,2,2,1\n2,3",
                     "1.000,2,2,1\n2,1",
                     "部材 1 は二つの杭・部材列に含まれています",
                     "member in two chains"},
        BadModelCase{"10.000000,0.000000,3,0", "0.000000,0.000000,3,0", "部材 4 の長さが 0 です", "zero-length member"},
        BadModelCase{
            "2,5,1,1,0.500", "2,5,1,1,10.500", "剛域を除いた長さが 0 以下", "rigid zones longer than the member"},
        BadModelCase{"1101,3", "1101,9", "行数 9 は不正です", "count beyond the file"},
        BadModelCase{"9999,0\n", "", "\"9999,0\" がありません", "no END line"},
        BadModelCase{"\n0,1,0,0,0.000,0.000,1,0.000,",
                     "\n0,1,0,0,0.000,0.000,1,30.100,",
                     "18行目: 部材 0 の傾斜角 30.1 度は扱えません",
                     "a member in the ground battered past the batter correction's table"},
        BadModelCase{"1011,6", "1012,6", "不明なブロック番号 1012", "unknown block code"},
        BadModelCase{"\n1111,", "\n1021,1\n6,10.000\n1111,", "の節点 6 はありません", "crane node weight of no node"},
        BadModelCase{"1110,0\n0,", "1110,0\n3,", "計算方法 3 は扱えません", "no fourth calculation method"},
        BadModelCase{"1110,0\n0,", "1110,0\n-1,", "計算方法 -1 は扱えません", "a negative calculation method"},
        BadModelCase{"1000,2",
                     "1000,3",
                     "WIN_GZT2.CAL 7行目: 「1001,2」は値が 2 個の行です(断面の行は 19 個)",
                     "the next header read as a section row"},
        BadModelCase{"0.002000", "0.600000", "鋼管の外径の半分が腐食代以下", "corrosion eats the pipe"},
        BadModelCase{"0,0,0,10.000,10.000,1.000,2,2,1\n0,1",
                     "2,0,0,10.000,10.000,1.000,2,2,1\n0,1",
                     "打設方法 2 は扱えません",
                     "installation method outside 0 and 1"},
        BadModelCase{"0,1\n0,0,0,10", "0\n0,0,0,10", "部材番号が 1 個あります(部材数は 2)", "short member list"},
        BadModelCase{"0.000,0.000,20.000", "0.000,nan,20.000", "を扱えません", "not a number"},
        BadModelCase{"\n0,1.000,0.012",
                     "\n3,1.000,0.012",
                     "WIN_GZT2.CAL 5行目: 断面の種類 3 は扱えません(-32768〜2)",
                     "no fourth section kind"},
        BadModelCase{"\n0,1.000,0.012",
                     "\n-32769,1.000,0.012",
                     "断面の種類 -32769 は扱えません",
                     "a catalogue flag below the main program's 16 bits"},
        BadModelCase{"235000.000,0,0,", "235000.000,32768,0,", "非線形モデル 32768 は扱えません", "beyond 16 bits"},
        BadModelCase{"235000.000,0,0,", "235000.000,-32769,0,", "非線形モデル -32769 は扱えません", "below 16 bits"},
        BadModelCase{"2,5,1,1,0.500,0.000,1,0.000,1,0,1",
                     "2,5,1,1,0.500,0.000,1,0.000,3,0,1",
                     "WIN_GZT2.CAL 26行目: 部材の種類 3 は扱えません(0、1 または 2)",
                     "no fourth member kind"},
        BadModelCase{"0.000,0.000,1,0.000,0,0,0\n0.000,0.000,0.000,0.000,0.000\n1,2",
                     "0.000,0.000,1,0.000,-1,0,0\n0.000,0.000,0.000,0.000,0.000\n1,2",
                     "部材の種類 -1 は扱えません",
                     "a negative member kind"},
        BadModelCase{"1.000,2,2,1\n0,1",
                     "1.000,4,2,1\n0,1",
                     "WIN_GZT2.CAL 29行目: 杭先端の条件 4 は扱えません(-1〜3)",
                     "no fourth tip condition"},
        BadModelCase{
            "0,0,0,0,0,0,0,1,1", "0,0,0,0,0,0,-2,1,1", "杭先端の条件 -2 は扱えません", "below the connector's -1"},
        BadModelCase{"\n9999,0", "\n1102,1\n3,6.000\n9999,0", "の杭 3 はありません", "batter of no pile record"},
        BadModelCase{"\n9999,0", "\n1102,1\n2,6.000\n9999,0", "の杭 2 はありません", "batter of a deck chain"},
        BadModelCase{"1101,3", "1102,1\n0,6.000\n1101,3", "の杭 0 はありません", "batter before the piles"},
        BadModelCase{
            "\n9999,0", "\n1102,2\n1,6.000\n1,6.000\n9999,0", "の杭 1 は二度目です", "one pile's batter twice"},
        BadModelCase{"\n9999,0", "\n1102,1\n0,90.000\n9999,0", "の傾斜角 90 は扱えません", "a pile lying flat"},
        BadModelCase{"\n9999,0", "\n1102,1\n0,0.000\n9999,0", "の傾斜角 0 は扱えません", "no batter to take"},
        // One step past what the generator writes.
        BadModelCase{"10.000,0.000,0.000,1,",
                     "10.000,0.000,0.000,6,",
                     "WIN_GZT2.CAL 8行目: 横方向地盤反力係数の算定方法 6 は扱えません(0～5)",
                     "a Kh method past the sixth"},
        BadModelCase{"0.000000,-20.000000,2,0,",
                     "0.000000,-20.000000,4,0,",
                     "節点の支持条件 4 は扱えません",
                     "a support past 3"},
        BadModelCase{"0.000000,-20.000000,2,0,",
                     "0.000000,-20.000000,2,3,",
                     "節点の支持条件の区分 3 は扱えません",
                     "a support sub-code past 2"},
        BadModelCase{"2,5,1,1,0.500,0.000,1,0.000,1,0,1",
                     "2,5,1,1,0.500,0.000,1,0.000,1,0,2",
                     "WIN_GZT2.CAL 26行目: 部材端の結合条件 2 は扱えません(0～1)",
                     "an end release past the pin"},
        BadModelCase{"0,0,0,10.000,10.000,1.000,2,2,1\n0,1",
                     "0,6,0,10.000,10.000,1.000,2,2,1\n0,1",
                     "中堀杭の施工方法 6 は扱えません(0～5)",
                     "an inner-excavation method past the sixth"},
        BadModelCase{"2,5,1,1,0.500,0.000,1,0.000,1,0,1",
                     "2,5,1,1,0.500,0.000,2,0.000,1,0,1",
                     "WIN_GZT2.CAL 26行目: 部材の線形・非線形 2 は扱えません(0～1)",
                     "a member type past the nonlinear"},
        BadModelCase{"0.002000,235000.000,0,0,",
                     "0.002000,235000.000,0,-1,",
                     "WIN_GZT2.CAL 5行目: 上部工の断面 -1 は扱えません(0～1)",
                     "a deck-row flag below the pile row"},
        BadModelCase{"1.000,1.000,1.000,1.000,3.000,0,",
                     "1.000,1.000,1.000,1.000,3.000,2,",
                     "θの算定方法 2 は扱えません(0～1)",
                     "a theta rule past the second"},
        BadModelCase{"10.000,0.000,0.000,1,",
                     "1e1,0.000,0.000,1,",
                     "WIN_GZT2.CAL 8行目: 「1e1,0.000,0.000,1,",
                     "an exponent: no spelling of the generator's"},
        BadModelCase{
            "2,5,1,1,0.500", "2,5.0,1,1,0.500", "の値 2 \"5.0\" は整数ではありません", "a node index with a point"},
        BadModelCase{
            "1011,6", "1011,6.0", "「1011,6.0」の値 2 \"6.0\" は整数ではありません", "a block count with a point"}));

// Codes that the generator can write beside the named ones keep the meaning
// the engine has always given them.
struct KeptCodeCase {
    // As in the refusals, the first match is replaced and must exist.
    std::string from, to;  // edit of the portal fixture
    // A plain function pointer, so a case can give a named function or a lambda without captures.
    // It is called after the edited model has been read.
    bool (*holds)(const CFrameAnalysis& job);
    const char* why;
};
void PrintTo(const KeptCodeCase& c, std::ostream* os) { *os << c.why; }
class FrameReaderKeeps : public testing::TestWithParam<KeptCodeCase> {};

// The counterpart of the refusals: these edits sit at or inside the edge of what is accepted, so
// the two suites together fix both sides of a range.
TEST_P(FrameReaderKeeps, TheMeaningOfAGeneratedCode)
{
    const KeptCodeCase& c = GetParam();
    std::string text = test::ReadText(Fixture("portal.cal"));
    const size_t at = text.find(c.from);
    ASSERT_NE(at, std::string::npos) << c.from;
    text.replace(at, c.from.size(), c.to);
    // No handler is needed here, since a FatalInputError that escapes fails the test.
    ReadModel model(text);
    EXPECT_TRUE(c.holds(*model)) << c.why;
}

// Negative flags are folded into the one Catalogue kind, so later code need not know them. With
// the refusals of -32769 and 3, the cases using this check hold the accepted range at -32768 to 2.
bool FirstRowIsCatalogue(const CFrameAnalysis& job) { return job.ZaiList[0]->Kind == SectionKind::Catalogue; }

// The edits change one code each and the checks look at the stored result. A nonlinear model of 7
// must come back as 7, not be mapped to a named model, whereas a section flag of -1 must become
// Catalogue.
INSTANTIATE_TEST_SUITE_P(
    Cases, FrameReaderKeeps,
    testing::Values(KeptCodeCase{"\n0,1.000,0.012",
                                 "\n-1,1.000,0.012",
                                 FirstRowIsCatalogue,
                                 "a project's negative catalogue flag, which the generator copies: A and I as given"},
                    KeptCodeCase{"\n0,1.000,0.012",
                                 "\n-32768,1.000,0.012",
                                 FirstRowIsCatalogue,
                                 "the lowest catalogue flag the main program keeps"},
                    KeptCodeCase{"235000.000,0,0,",
                                 "235000.000,7,0,",
                                 [](const CFrameAnalysis& job) { return Code(job.ZaiList[0]->NLCode) == 7; },
                                 "a model a project holds beyond the named ones: kept, the member stays elastic"},
                    KeptCodeCase{"0,0,0,0,0,0,0,1,1",
                                 "0,0,0,0,0,0,-1,1,1",
                                 [](const CFrameAnalysis& job) {
                                     // Three places have to agree that the chain is no pile: its
                                     // tip code, IsPileChain and the IsPile mark on its member.
                                     // The tip code is the seventh value of the chain row, the one
                                     // the edit turns from 0 to -1.
                                     return job.PileList[2]->TipCode == ChainTip::Connector &&
                                            !job.PileList[2]->IsPileChain() && job.FileBuzaiList[4]->IsPile == 0;
                                 },
                                 "a PC deck's connector chain: no pile"},
                    // The last code of each set the generator writes.
                    KeptCodeCase{"10.000,0.000,0.000,1,",
                                 "10.000,0.000,0.000,5,",
                                 [](const CFrameAnalysis& job) { return job.DosoList[0]->KhMethod == 5; },
                                 "the sixth Kh method (clay qu)"},
                    KeptCodeCase{"0.000000,-20.000000,2,0,",
                                 "0.000000,-20.000000,2,2,",
                                 [](const CFrameAnalysis& job) { return job.SttenList[0]->SubCode == 2; },
                                 "the third support sub-code"}));

// The file stays well formed and keeps its chain, so the error comes from the model as a whole and
// not from a bad row.
TEST(FrameReader, RefusesAModelWithoutPile)
{
    std::string text = test::ReadText(Fixture("one_pile.cal"));
    // The edit changes the tip code from 2 to 0 in the only chain. A chain with tip code 0 does
    // not count as a pile, which leaves the model with none. The 11 is the length of the searched
    // text.
    text.replace(text.find("1.000,2,2,1"), 11, "1.000,0,2,1");
    try {
        ReadModel model(text);
        ADD_FAILURE() << "no error";
    } catch (const FatalInputError& e) {
        EXPECT_NE(std::string(e.what()).find("杭がありません"), std::string::npos) << e.what();
    }
}

// With an empty node list, the usual range message would print an upper limit of -1, so this case
// needs wording of its own.
TEST(FrameReader, AModelWithoutNodesSaysSo)
{
    std::string text = test::ReadText(Fixture("one_pile.cal"));
    const std::size_t from = text.find("1011,3");
    // Cuts from the node header up to the member header, which takes the node rows with it. The
    // members stay and still refer to node 0.
    text.erase(from, text.find("1111,2") - from);
    // The block is kept with a count of 0, so the reader meets an empty list and not an absent
    // block.
    text.insert(from, "1011,0\n");
    try {
        ReadModel model(text);
        ADD_FAILURE() << "no error";
    } catch (const FatalInputError& e) {
        EXPECT_NE(std::string(e.what()).find("節点番号 0 の指す節点がありません(ファイルに節点が一つもありません)"),
                  std::string::npos)
            << e.what() << " (not \"範囲外です(0〜-1)\")";
    }
}

TEST(FrameReader, TheFilesOwnMembersCountAgainstTheLimitOfPieces)
{
    // A pile of one member more than the limit, kept as they are (pitch 0):
    // refused at the block's head, as a subdivision into that many pieces is.
    constexpr int kMembers = static_cast<int>(kMaxPieces) + 1;
    test::Chain chain;
    // Multiplying before dividing makes the last node land exactly on 0. The loop includes
    // kMembers because a chain has one node more than it has members.
    for (int k = 0; k <= kMembers; ++k) chain.ys.push_back(-20.0 + 20.0 * k / kMembers);
    chain.soil.assign(kMembers, 0);
    const std::string text = test::ChainModel(chain, 0.0, {test::kSand});
    const int headLine =
        static_cast<int>(std::count(text.begin(), text.begin() + text.find("1111," + std::to_string(kMembers)), '\n')) +
        1;
    try {
        ReadModel model(text);
        ADD_FAILURE() << "no error";
    } catch (const FatalInputError& e) {
        // The message must give the line, the count and the limit, and kMembers - 1 is kMaxPieces
        // again.
        EXPECT_NE(std::string(e.what()).find(std::to_string(headLine) + "行目: 部材の数 " + std::to_string(kMembers) +
                                             " が上限 " + std::to_string(kMembers - 1) + " を超えます"),
                  std::string::npos)
            << e.what();
    }
}

TEST(FrameReader, MissingFile)
{
    testsupport::TempDir dir;
    // The job gets only a folder, here an empty one; the reader itself adds the file name that the
    // message shows.
    CFrameAnalysis job(dir.path());
    try {
        ReadFrameFile(job);
        ADD_FAILURE() << "no error";
    } catch (const FatalInputError& e) {
        // The whole text is compared, as nothing in it varies: there is no line to report when
        // nothing could be opened.
        EXPECT_STREQ(e.what(), "WIN_GZT2.CAL: ファイルが見つかりません");
    }
}

// A soil row settles its wall friction when it is read, with the rule known at that moment. A rule
// that arrives later is stored but does not go back over the rows.
TEST(FrameReader, SoilRowsBeforeSettingsKeepTheirWallFriction)
{
    std::string text = test::ReadText(Fixture("one_pile.cal"));
    // Everything before the section header is the settings part, which is cut out here and put
    // back after the soil rows.
    const size_t gaibuEnd = text.find("1000,1");
    std::string gaibu = text.substr(0, gaibuEnd);
    // Searching from the end changes the last row that ends in 0, which holds the wall-friction
    // rule.
    gaibu.replace(gaibu.rfind(",0\n"), 3, ",1\n");  // wall-friction rule 1
    text = text.substr(gaibuEnd);
    // The position is taken in the shortened text, so this search has to come after the settings
    // have been removed.
    const size_t dosoEnd = text.find("1011,3");
    text = text.substr(0, dosoEnd) + gaibu + text.substr(dosoEnd);
    ReadModel model(text);
    // Had the rule been known first, it would have replaced this given value of 10 by one derived
    // from the friction angle.
    EXPECT_DOUBLE_EQ(model->DosoList[0]->WallFriction, 10.0);
    // Shows that the edited rule was really read, so the unchanged friction above is not just the
    // result of a missed edit.
    EXPECT_EQ(model->Job.WallFrictionRule, 1);
}

}  // namespace reader_test
}  // namespace tornquil
