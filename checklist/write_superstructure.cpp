// The superstructure sections: an RC pier's block (【ブロック】) with its
// connecting slab, or a PC pier's connecting slab, cap beam (【受梁】),
// hollow girders (【ホロー桁(断面)】, 【ホロー桁(桁長)】) and curbs (【橋面工】).
#include "checklist/checklist_text.h"
#include "common/datafile.h"
#include "common/run_rules.h"
#include "platform/line_ends.h"
#include "platform/number_text.h"

#include <stdexcept>

namespace {

// Indexed by the attribute code, 0 linear and 1 nonlinear. The blanks around the shorter name
// bring it to the width of the longer one, so the columns of the segment table stay aligned.
const std::array<const char*, 2> kAttrNames = {" 線形 ", "非線形"};
const std::array<const char*, 2> kCurbShapeNames = {"パターンA", "パターンB"};

/// Catalogue file of each edition and the data lines after each name line.
const std::array<const char*, 3> kHoroFiles = {"HoroData.hro", "HoroData.hro2", "HoroData.hro3"};
// Indexed by HoroEdition together with kHoroFiles, so a new edition needs an entry in both arrays.
// A wrong count here would shift every later record and make GirderName refuse the file.
const std::array<int, 3> kHoroDataLines = {5, 6, 6};
constexpr std::size_t kGirderNameBytes = 127;

constexpr int kHoroValuesPerLine = 8;

/// The values of a catalogue line read as tokens: as many as are numbers,
/// and whether the line holds nothing else.
int LeadingNumbers(std::string line, bool& onlyNumbers)
{
    int numbers = 0;
    std::string token;
    // Each call takes the next token off `line`, which is why the line is passed by value: the
    // caller still needs its own copy for the name or for a message. An empty token marks the end.
    for (NextToken(line, token, TokenSplit::AtBlanks); !token.empty(); NextToken(line, token, TokenSplit::AtBlanks)) {
        // The count stops at the first token that is not a number: "10 20 A 30" gives 2 with
        // onlyNumbers false. A line without tokens gives 0 with onlyNumbers true, so callers have
        // to test both results.
        if (!WholeNumber(token)) {
            onlyNumbers = false;
            return numbers;
        }
        ++numbers;
    }
    onlyNumbers = true;
    return numbers;
}

/// Name line of catalogue section `sectNo`; empty when the edition has no
/// catalogue. A catalogue that cannot be read (missing, a folder, empty),
/// holds no such section, or whose records up to it do not keep their shape
/// (a name line, then data lines of eight numbers each) is refused: the
/// section's name cannot be printed.
std::string GirderName(const CCheckListData& d)
{
    if (d.HoroEdition < 0 || d.HoroEdition >= static_cast<int>(kHoroFiles.size())) return {};
    const std::filesystem::path path = d.Folder / kHoroFiles[d.HoroEdition];
    DataFile file(path);
    if (!file.ok()) throw std::runtime_error(path.string() + " ファイルを開けません");
    // Throws and never returns, so the code after each call can rely on the line having passed its
    // check. The line number is taken when it is called, and so names the line read last.
    auto refuse = [&](const std::string& why) {
        throw std::runtime_error(path.string() + " " + std::to_string(file.lineNumber()) + "行目: " + why +
                                 "（行が欠けているか、余分です）");
    };
    std::string line;
    // The catalogue has no index, so the sections before the wanted one are read and checked one
    // by one. With six data lines a section, number 2 passes over 2 x 7 = 14 lines and takes its
    // name from the next.
    for (int section = 0; section <= d.Pc.HoroSectNo; ++section) {
        ReadDataLine(line, file);
        if (file.ended())
            throw std::runtime_error(path.string() + ": ホロー桁の断面番号 " + std::to_string(d.Pc.HoroSectNo) +
                                     " の断面がありません");
        bool onlyNumbers = false;
        // A name may contain numbers, but a line of nothing else means that the records have
        // slipped. LeadingNumbers must stay on the left of &&, because it sets onlyNumbers before
        // the flag is read.
        if (LeadingNumbers(line, onlyNumbers) > 0 && onlyNumbers)
            refuse("ホロー桁の断面名があるべき行に数値の行があります");
        // The wanted section ends the walk at its name; its own data lines are neither read nor
        // checked.
        if (section == d.Pc.HoroSectNo) {
            if (const std::string why = ControlCharacterReason(line, "ホロー桁の断面名"); !why.empty())
                throw std::runtime_error(path.string() + " " + std::to_string(file.lineNumber()) + "行目: " + why);
            break;
        }
        // Kept apart because `line` is overwritten by the data lines, and the message about
        // missing ones names the section.
        const std::string name = line;
        for (int k = 0; k < kHoroDataLines[d.HoroEdition]; ++k) {
            ReadDataLine(line, file);
            if (file.ended()) refuse("断面「" + NumberTextShown(Cp932Prefix(name, 40)) + "」の数値の行が足りません");
            if (LeadingNumbers(line, onlyNumbers) != kHoroValuesPerLine || !onlyNumbers)
                refuse("数値 " + std::to_string(kHoroValuesPerLine) + " 個の行であるべきところに「" +
                       NumberTextShown(Cp932Prefix(line, 40)) + "」があります");
        }
    }
    return Cp932Prefix(line, kGirderNameBytes);
}

// A PC deck's curves in file order: parts A and B of the first group of
// segments, of the second, then the cap beam's horizontal part.
constexpr std::size_t kHorizontalCurve = 4;
// Group 0 takes curves 0 and 1, group 1 takes curves 2 and 3, which leaves 4 for kHorizontalCurve.
// Access through at() makes a deck with too few curves throw instead of printing stray values.
const cal::Mphi& PartA(const cal::DeckModel& m, int group) { return m.Curves.at(2 * static_cast<std::size_t>(group)); }
const cal::Mphi& PartB(const cal::DeckModel& m, int group)
{
    return m.Curves.at(2 * static_cast<std::size_t>(group) + 1);
}

/// The three moments and curvatures of a section, with the lead of its lines.
void WriteMphi(CheckListText& out, const cal::Mphi& s)
{
    WriteMphiLines(out, "　　  ◇ モーメント (kN・m)　", "　　  ◇ 曲率  (×10$U-4$Z 1/m)　", s);
}

// Serves both pier kinds; the callers leave it out when SlabWidth is zero.
void WriteSlab(CheckListText& out, const CCheckListData& d)
{
    out.Put("@-4\n\n\n");
    // An RC pier already has this heading from WriteBlock, which calls here at its end, so only a
    // PC pier prints it now.
    if (d.PierType == PierKind::Pc) out.Put("【ブロック】\n\n");
    out.Put(" ◎ 連接版諸元 　　　　　　　　　　\n");
    out.Put("　　◇ 連接版厚さ　　　　　　　　　%7.3f　(m)\n", d.ApSlab[0]);
    out.Put("　　◇ 連接版自重　　　　　　　　　%7.1f　(kN/m$U3$Z)\n", d.ApSlab[1]);
    out.Put("　　◇ 連接版舗装厚　　　　　　　　%7.3f　(m)\n", d.ApSlab[2]);
    out.Put("　　◇ 舗装自重　　　　　　　　　　%7.1f　(kN/m$U3$Z)\n", d.ApSlab[3]);
    out.Put("　　◇ 連接版勾配　　　　　　　　　%7.0f　(%%)\n", d.ApSlab[4]);
}

// Prints the whole superstructure of an RC pier, which has one moment-curvature curve and one
// group of segments, unlike the paired curves of a PC deck.
void WriteBlock(CheckListText& out, const CCheckListData& d)
{
    out.Put("@-2\n\n\n");
    out.Put("【ブロック】\n\n");
    out.Put("　　◇ 舗装厚　　　　　　　　　　　%7.3f　(m)\n", d.Rc.PaveThick);
    out.Put("　　◇ 上部工勾配　　　　　　　　　%7.0f　(%%)\n", d.Rc.Apron);
    out.Put("　　◇ RC床版自重                  \n");
    ListTable weights({{"(m)", "(kN/m$U2$Z)"}}, 8, 12);
    // Self-weight points are kept per study direction, and only those of the direction being
    // calculated are listed.
    for (const cal::SelfWeightPoint& node : d.Rc.SelfWeight[Index(d.CalDirection)])
        weights.AddRow({FormatCp932("%.2f", node.Position), FormatCp932("%.2f", node.Weight)});
    weights.Write(out);
    out.Put("\n");
    out.Put(" ◎ 上部工断面性能\n\n");
    WriteMphiLines(out, "　　◇ モーメント (kN・m)　　", "　　◇ 曲率  (×10$U-4$Z 1/m)　　", d.Deck.Curves.at(0));
    out.Put("\n");
    // The two head lines are read together, column by column: "部材1" stands over "属性" in one column
    // and over "長さ" in another. Each row below must supply its eight cells in this order.
    ListTable segments({{"", "i端", "j端", "部材1", "部材2", "部材3", "部材1", "部材2"},
                        {"", "剛域長", "剛域長", "属性", "属性", "属性", "長さ", "長さ"}},
                       0,
                       2);  // two head lines: the table within the page's 80 columns
    segments.AlignLeft(0);
    int number = 0;
    for (const cal::DeckSegment& g : d.Deck.Groups.at(0))
        segments.AddRow({FormatCp932("区間%2d", ++number),
                         FormatCp932("%.2f", g.RigidI),
                         FormatCp932("%.2f", g.RigidJ),
                         FormatCp932("%s", NameOf(kAttrNames, g.Attr[0])),
                         FormatCp932("%s", NameOf(kAttrNames, g.Attr[1])),
                         FormatCp932("%s", NameOf(kAttrNames, g.Attr[2])),
                         FormatCp932("%.2f", g.Len1),
                         FormatCp932("%.2f", g.Len2)});
    segments.Write(out);
    // A width of exactly zero stands for a pier without a connecting slab; WriteSuperstructure
    // makes the same test for a PC pier.
    if (d.SlabWidth != 0.0) WriteSlab(out, d);
}

// Prints the cap beam's dimensions for either frame direction, then only the section properties
// that the examined frame uses.
void WriteBeam(CheckListText& out, const CCheckListData& d)
{
    const cal::PcDeck& b = d.Pc;
    const cal::DeckModel& m = d.Deck;
    // Decides which curves are printed. A frame along the beams shows the pile head, general and
    // haunch parts; a frame across them shows the horizontal and vertical parts, and
    // WriteHoroLength then adds the girder's curve.
    const bool alongBeams = !run_rules::FrameCrossesBeams(d.BeamDir, d.CalDirection);
    out.Put("@-2\n\n\n");
    out.Put("【受梁】\n\n");
    out.Put(" ◎ 受梁－桁長諸元　(m)\n");
    out.Put("　　　　　a　　　　：%7.3f\n", b.BeamDim[0]);
    out.Put("　　　　　b　　　　：%7.3f\n", b.BeamDim[1]);
    out.Put("　　　　　c　　　　：%7.3f\n", b.BeamDim[2]);
    out.Put("　　　　　d　　　　：%7.3f\n", b.BeamDim[3]);
    out.Put("　　　　　e　　　　：%7.3f\n", b.BeamDim[4]);
    out.Put("\n");
    out.Put(" ◎ 受梁－断面諸元　(m)\n");
    out.Put("　　　　　f　　　　：%7.3f\n", b.BeamDim[5]);
    out.Put("　　　　　g　　　　：%7.3f\n", b.BeamDim[6]);
    out.Put("\n");
    out.Put("          h の寸法\n");
    ListTable heights({{"杭列", "h(m)"}}, 9, 5);
    for (std::size_t j = 0; j < b.BeamRows.size(); ++j)
        heights.AddRow({FormatCp932("%2d列目", static_cast<int>(j + 1)), FormatCp932("%.3f", b.BeamRows[j][0])});
    heights.Write(out);
    out.Put("\n");
    // The choice of section concerns the beam's horizontal part, whose curve is printed only for a
    // frame across the beams, so the line is left out otherwise.
    if (!alongBeams) {
        out.Put(" ◎ 受梁(水平部)の断面のとり方 　　");
        using cal_codes::BeamSection;
        // The last text is also the fallback: code 2 and any value other than the first two codes
        // print as the joint length alone.
        out.Put(b.BeamSectMode == FileCode(BeamSection::JointAndHead)      ? "連接部 + 杭頭部の長さを使用\n"
                : b.BeamSectMode == FileCode(BeamSection::JointAndGeneral) ? "連接部 + 一般部の長さを使用\n"
                                                                           : "連接部の長さを使用\n");
        out.Put("\n");
    }
    out.Put(" ◎ ホロー桁との結合条件 　　　　　");
    out.Put(b.HoroJoint == 0 ? "剛結\n" : "ピン\n");
    out.Put("\n");
    out.Put(" ◎ 単位体積重量 　　　　　　　　　%7.1f　(kN/m$U3$Z)\n", b.BeamUnitWeight);
    if (alongBeams) {
        out.Put(" ◎ 受梁 - 桁長の断面性能\n");
        out.Put(" ◎ 杭頭部\n");
        WriteMphi(out, PartA(m, 0));
        out.Put("\n");
        out.Put(" ◎ 一般部\n");
        WriteMphi(out, PartB(m, 0));
        out.Put("\n");
        out.Put(" ◎ ハンチ部\n");
        // The haunch is part B of the second group, curve 3. Part A of that group, curve 2,
        // belongs to the hollow girder and is printed by WriteHoroLength.
        WriteMphi(out, PartB(m, 1));
        out.Put("\n");
    } else {
        out.Put(" ◎ 受梁 - 断面の断面性能\n");
        out.Put(" ◎ 受梁 - 水平部\n");
        out.Put("　　  ◇ 部材属性    ");
        out.Put(m.HorizontalAttr == 0 ? "線形\n" : "非線形\n");
        WriteMphi(out, m.Curves.at(kHorizontalCurve));
        out.Put(" ◎ 受梁 - 鉛直部\n");
        out.Put("　　  ◇ 部材属性    ");
        out.Put(m.VerticalAttr == 0 ? "線形\n" : "非線形\n");
        // The vertical part has a separate curve for each beam width, so every width is followed
        // by its own moments and curvatures.
        for (const cal::BeamWidth& w : m.Widths) {
            out.Put("　　  ◇ 幅の長さ       (m)   %5.3f\n", w.Width);
            WriteMphi(out, w.Curve);
        }
    }
}

// Prints the girder's section values, with its name looked up in the catalogue file and all other
// values taken from the check list data.
void WriteHoroSection(CheckListText& out, const CCheckListData& d)
{
    const cal::PcDeck& b = d.Pc;
    // Looked up before anything of this section is put out, so a refused catalogue throws before
    // the heading is written. Page text carries codes such as $U2$Z, and a name holding such
    // characters must not be taken for one.
    const std::string name = LiteralPageText(GirderName(d));  // a catalogue line, printed as written
    out.Put("@-4\n\n\n");
    out.Put("【ホロー桁(断面)】\n\n");
    out.Put(" ◎ 断面性能　　 　　　　　　　　　\n");
    out.Put("　　◇ 名称　　　　　　　　　　　　%-12s\n", Cp932Bytes{name});
    out.Put("\n");
    out.Put(" 　　　　　　　コンクリート総断面　　　　　PC鋼材換算断面\n");
    // Both sets keep the same order, A, yu, yl, ep, I, wu, wl, wp: the first for the gross
    // concrete section, the second for the section converted for the prestressing steel.
    const auto& g = b.HoroProp[0];
    const auto& c = b.HoroProp[1];
    out.Put("　 A(cm$U2$Z)　　　　　%8.1f　　　　　　　　　%8.1f\n", g[0], c[0]);
    out.Put("　yu(cm) 　　　　　%8.2f　　　　　　　　　%8.2f\n", g[1], c[1]);
    out.Put("　yl(cm) 　　　　　%8.2f　　　　　　　　　%8.2f\n", g[2], c[2]);
    out.Put("　ep(cm) 　　　　　%8.2f　　　　　　　　　%8.2f\n", g[3], c[3]);
    out.Put("　 I(cm$U4$Z)　　　　%10.1f　　　　　　　　%10.1f\n", g[4], c[4]);
    out.Put("　wu(cm$U3$Z)　　　　%10.1f　　　　　　　　%10.1f\n", g[5], c[5]);
    out.Put("　wl(cm$U3$Z)　　　　%10.1f　　　　　　　　%10.1f\n", g[6], c[6]);
    out.Put("　wp(cm$U3$Z)　　　　%10.1f　　　　　　　　%10.1f\n", g[7], c[7]);
    out.Put("\n");
    out.Put("　　◇ 桁本数　　　　　　　　　　　%d  本\n", b.HoroPerGirder);
    out.Put("\n");
    out.Put(" ◎ 単位体積重量\n");
    out.Put("　　◇ ホロー桁　　　　　　　　　　%7.1f　(kN/m$U3$Z)\n", b.HoroUnitWeight);
    out.Put("　　◇ 桁間コンクリート　　　　　　%7.1f　(kN/m$U3$Z)\n", b.FillUnitWeight);
    out.Put("\n");
    out.Put(" ◎ ヤング係数\n");
    out.Put("　　◇ ホロー桁　　　　　　　　　　%7.3f　(kN/mm$U2$Z)\n", b.HoroE);
    out.Put("　　◇ 桁間コンクリート　　　　　　%7.3f　(kN/mm$U2$Z)\n", b.FillConcE);
}

void WriteHoroLength(CheckListText& out, const CCheckListData& d)
{
    out.Put("@-4\n\n\n");
    out.Put("【ホロー桁(桁長)】\n\n");
    out.Put(" ◎ 桁長諸元(m)\n");
    ListTable spans({{"", "SL", "GL", "KS", "L1", "L2", "P1", "P2", "P3"}}, 4, 4);
    spans.AlignLeft(0);
    int number = 0;
    for (const auto& s : d.Pc.Spans) {  // the girder length (SL) is the span's second line
        std::vector<std::string> row = {FormatCp932("区間%d", ++number)};
        // The first two values change places to match the head line: a span stored as 20.00,
        // 19.40, ... prints 19.40 under SL and 20.00 under GL. The eight indices and the label
        // fill the nine columns.
        for (std::size_t k : {1, 0, 2, 3, 4, 5, 6, 7}) row.push_back(FormatCp932("%.2f", s[k]));
        spans.AddRow(std::move(row));
    }
    spans.Write(out);
    out.Put("\n");
    // The counterpart of the test in WriteBeam: the girder's curve matters to a frame across the
    // beams, while a frame along them gets the beam's own curves there.
    if (run_rules::FrameCrossesBeams(d.BeamDir, d.CalDirection)) {
        out.Put(" ◎ ホロー桁の断面性能\n");
        WriteMphi(out, PartA(d.Deck, 1));
    }
}

void WriteDeckSurface(CheckListText& out, const CCheckListData& d)
{
    const cal::PcDeck& b = d.Pc;
    out.Put("@-4\n\n\n");
    out.Put("【橋面工】\n\n");
    out.Put(" ◎ 橋面工　　　 　　　　　　　　　\n");
    out.Put("　　　　　　　　　　　　幅(m)　　　　　　　　　形状\n");
    // Only the label depends on how the cap beams lie: the same first curb is called sea side or
    // left, the second land side or right. Both formats of a pair must take a width and then a
    // name, since one call serves either.
    const char* const sea = run_rules::CapBeamsAcrossFace(d.BeamDir)
                                ? "　　◇ 海側地覆　　　%6.3f　　　　　　　　　%-12s\n"
                                : "　　◇ 左側地覆　　　%6.3f　　　　　　　　　%-12s\n";
    const char* const land = run_rules::CapBeamsAcrossFace(d.BeamDir)
                                 ? "　　◇ 陸側地覆　　　%6.3f　　　　　　　　　%-12s\n"
                                 : "　　◇ 右側地覆　　　%6.3f　　　　　　　　　%-12s\n";
    out.Put(sea, b.CurbWidth[0], NameOf(kCurbShapeNames, b.CurbPattern[0]));
    out.Put(land, b.CurbWidth[1], NameOf(kCurbShapeNames, b.CurbPattern[1]));
    out.Put("\n");
    out.Put("　　◇ 舗装厚　　　　　　　　　　　%7.3f　(m)\n", b.Pavement);
    out.Put("\n");
    out.Put("　　◇ 単位体積重量\n");
    out.Put("　　　 地覆　　　　　　　　　　　　%7.1f　(kN/m$U3$Z)\n", b.CurbUnitWeight);
    out.Put("　　　 舗装　　　　　　　　　　　　%7.1f　(kN/m$U3$Z)\n", b.PaveUnitWeight);
}

}  // namespace

// Sends an RC pier to WriteBlock alone and a PC pier through its sections in page order. An
// unreadable girder catalogue throws out of here after the slab and beam sections have been put
// out.
void WriteSuperstructure(CheckListText& out, const CCheckListData& d)
{
    if (d.PierType == PierKind::Rc) {
        WriteBlock(out, d);
        return;
    }
    if (d.SlabWidth != 0.0) WriteSlab(out, d);
    WriteBeam(out, d);
    WriteHoroSection(out, d);
    WriteHoroLength(out, d);
    WriteDeckSurface(out, d);
}
