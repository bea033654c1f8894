// The page rules every report must keep, as the viewer lays the pages out
// and draws the figures: every label clear of every other label and of every
// line, every figure record inside its own frame, and two rows at least
// under a table's head on each side of a page break. Shared by the tests of
// the samples and of the pier family.
#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QLineF>
#include <QPointF>
#include <QRectF>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <numbers>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "platform/textfile.h"
#include "viewer/layout.h"
#include "viewer/render.h"
#include "viewer/stamps.h"
#include "viewer/tests/page_geometry.h"

namespace palinor::page_rules {

namespace fs = std::filesystem;

// Gaps in page units (a page of 4100 units is about 190 mm wide, so 10 units
// are half a millimetre): what a reader still sees as apart.
inline constexpr double kTextGap = 10;   // between the ink of two labels
inline constexpr double kLineGap = 3;    // between a label's ink and the edge of a line
inline constexpr double kFrameGap = 20;  // between a label's ink and the sheet's frame

/// The ink of a figure text as the viewer draws it: each glyph's outline in
/// the page font, stretched to its columns; a text at 90 degrees reads
/// bottom-up from its baseline start.
inline QRectF InkBox(const TextRun& run)
{
    QFont font(PageFontFamily());
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(run.height))));
    const QFontMetricsF metrics(font);
    const double stretch = run.columnWidth / (run.height / 2);
    QRectF ink;
    double x = 0;
    for (const Glyph& glyph : run.glyphs) {
        if (glyph.utf8 != " " && glyph.utf8 != "\xe3\x80\x80") {
            const QRectF r =
                metrics.tightBoundingRect(QString::fromUtf8(glyph.utf8.data(), qsizetype(glyph.utf8.size())));
            ink |= QRectF(x + r.left() * stretch, r.top(), r.width() * stretch, r.height());
        }
        x += glyph.columns * run.columnWidth;
    }
    if (run.angle == 90)  // run (u, v) -> page (x + v, y - u)
        return QRectF(QPointF(run.x + ink.top(), run.y - ink.right()),
                      QPointF(run.x + ink.bottom(), run.y - ink.left()));
    return ink.translated(run.x, run.y);
}

inline std::string Text(const TextRun& run)
{
    std::string s;
    for (const Glyph& g : run.glyphs) s += g.utf8;
    return s;
}

/// Gap between two boxes (negative when they overlap).
inline double Gap(const QRectF& a, const QRectF& b)
{
    const double dx = std::max(a.left() - b.right(), b.left() - a.right());
    const double dy = std::max(a.top() - b.bottom(), b.top() - a.bottom());
    return std::max(dx, dy);
}

/// Whether the segment runs through the box grown by `margin`.
inline bool SegmentEnters(const QRectF& box, double margin, double x1, double y1, double x2, double y2)
{
    return page_geometry::Enters(box.adjusted(-margin, -margin, margin, margin), QLineF(x1, y1, x2, y2));
}

struct Drawn {
    std::string text;
    QRectF ink;
    double height = 0;  // of the font, page units
};

/// A line of the figure as drawn: its ends and half its pen's width; arcs
/// and circles as short chords.
struct Stroke {
    double x1, y1, x2, y2, half;
};

inline bool IsSheetFrame(const LineShape& l)
{
    const auto on = [](double v, double a, double b) { return v == a || v == b; };
    return (l.x1 == l.x2 && on(l.x1, 100, 4000)) || (l.y1 == l.y2 && on(l.y1, 300, 6200));
}

inline void AddChords(std::vector<Stroke>& strokes, double cx, double cy, double r, double from, double span,
                      double half)
{
    constexpr int kChords = 24;
    for (int k = 0; k < kChords; ++k) {
        const double a1 = (from + span * k / kChords) * std::numbers::pi / 180;
        const double a2 = (from + span * (k + 1) / kChords) * std::numbers::pi / 180;
        strokes.push_back(
            {cx + r * std::cos(a1), cy - r * std::sin(a1), cx + r * std::cos(a2), cy - r * std::sin(a2), half});
    }
}

/// The texts of a figure as drawn (each once: a node's number is written
/// once per member end), whether each stands clear of every other text, of
/// every line and of the sheet's frame, and every way one does not, one
/// message each.
struct CheckedLabels {
    std::vector<Drawn> texts;
    std::vector<bool> clear;
    std::vector<std::string> faults;
};

inline CheckedLabels CheckLabels(const Figure& figure, const std::string& fileName)
{
    CheckedLabels checked;
    std::vector<Drawn>& texts = checked.texts;
    std::vector<Stroke> strokes;
    std::vector<Stroke> frame;
    for (const Shape& shape : FigureShapes(figure)) {
        if (const auto* run = std::get_if<TextRun>(&shape)) {
            const Drawn d{Text(*run), InkBox(*run), run->height};
            const bool again = std::any_of(texts.begin(), texts.end(), [&](const Drawn& t) {
                return t.text == d.text && t.ink == d.ink;  // a node's number, once per member end
            });
            if (!again && !d.ink.isEmpty()) texts.push_back(d);
        } else if (const auto* line = std::get_if<LineShape>(&shape)) {
            const Stroke s{line->x1, line->y1, line->x2, line->y2, PenWidth(line->width) / 2};
            (IsSheetFrame(*line) ? frame : strokes).push_back(s);
        } else if (const auto* arc = std::get_if<ArcShape>(&shape)) {
            AddChords(
                strokes, arc->cx, arc->cy, arc->radius, arc->startDegrees, arc->spanDegrees, PenWidth(arc->width) / 2);
        } else if (const auto* circle = std::get_if<CircleShape>(&shape)) {
            AddChords(strokes, circle->cx, circle->cy, circle->radius, 0, 360, PenWidth(circle->width) / 2);
        }
    }
    checked.clear.assign(texts.size(), true);
    std::vector<std::string>& faults = checked.faults;
    const std::string name = fileName + ": ";
    const auto where = [](const Drawn& d) {
        return "\"" + d.text + "\" at (" + std::to_string(int(d.ink.left())) + ", " +
               std::to_string(int(d.ink.bottom())) + ")";
    };
    for (std::size_t i = 0; i < texts.size(); ++i) {
        for (std::size_t j = i + 1; j < texts.size(); ++j)
            if (Gap(texts[i].ink, texts[j].ink) < kTextGap) {
                faults.push_back(name + where(texts[i]) + " touches " + where(texts[j]));
                checked.clear[i] = checked.clear[j] = false;
            }
        for (const Stroke& s : strokes) {
            const double m = s.half + kLineGap;
            if (SegmentEnters(texts[i].ink, m, s.x1, s.y1, s.x2, s.y2)) {
                faults.push_back(name + where(texts[i]) + " crossed by the line from (" + std::to_string(int(s.x1)) +
                                 ", " + std::to_string(int(s.y1)) + ") to (" + std::to_string(int(s.x2)) + ", " +
                                 std::to_string(int(s.y2)) + ")");
                checked.clear[i] = false;
                break;
            }
        }
        for (const Stroke& s : frame) {
            const double m = s.half + kFrameGap;
            if (SegmentEnters(texts[i].ink, m, s.x1, s.y1, s.x2, s.y2)) {
                faults.push_back(name + where(texts[i]) + " on the sheet's frame");
                checked.clear[i] = false;
                break;
            }
        }
    }
    return checked;
}

/// Every way a label of `file` runs into another or into a line, one message each.
inline std::vector<std::string> LabelFaults(const fs::path& file)
{
    Warnings warnings;
    const auto figure = ReadFigure(file, warnings);
    if (!figure) return {file.filename().string() + ": unreadable"};
    return CheckLabels(*figure, file.filename().string()).faults;
}

/// The texts of a figure's text records, as they read (blanks left out).
inline std::vector<std::string> FigureTexts(const Figure& figure)
{
    std::vector<std::string> texts;
    for (const FigRecord& record : figure.records)
        if (const auto* text = std::get_if<FigText>(&record)) {
            std::string s;
            for (const Glyph& g : text->glyphs)
                if (g.utf8 != " ") s += g.utf8;
            texts.push_back(s);
        }
    return texts;
}

/// Whether a figure text is a batter angle: whole degrees and the degree mark ("14ﾟ").
inline bool IsBatterAngle(const std::string& text)
{
    static const std::regex angle("[0-9]+ﾟ");
    return std::regex_match(text, angle);
}

/// Labels placed against labels due on a study-condition figure `file`
/// ("ZM_KNTn.PZK"): a batter angle for each place where a battered pile's
/// arc is drawn (its centre; a pair drawn at one place shares one), and the
/// angles written, beside the drawing or in its piles' table (on the sheet
/// or on its table page "ZM_KNTnT.PZK"). The counts, and a message where
/// fewer are written than are due.
struct LabelCount {
    int due = 0, placed = 0;  // placed: beside its mark, on a leader, or listed
    std::vector<std::string> faults;
    int listed = 0;  // of those placed, in a table or list beside the figure
};
inline LabelCount BatterAngleCount(const fs::path& file)
{
    LabelCount count;
    Warnings warnings;
    const auto figure = ReadFigure(file, warnings);
    if (!figure) return {0, 0, {file.filename().string() + ": unreadable"}};
    std::set<std::pair<int, int>> places;
    for (const FigRecord& record : figure->records)
        if (const auto* arc = std::get_if<FigArc>(&record)) places.insert({arc->cx, arc->cy});
    count.due = static_cast<int>(places.size());
    std::vector<std::string> texts = FigureTexts(*figure);
    const fs::path tablePage = file.parent_path() / (file.stem().string() + "T" + file.extension().string());
    if (fs::exists(tablePage))
        if (const auto table = ReadFigure(tablePage, warnings)) {
            const std::vector<std::string> more = FigureTexts(*table);
            texts.insert(texts.end(), more.begin(), more.end());
        }
    count.placed = static_cast<int>(std::count_if(texts.begin(), texts.end(), IsBatterAngle));
    if (count.placed < count.due)
        count.faults.push_back(file.filename().string() + ": " + std::to_string(count.placed) + " batter angle(s) of " +
                               std::to_string(count.due) + " written or listed");
    return count;
}

/// Two labels on one line that stand less than a quarter of the taller's
/// height apart (half a digit's width) read as one: "166" beside "21" reads
/// "16621". Every such pair of `file`, one message each; labels that
/// overlap are the touching rule's (LabelFaults). Labels at 90 degrees are
/// measured down the page, as they read.
inline std::vector<std::string> LabelsRunTogether(const fs::path& file)
{
    Warnings warnings;
    const auto figure = ReadFigure(file, warnings);
    if (!figure) return {file.filename().string() + ": unreadable"};
    struct Read {
        std::string text;
        QRectF ink;  // turned a quarter where the text reads up the page
        double height;
        int angle;
    };
    std::vector<Read> texts;
    for (const Shape& shape : FigureShapes(*figure)) {
        const auto* run = std::get_if<TextRun>(&shape);
        if (run == nullptr) continue;
        QRectF ink = InkBox(*run);
        if (ink.isEmpty()) continue;
        if (run->angle == 90) ink = QRectF(ink.top(), ink.left(), ink.height(), ink.width());
        const Read r{Text(*run), ink, run->height, run->angle};
        if (std::none_of(texts.begin(), texts.end(), [&](const Read& t) { return t.text == r.text && t.ink == r.ink; }))
            texts.push_back(r);  // a node's number, once per member end
    }
    std::vector<std::string> faults;
    for (std::size_t i = 0; i < texts.size(); ++i)
        for (std::size_t j = i + 1; j < texts.size(); ++j) {
            const Read &a = texts[i], &b = texts[j];
            if (a.angle != b.angle) continue;
            const std::optional<double> gap = page_geometry::GapOnOneLine(a.ink, b.ink);
            if (!gap || *gap < 0 || *gap >= std::max(a.height, b.height) / 4) continue;
            faults.push_back(file.filename().string() + ": \"" + a.text + "\" and \"" + b.text + "\" at (" +
                             std::to_string(int(a.ink.left())) + ", " + std::to_string(int(a.ink.bottom())) +
                             ") stand " + std::to_string(int(std::lround(*gap))) + " apart on one line");
        }
    return faults;
}

/// Labels the figure ties to a pile ("# mark x1 y1 x2 y2 pile x1 y1 x2 y2 r"
/// notes before their records: the mark, the pile's axis and radius; then a
/// leader and the label's texts) that neither stand nearer their own pile's
/// axis than any other pile's nor hang on a leader from their mark clear of
/// the other piles' walls (by a text height), one message each.
inline std::vector<std::string> ForeignLabels(const fs::path& file)
{
    struct Owned {
        QLineF mark, pile;
        int radius = 0;
        std::optional<QLineF> leader;
        QRectF box;
        std::string where;
        int size = 0;
    };
    std::vector<Owned> owned;
    std::ifstream in(file, std::ios::binary);
    std::string line;
    bool open = false;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::istringstream fields(line.size() > 1 ? line.substr(1) : "");
        if (line.rfind("# mark ", 0) == 0) {
            std::string word, pileWord;
            int m[4] = {}, p[4] = {};
            Owned o;
            fields >> word >> m[0] >> m[1] >> m[2] >> m[3] >> pileWord >> p[0] >> p[1] >> p[2] >> p[3] >> o.radius;
            o.mark = QLineF(m[0], m[1], m[2], m[3]);
            o.pile = QLineF(p[0], p[1], p[2], p[3]);
            owned.push_back(o);
            open = true;
        } else if (line.rfind("L ", 0) == 0 && open && owned.back().where.empty()) {
            int l[4] = {};
            fields >> l[0] >> l[1] >> l[2] >> l[3];
            owned.back().leader = QLineF(l[0], l[1], l[2], l[3]);
        } else if (line.rfind("K ", 0) == 0) {
            int x, y, w, h, angle;
            fields >> x >> y >> w >> h >> angle;
            std::string text;
            std::getline(in, text);
            if (!text.empty() && text.back() == '\r') text.pop_back();
            if (!open) continue;
            const QRectF b = page_geometry::RecordBox(x, y, w, static_cast<int>(text.size()));
            Owned& o = owned.back();
            o.box = o.where.empty() ? b : o.box.united(b);
            o.where += "(" + std::to_string(x) + ", " + std::to_string(y) + ") ";
            o.size = std::max(o.size, h);
        } else {
            open = false;
        }
    }
    const auto samePile = [](const Owned& a, const Owned& b) { return a.pile == b.pile; };
    std::vector<std::string> faults;
    for (const Owned& o : owned) {
        if (o.leader) {
            const bool fromMark = std::min(QLineF(o.leader->p1(), o.mark.p1()).length(),
                                           QLineF(o.leader->p1(), o.mark.p2()).length()) <= 2;
            const bool toLabel = page_geometry::Distance(o.box, o.leader->p2()) <= 20;
            const bool apart = std::none_of(owned.begin(), owned.end(), [&](const Owned& other) {
                return !samePile(o, other) && page_geometry::Distance(o.box, other.pile) <= o.size + other.radius;
            });
            if (fromMark && toLabel && apart) continue;
        }
        const double own = page_geometry::Distance(o.box, o.pile);
        for (const Owned& other : owned)
            if (!samePile(o, other) && page_geometry::Distance(o.box, other.pile) <= own) {
                faults.push_back(file.filename().string() + ": the label at " + o.where + "of the pile at x = " +
                                 std::to_string(static_cast<int>(o.pile.x2())) + " stands as near the pile at x = " +
                                 std::to_string(static_cast<int>(other.pile.x2())));
                break;
            }
    }
    return faults;
}

/// The frame a figure draws around itself: the sheet's frame when all four
/// of its sides are drawn; else the box its second line declares, as many
/// lines of 100 units as it gives, across the page's text block (which the
/// page header spans, as far from the right edge as from the left).
inline QRectF OwnFrame(const Figure& figure)
{
    int sides = 0;
    for (const Shape& shape : FigureShapes(figure))
        if (const auto* line = std::get_if<LineShape>(&shape); line != nullptr && IsSheetFrame(*line)) {
            const bool full =
                line->x1 == line->x2 ? std::fabs(line->y2 - line->y1) == 5900 : std::fabs(line->x2 - line->x1) == 3900;
            if (full) ++sides;
        }
    if (sides >= 4) return QRectF(QPointF(100, 300), QPointF(4000, 6200));
    return QRectF(0, 0, kPageWidth - kTextLeft, std::min(figure.heightLines * kLineHeight, kPageHeight));
}

/// The box an arc inks: its two ends and each of the circle's outermost
/// points (right, top, left, bottom) that its span passes.
inline QRectF ArcExtent(const ArcShape& arc)
{
    const auto at = [&arc](double degrees) {
        const double a = degrees * std::numbers::pi / 180;
        return QPointF(arc.cx + arc.radius * std::cos(a), arc.cy - arc.radius * std::sin(a));
    };
    const double from = std::min(arc.startDegrees, arc.startDegrees + arc.spanDegrees);
    const double to = std::max(arc.startDegrees, arc.startDegrees + arc.spanDegrees);
    double left = std::min(at(from).x(), at(to).x()), right = std::max(at(from).x(), at(to).x());
    double top = std::min(at(from).y(), at(to).y()), bottom = std::max(at(from).y(), at(to).y());
    for (double quarter = std::ceil(from / 90) * 90; quarter <= to; quarter += 90) {
        const QPointF p = at(quarter);
        left = std::min(left, p.x());
        right = std::max(right, p.x());
        top = std::min(top, p.y());
        bottom = std::max(bottom, p.y());
    }
    const QRectF box(QPointF(left, top), QPointF(right, bottom));
    return box;
}

/// Every record of figure `file` drawn outside its own frame, one message each.
inline std::vector<std::string> FrameFaults(const fs::path& file)
{
    Warnings warnings;
    const auto figure = ReadFigure(file, warnings);
    if (!figure) return {file.filename().string() + ": unreadable"};
    std::vector<std::string> faults;
    const QRectF box = OwnFrame(*figure);
    for (const Shape& shape : FigureShapes(*figure)) {
        QRectF drawn;
        if (const auto* run = std::get_if<TextRun>(&shape))
            drawn = InkBox(*run);
        else if (const auto* line = std::get_if<LineShape>(&shape))
            drawn = QRectF(QPointF(line->x1, line->y1), QPointF(line->x2, line->y2)).normalized();
        else if (const auto* arc = std::get_if<ArcShape>(&shape))
            drawn = ArcExtent(*arc);
        else if (const auto* circle = std::get_if<CircleShape>(&shape))
            drawn = QRectF(
                circle->cx - circle->radius, circle->cy - circle->radius, 2 * circle->radius, 2 * circle->radius);
        if (drawn.isNull() && drawn.topLeft().isNull()) continue;
        const bool inside = drawn.left() >= box.left() && drawn.top() >= box.top() && drawn.right() <= box.right() &&
                            drawn.bottom() <= box.bottom();
        if (!inside)
            faults.push_back(file.filename().string() + ": drawn from (" + std::to_string(drawn.left()) + ", " +
                             std::to_string(drawn.top()) + ") to (" + std::to_string(drawn.right()) + ", " +
                             std::to_string(drawn.bottom()) + "), frame (" + std::to_string(box.left()) + ", " +
                             std::to_string(box.top()) + ") to (" + std::to_string(box.right()) + ", " +
                             std::to_string(box.bottom()) + ")");
    }
    return faults;
}

/// The boxes a figure outlines with dashed lines (the parts of a close-up
/// index): each four dashed lines drawn one after another as a closed path
/// along the page's axes.
inline std::vector<QRectF> DashedBoxes(const Figure& figure)
{
    constexpr double kSame = 0.5;  // page units: ends that meet
    std::vector<QLineF> dashed;    // the last four dashed lines drawn in a row
    std::vector<QRectF> boxes;
    for (const Shape& shape : FigureShapes(figure)) {
        const auto* line = std::get_if<LineShape>(&shape);
        if (line == nullptr || line->style != 1) {
            dashed.clear();
            continue;
        }
        dashed.emplace_back(line->x1, line->y1, line->x2, line->y2);
        if (dashed.size() > 4) dashed.erase(dashed.begin());
        if (dashed.size() < 4) continue;
        bool closed = true;
        QRectF box;
        for (std::size_t k = 0; k < 4; ++k) {
            const QLineF& l = dashed[k];
            const bool axis = std::fabs(l.dx()) <= kSame || std::fabs(l.dy()) <= kSame;
            closed = closed && axis && QLineF(l.p2(), dashed[(k + 1) % 4].p1()).length() <= kSame;
            box |= QRectF(l.p1(), l.p2()).normalized();
        }
        if (closed && box.width() > kSame && box.height() > kSame) {
            boxes.push_back(box);
            dashed.clear();
        }
    }
    return boxes;
}

// Page units between two boxes of a close-up index that a reader sees as
// two outlines, not one line (half a millimetre).
inline constexpr double kIndexBoxesApart = 10;

/// Every two boxes of the close-up index of figure `file` that overlap or
/// touch (stand less than kIndexBoxesApart apart), one message each: a
/// shared edge drawn twice reads as one line, a member across the frame.
inline std::vector<std::string> IndexBoxesNotApart(const fs::path& file)
{
    Warnings warnings;
    const auto figure = ReadFigure(file, warnings);
    if (!figure) return {file.filename().string() + ": unreadable"};
    const std::vector<QRectF> boxes = DashedBoxes(*figure);
    const auto where = [](const QRectF& b) {
        return "(" + std::to_string(int(b.left())) + ", " + std::to_string(int(b.top())) + ") to (" +
               std::to_string(int(b.right())) + ", " + std::to_string(int(b.bottom())) + ")";
    };
    std::vector<std::string> faults;
    for (std::size_t i = 0; i < boxes.size(); ++i)
        for (std::size_t j = i + 1; j < boxes.size(); ++j) {
            const double gap = Gap(boxes[i], boxes[j]);
            if (gap < kIndexBoxesApart)
                faults.push_back(file.filename().string() + ": the index box " + where(boxes[i]) +
                                 (gap < 0 ? " overlaps " : " touches ") + where(boxes[j]));
        }
    return faults;
}

/// Whether a figure text is the letter of a close-up's part ("A", "AB").
inline bool IsPartLetter(const std::string& text)
{
    return !text.empty() && text.size() <= 2 &&
           std::all_of(text.begin(), text.end(), [](unsigned char c) { return c >= 'A' && c <= 'Z'; });
}

// Page units a part's letter keeps off the drawing (members, node marks):
// a letter among the nodes reads as one of their numbers.
inline constexpr double kLetterApart = 10;

/// Every letter of a close-up's part in figure `file` that stands nearer
/// than kLetterApart to a member, a node's mark or a support (anything drawn
/// with a pen above the thin one of the outlines and leaders), one message each.
inline std::vector<std::string> IndexLettersAmongTheFrame(const fs::path& file)
{
    Warnings warnings;
    const auto figure = ReadFigure(file, warnings);
    if (!figure) return {file.filename().string() + ": unreadable"};
    std::vector<Stroke> drawing;
    std::vector<Drawn> letters;
    for (const Shape& shape : FigureShapes(*figure)) {
        if (const auto* run = std::get_if<TextRun>(&shape)) {
            if (IsPartLetter(Text(*run))) letters.push_back({Text(*run), InkBox(*run), run->height});
        } else if (const auto* line = std::get_if<LineShape>(&shape)) {
            if (line->width > 1 && !IsSheetFrame(*line))
                drawing.push_back({line->x1, line->y1, line->x2, line->y2, PenWidth(line->width) / 2});
        } else if (const auto* circle = std::get_if<CircleShape>(&shape)) {
            AddChords(drawing, circle->cx, circle->cy, circle->radius, 0, 360, PenWidth(circle->width) / 2);
        } else if (const auto* arc = std::get_if<ArcShape>(&shape)) {
            AddChords(
                drawing, arc->cx, arc->cy, arc->radius, arc->startDegrees, arc->spanDegrees, PenWidth(arc->width) / 2);
        }
    }
    std::vector<std::string> faults;
    for (const Drawn& letter : letters)
        for (const Stroke& s : drawing)
            if (SegmentEnters(letter.ink, s.half + kLetterApart, s.x1, s.y1, s.x2, s.y2)) {
                faults.push_back(file.filename().string() + ": the part's letter \"" + letter.text + "\" at (" +
                                 std::to_string(int(letter.ink.left())) + ", " +
                                 std::to_string(int(letter.ink.bottom())) + ") among the frame's lines");
                break;
            }
    return faults;
}

/// Whether a figure text names a node ("12") or a member ("(12)").
inline bool IsFrameNumber(const std::string& text)
{
    const bool member = text.size() > 2 && text.front() == '(' && text.back() == ')';
    const std::string digits = member ? text.substr(1, text.size() - 2) : text;
    return !digits.empty() &&
           std::all_of(digits.begin(), digits.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

/// The sheets of the frame-model figure in `folder`, in order: "ZM_FRM.PZK",
/// then its close-ups "ZM_FRM1.PZK", "ZM_FRM2.PZK", ...
inline std::vector<fs::path> FrameSheetFiles(const fs::path& folder)
{
    std::vector<fs::path> sheets;
    for (int k = 0;; ++k) {
        const fs::path file = folder / ("ZM_FRM" + (k == 0 ? std::string() : std::to_string(k)) + ".PZK");
        if (!fs::exists(file)) break;
        sheets.push_back(file);
    }
    return sheets;
}

// A close-up naming fewer numbers than this shows bare lines: its part reads
// as well on a neighbour's close-up or on the whole figure.
inline constexpr std::size_t kFewestCloseUpNumbers = 5;

/// Every close-up (each sheet after the first) of the frame-model figure
/// `sheets` that names fewer than kFewestCloseUpNumbers nodes and members.
inline std::vector<std::string> NearEmptyCloseUps(const std::vector<fs::path>& sheets)
{
    std::vector<std::string> faults;
    for (std::size_t k = 1; k < sheets.size(); ++k) {
        Warnings warnings;
        const auto figure = ReadFigure(sheets[k], warnings);
        if (!figure) {
            faults.push_back(sheets[k].filename().string() + ": unreadable");
            continue;
        }
        const std::vector<Drawn> texts = CheckLabels(*figure, "").texts;
        const auto numbers =
            std::count_if(texts.begin(), texts.end(), [](const Drawn& d) { return IsFrameNumber(d.text); });
        if (static_cast<std::size_t>(numbers) < kFewestCloseUpNumbers)
            faults.push_back(sheets[k].filename().string() + ": a close-up naming " + std::to_string(numbers) +
                             " nodes and members");
    }
    return faults;
}

// The least font height (page units, 2.3 mm) of a number read at a glance.
inline constexpr double kLegibleHeight = 50;

/// The members of the frame list "datalist.csv" (a line "nodes,members",
/// the nodes one a line, then two lines a member, the first starting with
/// its two end nodes counted from 0), each as its two end nodes; none when
/// the list does not read.
inline std::optional<std::vector<std::pair<int, int>>> FrameListMembers(const fs::path& frameList)
{
    std::ifstream in(frameList, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    int nodes = -1, members = -1;
    char comma = 0;
    if (lines.empty() || !(std::istringstream(lines[0]) >> nodes >> comma >> members) || nodes < 0 || members < 0 ||
        lines.size() < 1 + static_cast<std::size_t>(nodes) + 2 * static_cast<std::size_t>(members))
        return std::nullopt;
    std::vector<std::pair<int, int>> ends;
    for (int m = 0; m < members; ++m) {
        int i = -1, j = -1;
        std::istringstream(lines[1 + static_cast<std::size_t>(nodes) + 2 * static_cast<std::size_t>(m)]) >> i >>
            comma >> j;
        if (i < 0 || j < 0 || i >= nodes || j >= nodes) return std::nullopt;
        ends.emplace_back(i, j);
    }
    return ends;
}

/// The node and member numbers the frame-model figure must name, as the
/// frame list gives the frame: every node at a member's end as "k", every
/// member as "(k)", counted from 1. Nothing when the list does not read.
inline std::set<std::string> FrameListNumbers(const fs::path& frameList)
{
    const auto members = FrameListMembers(frameList);
    if (!members) return {};
    std::set<std::string> numbers;
    for (std::size_t m = 0; m < members->size(); ++m) {
        numbers.insert(std::to_string((*members)[m].first + 1));
        numbers.insert(std::to_string((*members)[m].second + 1));
        numbers.insert("(" + std::to_string(m + 1) + ")");
    }
    return numbers;
}

/// The numbers sheet `sheet` names legibly: clear of every other text and
/// line, at kLegibleHeight at least, and once (a number twice on one sheet
/// names neither place).
inline std::set<std::string> LegibleNumbers(const fs::path& sheet)
{
    Warnings warnings;
    const auto figure = ReadFigure(sheet, warnings);
    if (!figure) return {};
    const CheckedLabels checked = CheckLabels(*figure, "");
    std::map<std::string, int> seen;
    for (const Drawn& d : checked.texts) ++seen[d.text];
    std::set<std::string> read;
    for (std::size_t k = 0; k < checked.texts.size(); ++k) {
        const Drawn& d = checked.texts[k];
        if (checked.clear[k] && d.height >= kLegibleHeight && seen[d.text] == 1) read.insert(d.text);
    }
    return read;
}

/// The node and member numbers of the frame-model figure: one due for each
/// node and member of the frame (as `frameList` gives it), placed where
/// some sheet names it legibly; a message for each that none does.
inline LabelCount FrameNumberCount(const fs::path& frameList, const std::vector<fs::path>& sheets)
{
    const std::set<std::string> wanted = FrameListNumbers(frameList);
    if (wanted.empty()) return {0, 0, {frameList.filename().string() + ": no frame read"}};
    std::set<std::string> read;
    for (const fs::path& sheet : sheets) read.merge(LegibleNumbers(sheet));
    LabelCount count;
    count.due = static_cast<int>(wanted.size());
    for (const std::string& number : wanted)
        if (read.count(number) == 0)
            count.faults.push_back((number.front() == '(' ? "member " : "node ") + number +
                                   ": named legibly on no sheet of the frame-model figure");
        else
            ++count.placed;
    return count;
}

/// Every node and member of the frame (as `frameList` gives it) that no
/// sheet of the frame-model figure names legibly, one message each.
inline std::vector<std::string> UnreadFrameNumbers(const fs::path& frameList, const std::vector<fs::path>& sheets)
{
    return FrameNumberCount(frameList, sheets).faults;
}

/// The parts close-up sheet `sheet` shows, as its title names them
/// ("拡大図 A（1／3）", "拡大図 A・B（1／2）", read without blanks); none
/// where it names none.
inline std::vector<std::string> CloseUpParts(const fs::path& sheet)
{
    Warnings warnings;
    const auto figure = ReadFigure(sheet, warnings);
    const std::string head = "拡大図", tail = "（", and_ = "・";
    std::vector<std::string> parts;
    for (const std::string& text : figure ? FigureTexts(*figure) : std::vector<std::string>{}) {
        const std::size_t from = text.find(head), to = text.find(tail);
        if (text.rfind("《", 0) != 0 || from == std::string::npos || to == std::string::npos || to < from) continue;
        std::string names = text.substr(from + head.size(), to - from - head.size());
        for (std::size_t at; (at = names.find(and_)) != std::string::npos; names.erase(0, at + and_.size()))
            parts.push_back(names.substr(0, at));
        parts.push_back(names);
        break;
    }
    return parts;
}

/// The close-ups' part names on the whole frame-model figure (`sheets[0]`,
/// its close-up sheets after it): one due for each part a close-up sheet's
/// title names ("A", "B", ... in their order; a sheet may show two),
/// placed where the whole figure writes it; a message for each it does not.
inline LabelCount PartNameCount(const std::vector<fs::path>& sheets)
{
    LabelCount count;
    if (sheets.size() < 2) return count;
    Warnings warnings;
    const auto whole = ReadFigure(sheets[0], warnings);
    const std::vector<std::string> texts = whole ? FigureTexts(*whole) : std::vector<std::string>{};
    for (std::size_t k = 1; k < sheets.size(); ++k) {
        std::vector<std::string> parts = CloseUpParts(sheets[k]);
        if (parts.empty()) {
            count.faults.push_back(sheets[k].filename().string() + ": a close-up whose title names no part");
            continue;
        }
        for (const std::string& name : parts) {
            ++count.due;
            if (std::find(texts.begin(), texts.end(), name) != texts.end())
                ++count.placed;
            else
                count.faults.push_back(sheets[0].filename().string() + ": the part name \"" + name + "\" of " +
                                       sheets[k].filename().string() + " is not written");
        }
    }
    return count;
}

// A node's mark is a circle of this radius (page units); a node whose mark's
// centre stands nearer another's is printed over it.
inline constexpr double kNodeMarkRadius = 15;

/// Where the whole figure `overview` draws each node of the frame list:
/// member k is the k-th line drawn at the members' pen (solid, width 2)
/// after the sheet's frame, from its node i to its node j.
inline std::map<int, QPointF> NodesOnTheWholeFigure(const fs::path& frameList, const fs::path& overview)
{
    const auto members = FrameListMembers(frameList);
    Warnings warnings;
    const auto figure = ReadFigure(overview, warnings);
    if (!members || !figure) return {};
    std::map<int, QPointF> at;
    std::size_t m = 0;
    for (const Shape& shape : FigureShapes(*figure)) {
        const auto* line = std::get_if<LineShape>(&shape);
        if (line == nullptr || line->style != 0 || line->width != 2 || m == members->size()) continue;
        at[(*members)[m].first] = QPointF(line->x1, line->y1);
        at[(*members)[m].second] = QPointF(line->x2, line->y2);
        ++m;
    }
    return at;
}

/// Where the frame-model figure has close-ups (more than one of `sheets`):
/// every node that the whole figure prints over another node and that no
/// close-up names legibly, one message each; its number on the whole figure
/// cannot tell which of the marks it names.
inline std::vector<std::string> NodesPrintedOverOnTheWholeOnly(const fs::path& frameList,
                                                               const std::vector<fs::path>& sheets)
{
    if (sheets.size() < 2) return {};
    const std::map<int, QPointF> at = NodesOnTheWholeFigure(frameList, sheets[0]);
    if (at.empty()) return {frameList.filename().string() + ": no frame read"};
    std::set<std::string> onCloseUps;
    for (std::size_t k = 1; k < sheets.size(); ++k) onCloseUps.merge(LegibleNumbers(sheets[k]));
    std::vector<std::string> faults;
    for (const auto& [node, p] : at) {
        const std::string number = std::to_string(node + 1);
        if (onCloseUps.count(number) > 0) continue;
        for (const auto& [other, q] : at)
            if (other != node && QLineF(p, q).length() < kNodeMarkRadius) {
                faults.push_back("node " + number + ": printed over node " + std::to_string(other + 1) +
                                 " on the whole frame-model figure, named on no close-up");
                break;
            }
    }
    return faults;
}

/// Every two soil boundaries (level lines of style 2) of study-condition
/// figure `file` that run over each other closer than a reader tells apart
/// (a hatch), one message each.
inline std::vector<std::string> HatchedBoundaries(const fs::path& file)
{
    constexpr double kLeastGap = 20;  // page units between two level lines over each other: a millimetre
    constexpr double kCommon = 1;     // page units of x two lines must share to run over each other
    Warnings warnings;
    const auto figure = ReadFigure(file, warnings);
    if (!figure) return {file.filename().string() + ": unreadable"};
    std::vector<QLineF> levels;
    for (const Shape& shape : FigureShapes(*figure))
        if (const auto* line = std::get_if<LineShape>(&shape);
            line != nullptr && line->style == 2 && line->y1 == line->y2 && line->x1 != line->x2)
            levels.emplace_back(std::min(line->x1, line->x2), line->y1, std::max(line->x1, line->x2), line->y1);
    std::vector<std::string> faults;
    for (std::size_t i = 0; i < levels.size(); ++i)
        for (std::size_t j = i + 1; j < levels.size(); ++j) {
            const QLineF& a = levels[i];
            const QLineF& b = levels[j];
            const double common = std::min(a.x2(), b.x2()) - std::max(a.x1(), b.x1());
            const double gap = std::fabs(a.y1() - b.y1());
            if (common > kCommon && gap > 0 && gap < kLeastGap)
                faults.push_back(file.filename().string() + ": soil boundaries at y " +
                                 std::to_string(static_cast<int>(a.y1())) + " and " +
                                 std::to_string(static_cast<int>(b.y1())) + " over each other from x " +
                                 std::to_string(static_cast<int>(std::max(a.x1(), b.x1()))));
        }
    return faults;
}

/// A record of a study-condition figure file, in file order: a note tying
/// the texts after it to a pile ("# mark x1 y1 x2 y2 pile x1 y1 x2 y2 r":
/// the mark, the pile's axis from head to tip), a line with its style, a
/// text (UTF-8, its blanks trimmed), or anything else.
struct StudyRecord {
    enum Kind { kNote, kLine, kText, kOther } kind = kOther;
    QLineF line;  // a line, or a note's mark
    QLineF pile;  // a note's pile axis
    int style = 0;
    double x = 0, y = 0, size = 0;  // a text's baseline start and height
    std::string text;
};

inline std::vector<StudyRecord> StudyRecords(const fs::path& file)
{
    std::vector<StudyRecord> records;
    std::ifstream in(file, std::ios::binary);
    const auto chomp = [](std::string& s) {
        if (!s.empty() && s.back() == '\r') s.pop_back();
    };
    std::string line;
    for (int n = 0; std::getline(in, line); ++n) {
        chomp(line);
        if (n < 2) continue;  // the figure's name and its frame
        StudyRecord r;
        std::istringstream fields(line.size() > 1 ? line.substr(1) : "");
        if (line.rfind("# mark ", 0) == 0) {
            std::string word, pileWord;
            double m[4] = {}, p[4] = {};
            fields >> word >> m[0] >> m[1] >> m[2] >> m[3] >> pileWord >> p[0] >> p[1] >> p[2] >> p[3];
            r.kind = StudyRecord::kNote;
            r.line = QLineF(m[0], m[1], m[2], m[3]);
            r.pile = QLineF(p[0], p[1], p[2], p[3]);
        } else if (line.rfind("L ", 0) == 0) {
            double l[4] = {};
            fields >> l[0] >> l[1] >> l[2] >> l[3] >> r.style;
            r.kind = StudyRecord::kLine;
            r.line = QLineF(l[0], l[1], l[2], l[3]);
        } else if (line.rfind("K ", 0) == 0) {
            double width = 0;
            fields >> r.x >> r.y >> width >> r.size;
            std::string text;
            std::getline(in, text);
            ++n;
            chomp(text);
            r.text = Cp932ToUtf8(text);
            const std::size_t from = r.text.find_first_not_of(' ');
            r.text = from == std::string::npos ? "" : r.text.substr(from, r.text.find_last_not_of(' ') - from + 1);
            r.kind = StudyRecord::kText;
        }
        records.push_back(r);
    }
    return records;
}

/// A level to the millimetre, for a message.
inline std::string LevelText(double level)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", level);
    return text;
}

/// A level as the study-condition figure prints it ("-24.000", "+3.500").
inline std::optional<double> PrintedLevel(const std::string& text)
{
    static const std::regex level(R"([-+]?\d+\.\d{3})");
    if (!std::regex_match(text, level)) return std::nullopt;
    return std::strtod(text.c_str(), nullptr);
}

/// The design seabed among a study-condition figure's records: the chain of
/// dashed lines (style 1) that runs end to end across the sheet from its
/// left edge, left to right; empty where none is drawn.
inline std::vector<QLineF> SeabedChain(const std::vector<StudyRecord>& records)
{
    constexpr double kStartsLeftOf = 400;  // page x: the seabed starts in the label column
    constexpr double kEndsRightOf = 3700;  // and ends past the last pile, at the sheet's right edge
    std::vector<QLineF> dashed;
    for (const StudyRecord& r : records)
        if (r.kind == StudyRecord::kLine && r.style == 1 && r.line.x2() > r.line.x1()) dashed.push_back(r.line);
    for (const QLineF& first : dashed) {
        if (first.x1() > kStartsLeftOf) continue;
        std::vector<QLineF> chain = {first};
        while (chain.back().x2() < kEndsRightOf) {
            const auto next = std::find_if(
                dashed.begin(), dashed.end(), [&chain](const QLineF& l) { return l.p1() == chain.back().p2(); });
            if (next == dashed.end()) break;
            chain.push_back(*next);
        }
        if (chain.back().x2() >= kEndsRightOf) return chain;
    }
    return {};
}

/// Every soil boundary (line of style 2) of study-condition figure `file`
/// that stands above the design seabed it draws, where the soil would stand
/// in the water, one message each. Both are straight between the seabed's
/// corners, so a boundary's ends and the corners within its span decide.
inline std::vector<std::string> BoundariesOverTheSeabed(const fs::path& file)
{
    constexpr double kSlack = 1;  // page units: both are rounded to the page
    const std::vector<StudyRecord> records = StudyRecords(file);
    const std::vector<QLineF> seabed = SeabedChain(records);
    const auto yAt = [](const QLineF& l, double x) {
        return l.x1() == l.x2() ? std::min(l.y1(), l.y2()) : l.y1() + (x - l.x1()) * l.dy() / l.dx();
    };
    std::vector<std::string> faults;
    for (const StudyRecord& r : records) {
        if (r.kind != StudyRecord::kLine || r.style != 2) continue;
        const QLineF& b = r.line;
        std::vector<double> xs = {b.x1(), b.x2()};
        for (const QLineF& part : seabed)
            if (part.x1() > std::min(b.x1(), b.x2()) && part.x1() < std::max(b.x1(), b.x2())) xs.push_back(part.x1());
        for (const double x : xs) {
            const auto part =
                std::find_if(seabed.begin(), seabed.end(), [x](const QLineF& l) { return x >= l.x1() && x <= l.x2(); });
            if (part == seabed.end() || yAt(b, x) >= yAt(*part, x) - kSlack) continue;
            faults.push_back(file.filename().string() + ": soil boundary (" + std::to_string(static_cast<int>(b.x1())) +
                             ", " + std::to_string(static_cast<int>(b.y1())) + ")-(" +
                             std::to_string(static_cast<int>(b.x2())) + ", " +
                             std::to_string(static_cast<int>(b.y2())) + ") over the seabed at x " +
                             std::to_string(static_cast<int>(x)));
            break;
        }
    }
    return faults;
}

/// Every soil boundary of study-condition figure `file` (the ends of its
/// level lines of style 2) whose level is printed neither in the figure nor
/// in its tables (its table page "ZM_KNTnT.PZK" included), one message each.
/// A tip's or a joint's level beside its pile is no soil level.
///
/// A boundary's level is read off the figure's own scale, which the levels
/// it prints at their marks fix: each tip and joint label on its pile's
/// note, each pile number under its tip with the tip's level in the pile
/// table, and each label on a leader whose first line starts at its level.
/// Those levels must lie on one line of page y against level.
inline LabelCount SoilLevelCount(const fs::path& file);
inline std::vector<std::string> BoundariesWithoutLevels(const fs::path& file) { return SoilLevelCount(file).faults; }

/// The soil boundaries' levels of study-condition figure `file` as labels:
/// one due for each level a boundary is drawn at (page y), placed where the
/// figure or its tables print it (BoundariesWithoutLevels' reading); none
/// placed where the figure's scale cannot be read.
inline LabelCount SoilLevelCount(const fs::path& file)
{
    constexpr double kOffScale = 3;       // page units a mark may stand off the scale: truncation at both ends
    constexpr double kLeastSpread = 0.5;  // m between the levels that fix the scale
    const std::string name = file.filename().string();
    std::vector<StudyRecord> records = StudyRecords(file);
    std::vector<double> boundaries;  // page y
    for (const StudyRecord& r : records)
        if (r.kind == StudyRecord::kLine && r.style == 2) {
            boundaries.push_back(r.line.y1());
            boundaries.push_back(r.line.y2());
        }
    if (boundaries.empty()) return {};
    std::sort(boundaries.begin(), boundaries.end());
    boundaries.erase(std::unique(boundaries.begin(), boundaries.end()), boundaries.end());
    const int due = static_cast<int>(boundaries.size());
    const auto unread = [due](std::string fault) { return LabelCount{due, 0, {std::move(fault)}}; };
    const fs::path tables = file.parent_path() / (file.stem().string() + "T" + file.extension().string());
    if (fs::exists(tables)) {
        records.emplace_back();  // no note reaches into the table page
        const std::vector<StudyRecord> more = StudyRecords(tables);
        records.insert(records.end(), more.begin(), more.end());
    }

    std::vector<QPointF> marks;                    // (level, page y) of the levels printed at their marks
    std::vector<double> printed;                   // the levels printed as soil levels may be: all but the piles' own
    std::map<std::string, double> tipY, tipLevel;  // of each pile, by its number
    const StudyRecord* note = nullptr;             // the pile whose labels follow
    std::size_t tied = 0;                          // texts since that note
    std::string head;                              // of the table row being read, at page y `rowY`
    double rowY = 0;
    std::vector<std::string> numbers;  // the pile table's numbers over its columns, in its band
    std::size_t cell = 0;
    for (std::size_t k = 0; k < records.size(); ++k) {
        const StudyRecord& r = records[k];
        if (r.kind != StudyRecord::kText) {
            if (r.kind == StudyRecord::kNote) {
                note = &r;
                tied = 0;
            } else if (r.kind == StudyRecord::kOther) {
                note = nullptr;
            }
            head.clear();
            continue;
        }
        const std::optional<double> level = PrintedLevel(r.text);
        const bool number = !r.text.empty() && std::all_of(r.text.begin(), r.text.end(), [](char ch) {
            return std::isdigit(static_cast<unsigned char>(ch));
        });
        if (note != nullptr) {  // the pile's tip label, its joint's two lines, or its number
            if (tied == 0 && level) marks.emplace_back(*level, note->pile.y2());
            if (tied == 1 && level && records[k - 1].text == "継手位置")
                marks.emplace_back(*level, (note->line.y1() + note->line.y2()) / 2);
            if (tied == 0 && number) tipY[r.text] = note->pile.y2();
            ++tied;
            continue;
        }
        if (!head.empty() && r.y == rowY) {  // a cell of the row
            if (head == "杭") numbers.push_back(r.text);
            if (head == "杭先端" && level && cell < numbers.size()) tipLevel[numbers[cell]] = *level;
            if (level && head != "杭先端" && head != "継手位置") printed.push_back(*level);
            ++cell;
            continue;
        }
        head.clear();
        if (!level) {  // a row's head, or a caption
            head = r.text;
            rowY = r.y;
            cell = 0;
            if (head == "杭") numbers.clear();
            continue;
        }
        printed.push_back(*level);
        // A label on a leader whose last line ends under its baseline start:
        // the leader's first line starts at its level.
        const auto underText = [&r](const StudyRecord& l) {
            return l.kind == StudyRecord::kLine && std::fabs(l.line.x2() - r.x) < 1 && l.line.y2() >= r.y &&
                   l.line.y2() <= r.y + r.size;
        };
        if (k == 0 || !underText(records[k - 1])) continue;
        std::size_t first = k - 1;
        while (first > 0 && records[first - 1].kind == StudyRecord::kLine &&
               records[first - 1].line.p2() == records[first].line.p1())
            --first;
        marks.emplace_back(*level, records[first].line.y1());
    }
    for (const auto& [pile, y] : tipY)
        if (tipLevel.count(pile) != 0) marks.emplace_back(tipLevel[pile], y);

    // The scale: page y = a + b * level, least squares over the marks.
    double least = 1e9, most = -1e9, sumV = 0, sumY = 0;
    for (const QPointF& m : marks) {
        least = std::min(least, m.x());
        most = std::max(most, m.x());
        sumV += m.x();
        sumY += m.y();
    }
    if (marks.empty() || most - least < kLeastSpread)
        return unread(name + ": too few levels printed at their marks to read the figure's scale");
    const double n = static_cast<double>(marks.size()), meanV = sumV / n, meanY = sumY / n;
    double sumProducts = 0, sumSquares = 0;
    for (const QPointF& m : marks) {
        sumProducts += (m.x() - meanV) * (m.y() - meanY);
        sumSquares += (m.x() - meanV) * (m.x() - meanV);
    }
    const double b = sumProducts / sumSquares, a = meanY - b * meanV;
    if (!(b < 0)) return unread(name + ": the levels printed at their marks do not rise up the page");
    for (const QPointF& m : marks)
        if (std::fabs(m.y() - (a + b * m.x())) > kOffScale)
            return unread(name + ": level " + LevelText(m.x()) + " printed at page y " +
                          std::to_string(static_cast<int>(m.y())) + ", off the scale the other levels give (" +
                          std::to_string(static_cast<int>(a + b * m.x())) + ")");

    const double slack = kOffScale / -b + 0.0005;  // m: the scale's slack and the printed millimetre
    LabelCount count{due, due, {}};
    for (const double y : boundaries) {
        const double v = (y - a) / b;
        if (std::none_of(printed.begin(), printed.end(), [&](double p) { return std::fabs(p - v) <= slack; })) {
            --count.placed;
            count.faults.push_back(name + ": the soil boundary at page y " + std::to_string(static_cast<int>(y)) +
                                   " (level " + LevelText(v) +
                                   ") has its level printed neither in the figure nor in its tables");
        }
    }
    return count;
}

/// Pile numbers of a study-condition figure `file`: one due for each pile
/// its notes name (each label tied to a pile carries one, the number's
/// among them) whose tip level is not written beside it (the number keys
/// the piles' table then), placed where a note of that pile is followed,
/// after its leader if any, by a whole number. A message for each pile
/// without one.
inline LabelCount PileNumberCount(const fs::path& file)
{
    const std::vector<StudyRecord> records = StudyRecords(file);
    static const std::regex number("[1-9][0-9]*");
    static const std::regex level("[-+]?[0-9]+\\.[0-9]{3}");
    std::vector<QLineF> piles;
    std::set<std::size_t> numbered, levelled;
    for (std::size_t k = 0; k < records.size(); ++k) {
        if (records[k].kind != StudyRecord::kNote) continue;
        const auto at = std::find(piles.begin(), piles.end(), records[k].pile);
        const std::size_t pile = static_cast<std::size_t>(at - piles.begin());
        if (at == piles.end()) piles.push_back(records[k].pile);
        std::size_t next = k + 1;
        while (next < records.size() && records[next].kind == StudyRecord::kLine) ++next;
        if (next >= records.size() || records[next].kind != StudyRecord::kText) continue;
        if (std::regex_match(records[next].text, number)) numbered.insert(pile);
        if (std::regex_match(records[next].text, level)) levelled.insert(pile);
    }
    LabelCount count;
    for (std::size_t k = 0; k < piles.size(); ++k) {
        if (levelled.count(k) != 0 && numbered.count(k) == 0) continue;
        ++count.due;
        if (numbered.count(k) != 0)
            ++count.placed;
        else
            count.faults.push_back(file.filename().string() + ": the pile whose axis starts at page (" +
                                   std::to_string(static_cast<int>(piles[k].x1())) + ", " +
                                   std::to_string(static_cast<int>(piles[k].y1())) + ") has no number");
    }
    return count;
}

/// The steepest soil boundary a drafter joins from pile to pile: run over rise.
inline constexpr double kFlattestJoin = 4;

/// The soil boundaries (lines of style 2) of study-condition figure `file`
/// that a drafter would not sign, one message each: a boundary steeper than
/// 1 in kFlattestJoin; a join from pile to pile (both ends on the axes of
/// two piles) reaching across farther than the pile spacing, or running across a third pile
/// where no boundary is drawn at that pile; two boundaries that cross. The
/// piles are the axes of the figure's notes; the pile spacing is the widest
/// gap between neighbouring piles at their heads or at either end's level.
inline std::vector<std::string> UnsignedSoilJoins(const fs::path& file)
{
    constexpr double kOnAxis = 3;  // page units an end may stand off an axis: whole units at both ends
    const std::string name = file.filename().string();
    std::vector<QLineF> piles, boundaries;
    for (const StudyRecord& r : StudyRecords(file)) {
        if (r.kind == StudyRecord::kNote && std::find(piles.begin(), piles.end(), r.pile) == piles.end())
            piles.push_back(r.pile);
        if (r.kind == StudyRecord::kLine && r.style == 2) boundaries.push_back(r.line);
    }
    // Page x of a pile's axis at page y, where the pile reaches that level.
    const auto axisX = [](const QLineF& pile, double y) -> std::optional<double> {
        const double top = std::min(pile.y1(), pile.y2()), foot = std::max(pile.y1(), pile.y2());
        if (!(foot > top) || y < top - kOnAxis || y > foot + kOnAxis) return std::nullopt;
        return pile.x1() + (pile.x2() - pile.x1()) * (y - pile.y1()) / (pile.y2() - pile.y1());
    };
    const auto pilesAt = [&](QPointF p) {
        std::vector<std::size_t> at;
        for (std::size_t k = 0; k < piles.size(); ++k)
            if (const auto x = axisX(piles[k], p.y()); x && std::fabs(*x - p.x()) <= kOnAxis) at.push_back(k);
        return at;
    };
    const auto widestGap = [](std::vector<double> xs) {
        std::sort(xs.begin(), xs.end());
        double widest = 0;
        for (std::size_t k = 1; k < xs.size(); ++k) widest = std::max(widest, xs[k] - xs[k - 1]);
        return widest;
    };
    const auto gapAt = [&](double y) {
        std::vector<double> xs;
        for (const QLineF& pile : piles)
            if (const auto x = axisX(pile, y)) xs.push_back(*x);
        return widestGap(xs);
    };
    std::vector<double> heads;
    for (const QLineF& pile : piles) heads.push_back(pile.y1() < pile.y2() ? pile.x1() : pile.x2());
    const double headGap = widestGap(heads);
    const auto where = [](const QLineF& l) {
        return "(" + std::to_string(static_cast<int>(l.x1())) + ", " + std::to_string(static_cast<int>(l.y1())) +
               ")-(" + std::to_string(static_cast<int>(l.x2())) + ", " + std::to_string(static_cast<int>(l.y2())) + ")";
    };

    std::vector<std::string> faults;
    for (std::size_t i = 0; i < boundaries.size(); ++i) {
        const QLineF& b = boundaries[i];
        const std::string what = name + ": soil boundary " + where(b);
        if (std::fabs(b.dy()) * kFlattestJoin > std::fabs(b.dx()) + kOnAxis)
            faults.push_back(what + " steeper than 1 in " + std::to_string(static_cast<int>(kFlattestJoin)));
        for (std::size_t k = i + 1; k < boundaries.size(); ++k)
            if (page_geometry::Cross(b, boundaries[k])) faults.push_back(what + " crosses " + where(boundaries[k]));
        const std::vector<std::size_t> from = pilesAt(b.p1()), to = pilesAt(b.p2());
        const bool join = std::any_of(from.begin(), from.end(), [&](std::size_t a) {
            return std::any_of(to.begin(), to.end(), [a](std::size_t z) { return z != a; });
        });
        if (!join) continue;
        const double spacing = std::max({headGap, gapAt(b.y1()), gapAt(b.y2())});
        if (std::fabs(b.dx()) > spacing + 2 * kOnAxis)
            faults.push_back(what + " reaches across farther than the pile spacing (" +
                             std::to_string(static_cast<int>(spacing)) + ")");
        for (std::size_t k = 0; k < piles.size(); ++k) {
            QPointF at;
            if (std::count(from.begin(), from.end(), k) != 0 || std::count(to.begin(), to.end(), k) != 0 ||
                !page_geometry::Cross(b, piles[k]) || b.intersects(piles[k], &at) != QLineF::BoundedIntersection)
                continue;
            const bool drawnThere = std::any_of(boundaries.begin(), boundaries.end(), [&](const QLineF& other) {
                return &other != &b && std::fabs(other.dy()) < 1 && page_geometry::Distance(other, at) <= kOnAxis;
            });
            if (!drawnThere)
                faults.push_back(what + " runs across the pile at (" + std::to_string(static_cast<int>(at.x())) + ", " +
                                 std::to_string(static_cast<int>(at.y())) + "), which carries no boundary there");
        }
    }
    return faults;
}

/// A report's chapters and pages as the viewer lays them out, in its folder.
struct LaidOutReport {
    fs::path folder;
    std::vector<Chapter> chapters;
    std::vector<Page> pages;
};

inline std::string Text(const std::vector<Glyph>& glyphs)
{
    std::string s;
    for (const Glyph& g : glyphs) s += g.utf8;
    return s;
}

/// Text without its blanks: how a line reads whatever its columns.
inline std::string Squeezed(const std::string& utf8)
{
    std::string s;
    const std::string wide = "\xe3\x80\x80";  // ideographic space
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        if (utf8.compare(i, wide.size(), wide) == 0) {
            i += wide.size() - 1;
            continue;
        }
        if (utf8[i] != ' ') s += utf8[i];
    }
    return s;
}

/// Every page of `report` showing a sheet of the frame-model figure (its
/// title "《 解 析 モ デ ル 図 ... 》") without the figure's caption centred
/// above it (within a column of the page's middle, its ink above every line
/// under the page's head), one message each.
inline std::vector<std::string> FrameSheetsWithoutCaption(const LaidOutReport& report)
{
    const std::string caption = "解析モデル図";
    const std::string title = "《" + caption;
    constexpr double kCentred = kColumnWidth;  // page units the caption's middle may stand off the page's
    std::vector<std::string> faults;
    for (std::size_t p = 0; p < report.pages.size(); ++p) {
        const Page& page = report.pages[p];
        std::optional<std::string> sheet;
        double linesTop = kPageHeight;
        for (const Shape& shape : page.shapes) {
            if (const auto* run = std::get_if<TextRun>(&shape);
                run != nullptr && Squeezed(Text(*run)).rfind(title, 0) == 0)
                sheet = Text(*run);
            if (const auto* line = std::get_if<LineShape>(&shape);
                line != nullptr && line->y1 >= kTextTop && line->y2 >= kTextTop)  // the page head's rule above
                linesTop = std::min({linesTop, line->y1, line->y2});
        }
        if (!sheet) continue;
        const bool captioned = std::any_of(page.shapes.begin(), page.shapes.end(), [&](const Shape& shape) {
            const auto* run = std::get_if<TextRun>(&shape);
            if (run == nullptr || Squeezed(Text(*run)) != caption) return false;
            const QRectF ink = InkBox(*run);
            return std::fabs(ink.center().x() - kPageWidth / 2.0) <= kCentred && ink.bottom() <= linesTop;
        });
        if (!captioned)
            faults.push_back("page " + std::to_string(p + 1) + ": the sheet " + *sheet + " without the caption \"" +
                             caption + "\" centred above it");
    }
    return faults;
}

/// A form line with its fields filled.
inline std::string Filled(const RichLine& line, const std::map<int, RichLine>* values)
{
    std::string s;
    for (const TextPiece& piece : line) {
        if (piece.field < 0) {
            s += Text(piece.glyphs);
        } else if (values != nullptr) {
            if (const auto v = values->find(piece.field); v != values->end()) s += Filled(v->second, nullptr);
        }
    }
    return s;
}

/// The text lines of a page below its header and above its number, by
/// baseline, each read left to right without blanks.
inline std::map<double, std::string> PageLines(const Page& page)
{
    std::map<double, std::vector<const TextRun*>> runs;
    for (const Shape& s : page.shapes)
        if (const auto* run = std::get_if<TextRun>(&s); run != nullptr && run->angle == 0)
            if (run->y > 165 && run->y < kTextBottom + kLineHeight / 2) runs[run->y].push_back(run);
    std::map<double, std::string> lines;
    for (auto& [y, row] : runs) {
        std::sort(row.begin(), row.end(), [](const TextRun* a, const TextRun* b) { return a->x < b->x; });
        std::string text;
        for (const TextRun* run : row) text += Text(run->glyphs);
        if (!Squeezed(text).empty()) lines[y] = Squeezed(text);
    }
    return lines;
}

/// The forms of a report's folder by name, each read once.
class FormsOf {
public:
    explicit FormsOf(const fs::path& folder)
        : lookup_(FolderLookup(folder))
    {
    }
    const std::optional<Form>& operator()(const std::string& name)
    {
        if (const auto found = read_.find(name); found != read_.end()) return found->second;
        Warnings none;
        const fs::path path = lookup_(name);
        return read_[name] = path.empty() ? std::nullopt : ReadForm(path, none);
    }

private:
    FileLookup lookup_;
    std::map<std::string, std::optional<Form>> read_;
};

/// The lines a placed form shows, each read without blanks; empty ones left out.
inline std::vector<std::string> ShownLines(const Form& form, const std::map<int, RichLine>& values)
{
    std::vector<std::string> shown;
    auto add = [&shown](const std::string& text) {
        if (const std::string squeezed = Squeezed(text); !squeezed.empty()) shown.push_back(squeezed);
    };
    if (const auto* table = std::get_if<TableForm>(&form.body)) {
        for (const auto& row : table->rows) {
            std::string text;
            for (const TableCell& cell : row) text += Filled(cell.text, &values);
            add(text);
        }
    } else {
        for (const RichLine& line : std::get<TextForm>(form.body).lines) add(Filled(line, &values));
    }
    return shown;
}

/// Tables whose head repeats over their rows ("$0 head", "$H head", rows,
/// "$H  "), by the last line of their head: the lines of their rows, the
/// first line of each row, and the fewest rows such a table has.
struct RepeatedTable {
    std::set<std::string> rowLines, firstLines;
    std::size_t fewestRows = SIZE_MAX;
};
inline std::map<std::string, RepeatedTable> RepeatedTables(const LaidOutReport& report)
{
    std::map<std::string, RepeatedTable> tables;
    FormsOf form(report.folder);
    for (const Chapter& chapter : report.chapters) {
        const auto& items = chapter.items;
        for (std::size_t i = 0; i + 1 < items.size(); ++i) {
            if (items[i].kind != ItemKind::Place || items[i + 1].kind != ItemKind::HeadStart ||
                items[i].form != items[i + 1].form || !form(items[i].form))
                continue;
            const std::vector<std::string> head = ShownLines(*form(items[i].form), items[i].values);
            if (head.empty()) continue;
            RepeatedTable& table = tables[head.back()];
            std::size_t rows = 0;
            for (std::size_t k = i + 2; k < items.size(); ++k) {
                if (items[k].kind == ItemKind::HeadStart || items[k].kind == ItemKind::HeadEnd) break;
                if (items[k].kind != ItemKind::Place || !form(items[k].form)) continue;
                const std::vector<std::string> lines = ShownLines(*form(items[k].form), items[k].values);
                if (lines.empty()) continue;
                ++rows;
                table.firstLines.insert(lines.front());
                table.rowLines.insert(lines.begin(), lines.end());
            }
            table.fewestRows = std::min(table.fewestRows, rows);
        }
    }
    return tables;
}

/// Where a page shows a repeated table's head with fewer than two of its
/// rows under it (a table of one row excepted).
inline std::vector<std::string> LoneTableRows(const LaidOutReport& report)
{
    const std::map<std::string, RepeatedTable> tables = RepeatedTables(report);
    std::vector<std::string> faults;
    for (std::size_t p = 0; p < report.pages.size(); ++p) {
        const auto lines = PageLines(report.pages[p]);
        for (auto line = lines.begin(); line != lines.end(); ++line) {
            const auto table = tables.find(line->second);
            if (table == tables.end()) continue;
            // The same text followed by other lines is not this head (a title reading like it).
            if (std::next(line) != lines.end() && !table->second.rowLines.count(std::next(line)->second)) continue;
            std::size_t rows = 0;
            for (auto next = std::next(line); next != lines.end() && table->second.rowLines.count(next->second); ++next)
                rows += table->second.firstLines.count(next->second);
            if (rows < std::min<std::size_t>(2, table->second.fewestRows))
                faults.push_back("page " + std::to_string(p + 1) + ": the head \"" + line->second + "\" over " +
                                 std::to_string(rows) + " row(s)");
        }
    }
    return faults;
}

/// Whether two file names name the same file (any case).
inline bool SameName(const std::string& a, const std::string& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
    });
}

/// Lines of text a page holds.
inline constexpr int kTextLinesOfAPage = (kTextBottom - kTextTop) / kLineHeight;

/// The lines a placed form takes: a table's rows, a text's lines up to its
/// last one that shows something (text or a field).
inline int FormLines(const Form& form)
{
    if (const auto* table = std::get_if<TableForm>(&form.body)) return static_cast<int>(table->rows.size());
    const auto& lines = std::get<TextForm>(form.body).lines;
    const auto shows = [](const RichLine& line) {
        return std::any_of(line.begin(), line.end(), [](const TextPiece& piece) {
            return piece.field >= 0 || !Squeezed(Text(piece.glyphs)).empty();
        });
    };
    int last = static_cast<int>(lines.size());
    while (last > 0 && !shows(lines[static_cast<std::size_t>(last - 1)])) --last;
    return last;
}

/// The lines a text form takes with its blank ones: those it holds.
inline int TextLines(const Form& form)
{
    const auto* text = std::get_if<TextForm>(&form.body);
    return text == nullptr ? FormLines(form) : static_cast<int>(text->lines.size());
}

/// Lines of the page from its top line to the foot of the lowest thing drawn
/// on it (the header, the page number and blank text left out).
inline int UsedLines(const Page& page)
{
    double bottom = kTextTop;
    for (const Shape& shape : page.shapes) {
        if (const auto* run = std::get_if<TextRun>(&shape)) {
            if (run->y > 165 && run->y < kTextBottom + kLineHeight / 2 && !Squeezed(Text(*run)).empty())
                bottom = std::max(bottom, run->y - kFormBaseline + kLineHeight);
        } else if (const auto* line = std::get_if<LineShape>(&shape)) {
            if (std::min(line->y1, line->y2) > 165) bottom = std::max({bottom, line->y1, line->y2});
        }
    }
    return static_cast<int>(std::ceil((bottom - kTextTop) / kLineHeight - 0.1));  // a rule just under a line
}

/// Whether a blank line stands where page `p` goes on from the page before:
/// blank lines that end the last form shown there, or a blank form placed
/// between. One of them stays where what page `p` holds would follow on.
inline int BlankLineBetween(const LaidOutReport& report, std::size_t p, FormsOf& form)
{
    const auto shown = [&](const Placed& x) {
        const ChapterItem& item = report.chapters[x.chapter].items[x.item];
        if (item.kind != ItemKind::Place) return item.kind != ItemKind::HeadStart;
        const auto& f = form(item.form);
        return !item.figure.empty() || (f && !ShownLines(*f, item.values).empty());
    };
    const auto& before = report.pages[p - 1].placed;
    const auto last =
        std::find_if(before.rbegin(), before.rend(), [&](const Placed& x) { return !x.repeated && shown(x); });
    const auto& now = report.pages[p].placed;
    const auto next = std::find_if(now.begin(), now.end(), [](const Placed& x) { return !x.repeated; });
    if (last == before.rend() || next == now.end() || last->chapter != next->chapter) return 0;
    const auto& items = report.chapters[last->chapter].items;
    for (std::size_t i = last->item; i < next->item; ++i) {
        if (items[i].kind != ItemKind::Place) continue;
        const auto& f = form(items[i].form);
        if (f && TextLines(*f) > FormLines(*f)) return 1;
    }
    return 0;
}

/// Lines a heading or a caption takes: a section's heading prints a blank
/// line above itself.
inline int HeadingLines(const ChapterItem& heading)
{
    return heading.kind == ItemKind::Heading && heading.level == 0 ? 2 : 1;
}

/// Rows a table's tail holds at least on a page of its own before a new page.
inline constexpr std::size_t kLoneTailRows = 6;

/// Lines a page holds at most (its repeated head counted) where it holds
/// nothing but a table's tail standing alone: two fifths of its text lines.
inline constexpr int kLoneTailLines = kTextLinesOfAPage * 2 / 5;

/// Every way the pages split a table, its head, its note or a heading from
/// what they belong to, one message each. A table is a head placed before
/// its "$H head" with the rows up to the "$H  ", or two or more placements
/// of one form in a row outside a repeated head (a list); its note is a text
/// of two to four lines placed just after its rows, or its closing line, a
/// text of one to four lines after them past blank forms (no title of a
/// table that follows), or its closing block, a text of any length after
/// them past blank forms that ends the table's section (a key, results per
/// range). On the pages:
///   - a table of three rows or fewer stands whole on one page, a longer one
///     leaves at least two rows on every page it spans;
///   - a table's head stands on the page of its first rows, its note,
///     closing line or closing block on the page of its last rows, a
///     heading on the page of what follows it;
///   - a page that holds nothing but a table's tail (under its repeated
///     head, with its note) holds what could not stand on the page before,
///     and belongs to a table too tall to stand whole on a page; before a
///     new page such a tail holds kLoneTailRows rows at least, where the
///     page before holds enough to give them; and it is no lone tail page
///     (kLoneTailLines lines or fewer) while the chapter goes on after the
///     table: what follows shares such a page;
///   - no page that goes on from the page before and holds nothing but a
///     table's tail or a short table (no figure) in kLoneTailLines lines or
///     fewer stands before a new page of its chapter (a lone tail before a
///     figure of any kind, a new table or a text);
///   - a page that the page before did not end by a new-page placement
///     holds more than the page before had room for, with one blank line
///     between them where the forms put blank lines there.
inline std::vector<std::string> PageBreakFaults(const LaidOutReport& report)
{
    std::vector<std::string> faults;
    FormsOf form(report.folder);
    // Where each placement of each chapter landed; which pages hold what.
    const auto pageName = [](std::size_t p) { return "page " + std::to_string(p + 1); };
    std::map<std::pair<std::size_t, std::size_t>, std::size_t> pageOf;
    for (std::size_t p = 0; p < report.pages.size(); ++p)
        for (const Placed& placed : report.pages[p].placed)
            if (!placed.repeated) pageOf.emplace(std::make_pair(placed.chapter, placed.item), p);
    const auto blank = [&](const ChapterItem& item) {
        if (item.kind != ItemKind::Place || !item.figure.empty()) return false;
        const auto& f = form(item.form);
        return !f || ShownLines(*f, item.values).empty();
    };
    for (std::size_t p = 1; p < report.pages.size(); ++p) {
        // A page that a new-page placement starts (after headings and blank forms) is left out.
        const auto& placed = report.pages[p].placed;
        const auto start = std::find_if(placed.begin(), placed.end(), [&](const Placed& x) {
            const ChapterItem& item = report.chapters[x.chapter].items[x.item];
            if (x.repeated || item.kind == ItemKind::Heading || item.kind == ItemKind::Caption) return false;
            return item.newPage || !blank(item);
        });
        if (start == placed.end() || report.pages[p - 1].placed.empty()) continue;
        const ChapterItem& item = report.chapters[start->chapter].items[start->item];
        if (report.pages[p - 1].placed.back().chapter != start->chapter || item.newPage) continue;
        int repeated = 0;  // lines of a head repeated at the page's top
        for (const Placed& x : placed)
            if (x.repeated) {
                const auto& f = form(report.chapters[x.chapter].items[x.item].form);
                repeated += f ? FormLines(*f) : 0;
            }
        const int used = UsedLines(report.pages[p]) - repeated + BlankLineBetween(report, p, form);
        const int free = kTextLinesOfAPage - UsedLines(report.pages[p - 1]);
        if (used <= free)
            faults.push_back(pageName(p) + " holds " + std::to_string(used) + " lines, which fit in the " +
                             std::to_string(free) + " free lines of " + pageName(p - 1));
    }
    // A lone tail page: a page that goes on from the page before and holds
    // nothing but a table's tail or a short table (with its title, head,
    // closing block, headings and texts; no figure), in kLoneTailLines or
    // fewer, before a new page of its chapter: what follows shares such a
    // page (a page-tall figure drawn smaller under it), whatever the table
    // and the figure.
    for (std::size_t p = 1; p + 1 < report.pages.size(); ++p) {
        const auto starts = [&](std::size_t q) {
            const auto& placed = report.pages[q].placed;
            return std::find_if(placed.begin(), placed.end(), [&](const Placed& x) {
                const ChapterItem& item = report.chapters[x.chapter].items[x.item];
                if (x.repeated || item.kind == ItemKind::Heading || item.kind == ItemKind::Caption) return false;
                return item.newPage || !blank(item);
            });
        };
        const auto start = starts(p), next = starts(p + 1);
        if (start == report.pages[p].placed.end() || next == report.pages[p + 1].placed.end()) continue;
        const std::size_t c = start->chapter;
        if (report.pages[p - 1].placed.empty() || report.pages[p - 1].placed.back().chapter != c) continue;
        const auto& items = report.chapters[c].items;
        if (items[start->item].newPage || next->chapter != c || !items[next->item].newPage) continue;
        // A sheet under its caption takes a page of its own.
        if (std::any_of(report.pages[p + 1].placed.begin(), report.pages[p + 1].placed.end(), [&](const Placed& x) {
                return !x.repeated && x.chapter == c && items[x.item].kind == ItemKind::Caption;
            }))
            continue;
        // A table's row: a placement under a repeated head ("$H form" ..
        // "$H  "), or one of two or more placements of one form in a row.
        const auto row = [&](std::size_t i) {
            const auto same = [&](std::size_t a, std::size_t b) {
                return items[a].kind == ItemKind::Place && items[b].kind == ItemKind::Place &&
                       SameName(items[a].form, items[b].form);
            };
            if (items[i].kind != ItemKind::Place || !items[i].figure.empty()) return false;
            for (std::size_t k = i; k-- > 0;) {
                if (items[k].kind == ItemKind::HeadEnd) break;
                if (items[k].kind == ItemKind::HeadStart) return true;
            }
            return (i > 0 && same(i - 1, i)) || (i + 1 < items.size() && same(i, i + 1));
        };
        bool table = false, other = false;
        for (const Placed& x : report.pages[p].placed) {
            if (x.repeated) continue;
            const ChapterItem& item = report.chapters[x.chapter].items[x.item];
            other = other || x.chapter != c || item.kind == ItemKind::Figure || !item.figure.empty();
            table = table || (x.chapter == c && row(x.item));
        }
        const int used = UsedLines(report.pages[p]);
        if (table && !other && used <= kLoneTailLines)
            faults.push_back(pageName(p) + " is a lone tail page: it holds only the " + std::to_string(used) +
                             "-line tail of a table, " + report.chapters[c].fileName + " item " +
                             std::to_string(next->item + 1) + " (" +
                             (items[next->item].form.empty() ? items[next->item].figure : items[next->item].form) +
                             ") following on a new page after");
    }
    // A heading block alone: a page holding, besides a heading, only texts
    // (no table, no figure) in less than half its lines, when a table goes
    // on with the chapter at the top of the next page.
    for (std::size_t p = 0; p + 1 < report.pages.size(); ++p) {
        const auto isTable = [&](const ChapterItem& item) {
            const auto& f = form(item.form);
            return item.kind == ItemKind::Place && f && !std::holds_alternative<TextForm>(f->body);
        };
        bool heading = false, onlyBlock = true;
        std::optional<std::size_t> chapter;
        for (const Placed& x : report.pages[p].placed) {
            if (x.repeated) continue;
            const ChapterItem& item = report.chapters[x.chapter].items[x.item];
            chapter = x.chapter;
            if (item.kind == ItemKind::Heading || item.kind == ItemKind::Caption)
                heading = true;
            else if (item.kind == ItemKind::Figure || !item.figure.empty() || isTable(item))
                onlyBlock = false;
        }
        if (!heading || !onlyBlock || UsedLines(report.pages[p]) * 2 > kTextLinesOfAPage) continue;
        const auto next = std::find_if(report.pages[p + 1].placed.begin(),
                                       report.pages[p + 1].placed.end(),
                                       [](const Placed& x) { return !x.repeated; });
        if (next == report.pages[p + 1].placed.end() || next->chapter != *chapter) continue;
        const ChapterItem& first = report.chapters[next->chapter].items[next->item];
        if (isTable(first) && !first.newPage)
            faults.push_back(pageName(p) + " holds only a heading block, the table it leads into starts on " +
                             pageName(p + 1));
    }
    for (std::size_t c = 0; c < report.chapters.size(); ++c) {
        const Chapter& chapter = report.chapters[c];
        const auto& items = chapter.items;
        const auto page = [&](std::size_t i) -> std::optional<std::size_t> {
            const auto found = pageOf.find({c, i});
            if (found == pageOf.end()) return std::nullopt;
            return found->second;
        };
        const auto shows = [&](std::size_t i) {
            const ChapterItem& item = items[i];
            if (item.kind == ItemKind::Figure) return true;
            if (item.kind != ItemKind::Place) return false;
            if (!item.figure.empty()) return true;
            const auto& f = form(item.form);
            return f && !ShownLines(*f, item.values).empty();
        };
        const auto lines = [&](std::size_t i) {
            const auto& f = form(items[i].form);
            return f ? FormLines(*f) : 0;
        };
        const auto where = [&](std::size_t i) {
            return chapter.fileName + " item " + std::to_string(i + 1) + " (" +
                   (items[i].form.empty() ? items[i].figure : items[i].form) + ")";
        };
        // Headings stand with what follows them.
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (items[i].kind != ItemKind::Heading && items[i].kind != ItemKind::Caption) continue;
            std::size_t next = i + 1;
            while (next < items.size() && !shows(next)) ++next;
            if (next < items.size() && page(i) && page(next) && *page(i) != *page(next))
                faults.push_back(pageName(*page(i)) + ": the heading \"" + Squeezed(PlainText(items[i].text)) +
                                 "\" stands apart from what follows it on " + pageName(*page(next)));
        }
        // The tables and lists of the chapter.
        struct Table {
            std::optional<std::size_t> head;  // placed just before its "$H"
            std::vector<std::size_t> rows;
            std::size_t end = 0;  // the item after its rows
        };
        std::vector<Table> tables;
        bool repeating = false;
        for (std::size_t i = 0; i < items.size(); ++i) {
            const ChapterItem& item = items[i];
            if (item.kind == ItemKind::HeadEnd) repeating = false;
            if (item.kind == ItemKind::HeadStart) {
                repeating = true;
                if (i == 0 || items[i - 1].kind != ItemKind::Place || !SameName(items[i - 1].form, item.form)) continue;
                Table table;
                table.head = i - 1;
                std::size_t k = i + 1;
                for (; k < items.size(); ++k) {
                    if (items[k].kind == ItemKind::HeadStart || items[k].kind == ItemKind::HeadEnd) break;
                    if (shows(k)) table.rows.push_back(k);
                }
                table.end = k;
                if (!table.rows.empty()) tables.push_back(table);
                continue;
            }
            if (repeating || item.kind != ItemKind::Place || item.form.empty() || !shows(i)) continue;
            if (i > 0 && items[i - 1].kind == ItemKind::Place && SameName(items[i - 1].form, item.form)) continue;
            if (i + 1 < items.size() && items[i + 1].kind == ItemKind::HeadStart) continue;  // a table's head
            Table list;
            std::size_t k = i;
            for (; k < items.size() && items[k].kind == ItemKind::Place && SameName(items[k].form, item.form); ++k)
                list.rows.push_back(k);
            list.end = k;
            if (list.rows.size() >= 2) tables.push_back(list);
        }
        // Whether nothing but blank forms stands between `from` and the next
        // heading or new page.
        const auto endsSection = [&](std::size_t from) {
            for (std::size_t j = from; j < items.size(); ++j) {
                const ChapterItem& item = items[j];
                if (item.kind == ItemKind::Heading || item.kind == ItemKind::Caption) return true;
                if (item.kind != ItemKind::Place && item.kind != ItemKind::Figure) continue;
                if (item.newPage) return true;
                if (shows(j)) return false;
            }
            return false;
        };
        // Whether a line read without blanks begins a note ("*", "※").
        const auto startsNote = [](const std::string& line) {
            return line.rfind("*", 0) == 0 || line.rfind("※", 0) == 0;
        };
        // Whether page p holds, besides the table it starts, only a heading
        // block leading into it (a heading at its top, then texts): kept
        // whole, the table would leave it alone.
        const auto leadsInOnly = [&](std::size_t p, const auto& table) {
            bool heading = false, first = true;
            for (const Placed& x : report.pages[p].placed) {
                if (x.repeated || x.chapter != c) continue;
                const ChapterItem& item = items[x.item];
                if (item.kind == ItemKind::Heading || item.kind == ItemKind::Caption) {
                    heading = heading || first;  // the block opens the page
                    first = false;
                    continue;
                }
                first = false;
                const bool own =
                    std::find(table.rows.begin(), table.rows.end(), x.item) != table.rows.end() || table.head == x.item;
                if (item.kind != ItemKind::Place || !item.figure.empty()) return false;
                const auto& f = form(item.form);
                if (!own && f && !std::holds_alternative<TextForm>(f->body)) return false;
            }
            return heading;
        };
        // Whether page p, going on from the page before, opens with the
        // rows of another table: kept whole on the next page, the table
        // would leave that tail alone.
        const auto afterTail = [&](std::size_t p, const Table& table) {
            const auto top = std::find_if(report.pages[p].placed.begin(),
                                          report.pages[p].placed.end(),
                                          [](const Placed& x) { return !x.repeated; });
            if (top == report.pages[p].placed.end() || top->chapter != c || items[top->item].newPage) return false;
            return std::any_of(tables.begin(), tables.end(), [&](const Table& other) {
                return &other != &table &&
                       std::find(other.rows.begin(), other.rows.end(), top->item) != other.rows.end();
            });
        };
        for (const Table& table : tables) {
            std::map<std::size_t, std::size_t> rowsOn;  // page -> rows
            int rowLines = 0;
            for (std::size_t r : table.rows) {
                if (const auto p = page(r)) ++rowsOn[*p];
                rowLines += lines(r);
            }
            if (rowsOn.empty()) continue;
            const std::string name = "the table of " + std::to_string(table.rows.size()) + " rows at " +
                                     where(table.head.value_or(table.rows.front()));
            const std::size_t first = rowsOn.begin()->first, last = rowsOn.rbegin()->first;
            if (first != last && table.rows.size() <= 3) faults.push_back(name + " is split");
            if (first != last)
                for (const auto& [p, count] : rowsOn)
                    if (count < 2)
                        faults.push_back(name + " leaves " + std::to_string(count) + " row on " + pageName(p));
            if (table.head && page(*table.head) && *page(*table.head) != first)
                faults.push_back(name + ": its head stands on " + pageName(*page(*table.head)) + ", its rows from " +
                                 pageName(first));
            // Its note: a text of two to four lines just after its rows.
            std::size_t n = table.end;
            if (n < items.size() && items[n].kind == ItemKind::HeadEnd) ++n;
            std::optional<std::size_t> note;
            if (n < items.size() && items[n].kind == ItemKind::Place && !items[n].newPage && form(items[n].form) &&
                std::holds_alternative<TextForm>(form(items[n].form)->body) &&
                !(n + 1 < items.size() && items[n + 1].kind == ItemKind::HeadStart)) {
                const std::vector<std::string> shown = ShownLines(*form(items[n].form), items[n].values);
                if (shown.size() >= 2 && shown.size() <= 4 && lines(n) <= 4) note = n;
                if (!shown.empty() && startsNote(shown.front())) note = n;  // a note of any length
            }
            // Or its closing line: a text of one to four lines past blank
            // forms after its rows, that is no title of a table after it.
            bool closing = false;
            if (!note) {
                std::size_t k = n;
                while (k < items.size() && items[k].kind == ItemKind::Place && !items[k].newPage &&
                       items[k].figure.empty() && !shows(k))
                    ++k;
                const auto isTable = [&](std::size_t i) {
                    return i < items.size() && items[i].kind == ItemKind::Place && form(items[i].form) &&
                           !std::holds_alternative<TextForm>(form(items[i].form)->body);
                };
                if (k > n && k < items.size() && items[k].kind == ItemKind::Place && !items[k].newPage &&
                    form(items[k].form) && std::holds_alternative<TextForm>(form(items[k].form)->body) &&
                    !(k + 1 < items.size() && items[k + 1].kind == ItemKind::HeadStart) && !isTable(k + 1)) {
                    const std::vector<std::string> shown = ShownLines(*form(items[k].form), items[k].values);
                    if ((shown.size() >= 1 && shown.size() <= 4 && lines(k) <= 4) ||
                        (!shown.empty() && startsNote(shown.front()))) {
                        note = k;
                        closing = true;
                    }
                }
            }
            // Or its closing block: a text of any length past blank forms
            // after its rows that ends the table's section (nothing but blank
            // forms between it and the next heading or new page): a key,
            // results per range.
            bool block = false;
            if (!note) {
                std::size_t k = n;
                while (k < items.size() && items[k].kind == ItemKind::Place && !items[k].newPage &&
                       items[k].figure.empty() && !shows(k))
                    ++k;
                if (k < items.size() && items[k].kind == ItemKind::Place && !items[k].newPage &&
                    items[k].figure.empty() && form(items[k].form) &&
                    std::holds_alternative<TextForm>(form(items[k].form)->body) && endsSection(k + 1)) {
                    note = k;
                    block = true;
                }
            }
            if (note && page(*note) && *page(*note) != last)
                faults.push_back(name +
                                 (block     ? ": its closing block stands on "
                                  : closing ? ": its closing line stands on "
                                            : ": its note stands on ") +
                                 pageName(*page(*note)) + ", its last rows on " + pageName(last));
            // The notes that follow it close the table with it, past blank forms.
            for (std::size_t k = note ? *note + 1 : items.size(); k < items.size(); ++k) {
                if (items[k].kind != ItemKind::Place || items[k].newPage || !items[k].figure.empty() ||
                    !form(items[k].form) || !std::holds_alternative<TextForm>(form(items[k].form)->body))
                    break;
                const std::vector<std::string> shown = ShownLines(*form(items[k].form), items[k].values);
                if (shown.empty()) continue;
                if (!startsNote(shown.front())) break;
                if (page(k) && *page(k) != last)
                    faults.push_back(name + ": the note \"" + shown.front() + "\" after it stands on " +
                                     pageName(*page(k)) + ", its last rows on " + pageName(last));
            }
            // A page holding nothing but the table's tail.
            if (first == last) continue;
            bool alone = true;
            int tail = 0;
            for (const Placed& placed : report.pages[last].placed) {
                if (placed.repeated || placed.chapter != c) continue;
                const std::size_t i = placed.item;
                const bool own = std::find(table.rows.begin(), table.rows.end(), i) != table.rows.end();
                if (own || (note && i == *note))
                    tail += lines(i);
                else if ((items[i].kind == ItemKind::Place || items[i].kind == ItemKind::Figure) && shows(i))
                    alone = false;
            }
            if (!alone) continue;
            // What the chapter shows after the table, past its notes: it shares a lone tail's page.
            std::optional<std::size_t> follows;
            for (std::size_t k = table.end; k < items.size() && !follows; ++k) {
                if ((note && k == *note) || !shows(k)) continue;
                const std::vector<std::string> shown =
                    items[k].kind == ItemKind::Place && items[k].figure.empty() && form(items[k].form)
                        ? ShownLines(*form(items[k].form), items[k].values)
                        : std::vector<std::string>{};
                if (!items[k].newPage && !shown.empty() && startsNote(shown.front())) continue;
                follows = k;
            }
            // (Before a new page, the page rule of every tail below names it.)
            if (const int used = UsedLines(report.pages[last]);
                follows && !items[*follows].newPage && used <= kLoneTailLines)
                faults.push_back(pageName(last) + " is a lone tail page: it holds only the " + std::to_string(used) +
                                 "-line tail of " + name + ", " + where(*follows) + " following on a page after");
            // Before a new page (or the chapter's end), such a tail holds
            // kLoneTailRows rows at least where the page before can give them.
            const bool newPageAfter = !follows || items[*follows].newPage;
            const std::size_t tailRows = rowsOn[last], before = rowsOn.count(last - 1) ? rowsOn[last - 1] : 0;
            if (newPageAfter && tailRows < kLoneTailRows && tailRows + before >= kLoneTailRows + 2)
                faults.push_back(pageName(last) + " holds only the " + std::to_string(tailRows) + "-row tail of " +
                                 name + " before a new page, fewer than " + std::to_string(kLoneTailRows) + " rows");
            const int free = kTextLinesOfAPage - UsedLines(report.pages[last - 1]);
            int headLines = table.head ? lines(*table.head) : 0;
            // A title of one line just before the head goes with it.
            std::size_t top = table.head.value_or(table.rows.front());
            if (top > 0 && items[top - 1].kind == ItemKind::Place && form(items[top - 1].form) &&
                ShownLines(*form(items[top - 1].form), items[top - 1].values).size() == 1)
                headLines += lines(--top);
            // So do headings just above, with the blank forms after them, and
            // a line of text between a heading and the table (the heading's block).
            int blanks = 0;
            for (std::size_t k = top; k-- > 0;) {
                const ChapterItem& item = items[k];
                if (item.kind == ItemKind::Heading || item.kind == ItemKind::Caption) {
                    headLines += blanks + HeadingLines(item);
                    blanks = 0;
                } else if (item.kind == ItemKind::Place && !shows(k) && form(item.form)) {
                    blanks += TextLines(*form(item.form));
                } else if (k + 1 == top && item.kind == ItemKind::Place && form(item.form) &&
                           std::holds_alternative<TextForm>(form(item.form)->body) &&
                           ShownLines(*form(item.form), item.values).size() == 1 && k > 0 &&
                           (items[k - 1].kind == ItemKind::Heading || items[k - 1].kind == ItemKind::Caption)) {
                    headLines += TextLines(*form(item.form));
                } else {
                    break;
                }
            }
            const int whole = headLines + rowLines + (note ? lines(*note) : 0);
            if (tail <= free)
                faults.push_back(pageName(last) + " holds only the " + std::to_string(tail) + "-line tail of " + name +
                                 ", which fits in the " + std::to_string(free) + " free lines of " +
                                 pageName(last - 1));
            else if (whole <= kTextLinesOfAPage && !leadsInOnly(first, table) && !afterTail(first, table))
                faults.push_back(pageName(last) + " holds only the tail of " + name + ", which fits whole on a page (" +
                                 std::to_string(whole) + " lines)");
        }
    }
    return faults;
}

/// The texts of a report's chapters by what they are to a page break: the
/// headings, the lines of a heading block (a one-line text just under a
/// heading), a table's head (its "$0 head" before "$H head", or a title of
/// one line just before a table of another form), a table's closing lines
/// (a text of up to three lines just after its rows, past blank forms) and
/// every other line placed. A text that is placed as two of these counts as
/// neither head nor heading.
struct BreakTexts {
    std::set<std::string> headings, block, heads, closings, others;
    bool Head(const std::string& s) const { return heads.count(s) && !others.count(s); }
    bool Heading(const std::string& s) const { return headings.count(s) && !others.count(s); }
    bool BlockLine(const std::string& s) const { return Heading(s) || Head(s) || (block.count(s) && !others.count(s)); }
};
inline BreakTexts BreakTextsOf(const LaidOutReport& report)
{
    BreakTexts texts;
    FormsOf form(report.folder);
    for (const Chapter& chapter : report.chapters) {
        const auto& items = chapter.items;
        const auto lines = [&](std::size_t i) -> std::vector<std::string> {
            if (i >= items.size() || items[i].kind != ItemKind::Place || !form(items[i].form)) return {};
            return ShownLines(*form(items[i].form), items[i].values);
        };
        const auto place = [&](std::size_t i) { return i < items.size() && items[i].kind == ItemKind::Place; };
        const auto table = [&](std::size_t i) {
            return place(i) && form(items[i].form) && !std::holds_alternative<TextForm>(form(items[i].form)->body);
        };
        const auto sameForm = [&](std::size_t a, std::size_t b) {
            return place(a) && place(b) && SameName(items[a].form, items[b].form);
        };
        // A table of one row whose first cell spans every column: a caption row ("ステップ12").
        const auto spanning = [&](std::size_t i) {
            const auto* t = std::get_if<TableForm>(&form(items[i].form)->body);
            return t != nullptr && t->rows.size() == 1 && t->widths.size() > 1 && !t->rows[0].empty() &&
                   t->rows[0][0].span == static_cast<int>(t->widths.size());
        };
        // The first item after `i` that shows something, past blank forms and a head's end.
        const auto nextShown = [&](std::size_t i) {
            std::size_t k = i + 1;
            while (k < items.size() &&
                   (items[k].kind == ItemKind::HeadEnd || (place(k) && items[k].figure.empty() && lines(k).empty())))
                ++k;
            return k;
        };
        bool repeating = false;
        std::size_t lastRow = SIZE_MAX;  // the last row of the table just ended
        for (std::size_t i = 0; i < items.size(); ++i) {
            const ChapterItem& item = items[i];
            if (item.kind == ItemKind::Heading || item.kind == ItemKind::Caption) {
                texts.headings.insert(Squeezed(PlainText(item.text)));
                continue;
            }
            if (item.kind == ItemKind::HeadStart) repeating = true;
            if (item.kind == ItemKind::HeadEnd) repeating = false;
            if (!place(i)) continue;
            const std::vector<std::string> shown = lines(i);
            std::set<std::string>* into = &texts.others;
            std::size_t before = i;
            while (before > 0 && place(before - 1) && lines(before - 1).empty() && items[before - 1].figure.empty())
                --before;
            const bool underHeading = before > 0 && (items[before - 1].kind == ItemKind::Heading ||
                                                     items[before - 1].kind == ItemKind::Caption);
            const bool startsTable =
                (place(i + 1) && i + 2 < items.size() && items[i + 2].kind == ItemKind::HeadStart &&
                 SameName(items[i + 1].form, items[i + 2].form)) ||
                (table(i + 1) && sameForm(i + 1, i + 2));
            if (i + 1 < items.size() && items[i + 1].kind == ItemKind::HeadStart &&
                SameName(items[i].form, items[i + 1].form)) {
                into = &texts.heads;  // "$0 head" then "$H head"
            } else if (shown.size() == 1 && startsTable && (!table(i) || spanning(i)) && !sameForm(i, i + 1) &&
                       !(i > 0 && sameForm(i - 1, i))) {
                into = &texts.heads;  // a title of one line over a table: a text, or a table of one cell
            } else if (shown.size() == 1 && underHeading && !table(i)) {
                into = &texts.block;
            } else if (lastRow != SIZE_MAX && !table(i) && shown.size() <= 3 && !repeating) {
                into = &texts.closings;  // a short text after a table's rows
            }
            into->insert(shown.begin(), shown.end());
            // Where this is the last row of a table or list, what follows may close it.
            const std::size_t next = nextShown(i);
            const bool row = table(i) && (repeating || (i > 0 && sameForm(i - 1, i)) || sameForm(i, i + 1));
            const bool ends =
                next >= items.size() || !sameForm(i, next) || (repeating && items[i + 1].kind == ItemKind::HeadEnd);
            lastRow = row && ends && into == &texts.others ? i : SIZE_MAX;
            if (into == &texts.closings) lastRow = SIZE_MAX;
        }
    }
    return texts;
}

/// Whether a line is a note: it begins with "*" or "※".
inline bool IsNoteLine(const std::string& squeezed)
{
    return squeezed.rfind("*", 0) == 0 || squeezed.rfind("※", 0) == 0;
}

/// Every way the pages' own text strands a part of a table or a heading at
/// a page break within a chapter, one message each:
///   - a table's head (or its title) or a heading as the last line of a page;
///   - a page whose lines are all headings, heading lines and table heads;
///   - a closing line of up to three lines or a note of any length as the
///     first line of a page (under a head repeated there);
///   - a page holding under a repeated head no more than the last three
///     rows of a table (and its closing lines) before the next new page,
///     which fit in the free lines of the page before.
inline std::vector<std::string> StrandedTableParts(const LaidOutReport& report)
{
    const BreakTexts texts = BreakTextsOf(report);
    FormsOf forms(report.folder);
    std::vector<std::string> faults;
    const auto pageName = [](std::size_t p) { return "page " + std::to_string(p + 1); };
    // Whether page p + 1 goes on with the chapter of page p, not from a new-page placement.
    const auto goesOn = [&](std::size_t p) {
        if (p + 1 >= report.pages.size()) return false;
        const auto& before = report.pages[p].placed;
        const auto& now = report.pages[p + 1].placed;
        if (before.empty() || now.empty()) return false;
        for (const Placed& x : now) {
            if (x.repeated) continue;
            if (x.chapter != before.back().chapter) return false;
            const ChapterItem& item = report.chapters[x.chapter].items[x.item];
            if (item.kind == ItemKind::Place || item.kind == ItemKind::Figure) return !item.newPage;
        }
        return false;
    };
    std::vector<std::vector<std::string>> pageLines;
    for (const Page& page : report.pages) {
        std::vector<std::string> lines;
        for (const auto& [y, text] : PageLines(page)) lines.push_back(text);
        pageLines.push_back(std::move(lines));
    }
    for (std::size_t p = 0; p < report.pages.size(); ++p) {
        const std::vector<std::string>& lines = pageLines[p];
        if (lines.empty()) continue;
        const bool next = goesOn(p), previous = p > 0 && goesOn(p - 1);
        if (next && (texts.Head(lines.back()) || texts.Heading(lines.back())))
            faults.push_back(pageName(p) + " ends with the " + (texts.Head(lines.back()) ? "table head" : "heading") +
                             " \"" + lines.back() + "\", what it heads on " + pageName(p + 1));
        if (next && std::all_of(lines.begin(), lines.end(), [&](const std::string& s) { return texts.BlockLine(s); }))
            faults.push_back(pageName(p) + " holds only a heading block (\"" + lines.front() + "\" ...)");
        if (!previous) continue;
        // Under a head repeated at the top.
        std::size_t top = 0;
        while (top < lines.size() && texts.Head(lines[top])) ++top;
        if (top < lines.size() && (texts.closings.count(lines[top]) || IsNoteLine(lines[top])) &&
            !texts.Head(lines[top])) {
            std::size_t end = top + 1;
            while (end < lines.size() && (texts.closings.count(lines[end]) || IsNoteLine(lines[end]))) ++end;
            if (end - top <= 3 || IsNoteLine(lines[top]))  // a note of any length
                faults.push_back(pageName(p) + " opens with the closing line or note \"" + lines[top] +
                                 "\", apart from the rows it closes on " + pageName(p - 1));
        }
        // A short tail before the next new page, under its repeated head: a
        // table that starts on the page with its own head is no tail.
        const auto& placed = report.pages[p].placed;
        const bool underRepeatedHead = !placed.empty() && placed.front().repeated;
        if (next || top >= lines.size() || !underRepeatedHead) continue;
        std::size_t rows = 0;
        bool tailOnly = true;
        for (std::size_t k = top; k < lines.size(); ++k) {
            if (texts.closings.count(lines[k]) || IsNoteLine(lines[k])) continue;
            if (texts.others.count(lines[k]) && !texts.Heading(lines[k]) && !texts.block.count(lines[k]))
                ++rows;
            else
                tailOnly = false;
        }
        const int used = UsedLines(report.pages[p]) - static_cast<int>(top) + BlankLineBetween(report, p, forms);
        const int free = kTextLinesOfAPage - UsedLines(report.pages[p - 1]);
        if (tailOnly && rows >= 1 && rows <= 3 && used <= free)
            faults.push_back(pageName(p) + " holds only a tail of " + std::to_string(rows) + " row(s) (" +
                             std::to_string(used) + " lines), which fits in the " + std::to_string(free) +
                             " free lines of " + pageName(p - 1));
    }
    return faults;
}

// ---- labels placed against labels due: cap beam, elastic limit, study levels ----

/// The texts of figure `file` that stand clear of every other text and line
/// (CheckLabels), blanks left out, each as often as it is written clear.
inline std::vector<std::string> LegibleTexts(const fs::path& file)
{
    Warnings warnings;
    const auto figure = ReadFigure(file, warnings);
    if (!figure) return {};
    const CheckedLabels checked = CheckLabels(*figure, "");
    std::vector<std::string> read;
    for (std::size_t k = 0; k < checked.texts.size(); ++k) {
        if (!checked.clear[k]) continue;
        std::string text;
        for (const char ch : checked.texts[k].text)
            if (ch != ' ') text += ch;
        read.push_back(text);
    }
    return read;
}

/// A value as the figures print it with "%.3f", with no sign on a zero.
inline std::string Decimals3(double v)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", v);
    return std::string(text) == "-0.000" ? "0.000" : text;
}

/// The cap-beam figure `file` ("ZM_PCU.PZK") of a PC deck whose cap-beam
/// dimensions a..g are `dims` (m): one label due for each dimension its
/// figure writes (e only where it is above 0) and for the section's widths
/// h1, h2, h1; placed where the figure writes it clear of every other text
/// and line. A message for each that is not.
inline LabelCount CapBeamLabelCount(const fs::path& file, const std::vector<double>& dims)
{
    std::vector<std::string> due;
    for (std::size_t k = 0; k < dims.size(); ++k)
        if (k != 4 || dims[k] > 0) due.push_back(Decimals3(dims[k]));
    for (const char* width : {"h1", "h2", "h1"}) due.emplace_back(width);
    std::vector<std::string> read = LegibleTexts(file);
    LabelCount count;
    count.due = static_cast<int>(due.size());
    for (const std::string& text : due) {
        const auto at = std::find(read.begin(), read.end(), text);
        if (at != read.end()) {
            read.erase(at);
            ++count.placed;
        } else {
            count.faults.push_back(file.filename().string() + ": the cap-beam label \"" + text +
                                   "\" is written clear nowhere on the figure");
        }
    }
    return count;
}

/// The elastic-limit mark's label on load-displacement figure `file`
/// ("ZM_HSGd.PZK" of direction d): one due; placed where the figure writes
/// the step's title and its coefficient with its load clear of every other
/// text and line; listed where chapter 4 (`chapter`, "QSB_04HSIG.PDT") marks
/// the step in the direction's table (☆) or says in words that the limit
/// was not reached. A message where it is neither.
inline LabelCount ElasticLabelCount(const fs::path& file, const fs::path& chapter)
{
    static const std::regex values("水平震度[0-9.]+\\([-0-9.]+kN\\)");
    const std::vector<std::string> read = LegibleTexts(file);
    const bool title = std::any_of(read.begin(), read.end(), [](const std::string& t) {
        return t == "弾性限界" || t == "照査ステップ" || t == "限界未到達";
    });
    const bool load =
        std::any_of(read.begin(), read.end(), [](const std::string& t) { return std::regex_match(t, values); });
    LabelCount count{1, 0, {}};
    if (title && load) {
        count.placed = 1;
        return count;
    }
    // The direction's part of the chapter: up to its figure, past the figures before.
    const std::string name = file.filename().string();
    const int direction = name.size() > 6 ? name[6] - '0' : 0;
    std::ifstream in(chapter, std::ios::binary);
    std::string part, line;
    for (int figures = 0; std::getline(in, line) && figures <= direction;) {
        const std::string text = Cp932ToUtf8(line);
        if (text.find("ZM_HSG") != std::string::npos)
            ++figures;
        else if (figures == direction)
            part += text + "\n";
    }
    if (part.find("☆") != std::string::npos || part.find("弾性限界に達していません") != std::string::npos) {
        count.placed = count.listed = 1;
        return count;
    }
    count.faults.push_back(name + ": the elastic-limit mark's values are written neither on the figure nor in " +
                           chapter.filename().string());
    return count;
}

/// What a study-condition figure must show of its levels: the deck's top
/// and soffit, the seabed's levels (the front depth, and where the back
/// differs the back depth and the virtual ground between them; along the
/// face line the virtual ground), and the joint and tip of each pile.
struct StudyLevelsDue {
    std::vector<double> deck, seabed;
    int joints = 0, tips = 0;
};

/// The study figure's levels as labels, by kind.
struct StudyLevelCounts {
    LabelCount deck, seabed, joints, tips;
};

/// The levels `due` of study-condition figure `file` ("ZM_KNTn.PZK"):
/// placed where the drawing prints them (a deck or seabed level anywhere in
/// it, a joint's level under "継手位置" and a tip's level beside their pile,
/// on a note of it); listed where a table of the figure (its table page
/// "ZM_KNTnT.PZK" included) prints them: the deck's and seabed's levels in
/// any cell, the joints' and tips' in the row "継手位置" and "杭先端". A
/// message for each kind where fewer are written than are due.
inline StudyLevelCounts StudyLevelCount(const fs::path& file, const StudyLevelsDue& due)
{
    const std::string name = file.filename().string();
    std::vector<StudyRecord> records = StudyRecords(file);
    const fs::path tables = file.parent_path() / (file.stem().string() + "T" + file.extension().string());
    if (fs::exists(tables)) {
        records.emplace_back();  // no note reaches into the table page
        const std::vector<StudyRecord> more = StudyRecords(tables);
        records.insert(records.end(), more.begin(), more.end());
    }
    std::vector<double> drawn, cells;  // deck and seabed levels may stand among these
    int jointsDrawn = 0, tipsDrawn = 0, jointCells = 0, tipCells = 0;
    std::string head;  // of the table row being read, at page y `rowY`
    double rowY = 0;
    for (std::size_t k = 0; k < records.size(); ++k) {
        const StudyRecord& r = records[k];
        if (r.kind == StudyRecord::kNote) {
            std::size_t next = k + 1;
            while (next < records.size() && records[next].kind == StudyRecord::kLine) ++next;
            if (next >= records.size() || records[next].kind != StudyRecord::kText) continue;
            if (records[next].text == "継手位置" && next + 1 < records.size() &&
                records[next + 1].kind == StudyRecord::kText && PrintedLevel(records[next + 1].text)) {
                ++jointsDrawn;
                k = next + 1;
            } else if (PrintedLevel(records[next].text)) {
                ++tipsDrawn;
                k = next;
            }
            continue;
        }
        if (r.kind != StudyRecord::kText) {
            head.clear();
            continue;
        }
        const std::optional<double> level = PrintedLevel(r.text);
        if (!head.empty() && r.y == rowY) {  // a cell of the row
            if (level) {
                cells.push_back(*level);
                if (head == "継手位置") ++jointCells;
                if (head == "杭先端") ++tipCells;
            }
            continue;
        }
        head.clear();
        if (level) {
            drawn.push_back(*level);
        } else {
            head = r.text;
            rowY = r.y;
        }
    }
    // Each level due taken once, from the drawing first, then from the tables.
    const auto take = [](std::vector<double>& from, double v) {
        const auto at = std::find_if(from.begin(), from.end(), [v](double p) { return std::fabs(p - v) < 0.0006; });
        if (at == from.end()) return false;
        from.erase(at);
        return true;
    };
    const auto levels = [&](const std::vector<double>& wanted, const char* kind) {
        LabelCount count;
        count.due = static_cast<int>(wanted.size());
        for (const double v : wanted) {
            if (take(drawn, v)) {
                ++count.placed;
            } else if (take(cells, v)) {
                ++count.placed;
                ++count.listed;
            } else {
                count.faults.push_back(name + ": the " + kind + " level " + LevelText(v) +
                                       " is printed neither in the figure nor in its tables");
            }
        }
        return count;
    };
    const auto piles = [&](int wanted, int placed, int listed, const char* kind) {
        LabelCount count{wanted, std::min(wanted, placed + listed), {}};
        count.listed = std::min(listed, count.placed);
        if (count.placed < wanted)
            count.faults.push_back(name + ": " + std::to_string(count.placed) + " " + kind + " level(s) of " +
                                   std::to_string(wanted) + " printed beside their piles or in the pile table");
        return count;
    };
    StudyLevelCounts counts;
    counts.deck = levels(due.deck, "deck");
    counts.seabed = levels(due.seabed, "seabed");
    counts.joints = piles(due.joints, jointsDrawn, jointCells, "joint");
    counts.tips = piles(due.tips, tipsDrawn, tipCells, "tip");
    return counts;
}


// ---- The values of the section-force diagrams (chapter 5) ----

/// The blocks of an analysis step file ("D1005.dat", "jbH-1012.dat"): a
/// line whose first number is the count of rows, then that many rows of
/// numbers; each block's rows. Empty when the file does not read.
inline std::vector<std::vector<std::vector<double>>> StepFileBlocks(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::vector<std::vector<std::vector<double>>> blocks;
    const auto numbers = [](const std::string& line) {
        std::vector<double> v;
        std::istringstream words(line);
        for (double x; words >> x;) v.push_back(x);
        return v;
    };
    for (std::string line; std::getline(in, line);) {
        const std::vector<double> head = numbers(line);
        if (head.empty()) continue;
        const int n = static_cast<int>(head[0]);
        if (n < 0) return {};
        std::vector<std::vector<double>>& rows = blocks.emplace_back();
        for (int i = 0; i < n && std::getline(in, line); ++i) rows.push_back(numbers(line));
        if (static_cast<int>(rows.size()) != n) return {};
    }
    return blocks;
}

/// The name of the step file of `prefix` ("D", "H", "jbD", "jbH"), direction
/// d (0 or 1) and step s (0 first), as the analysis writes it.
inline std::string StepFileName(const std::string& prefix, int d, int s)
{
    char digits[16];
    std::snprintf(digits, sizeof digits, "%03d", s);
    return prefix + (d == 0 ? "1" : "-1") + digits + ".dat";
}

/// The direction, pile (0 first; -1 for the superstructure) and step of
/// a section-force diagram file ("ZM_P11005.PZK", "ZM_P1_10_5.PZK",
/// "ZM_JB1005.PZK"); none for another file.
struct DiagramOf {
    int direction = 0, pile = -1, step = 0;
};
inline std::optional<DiagramOf> DiagramFileOf(const fs::path& file)
{
    static const std::regex pile5("ZM_P([12])([1-9])([0-9]{3})\\.PZK"), pileLong("ZM_P([12])_([0-9]+)_([0-9]+)\\.PZK"),
        deck("ZM_JB([12])([0-9]{3,})\\.PZK");
    const std::string name = file.filename().string();
    std::smatch m;
    if (std::regex_match(name, m, pile5) || std::regex_match(name, m, pileLong))
        return DiagramOf{std::stoi(m[1]) - 1, std::stoi(m[2]) - 1, std::stoi(m[3])};
    if (std::regex_match(name, m, deck)) return DiagramOf{std::stoi(m[1]) - 1, -1, std::stoi(m[2])};
    return std::nullopt;
}

/// Labels placed against labels due on a figure, with how many of those
/// placed stand on a leader and how many are listed in a table beside it.
struct PlacedAside {
    LabelCount count;  // its `listed`: of those placed, listed beside the figure
    int onLeader = 0;
};

/// A figure text as it reads (blanks left out).
inline std::string TextOf(const FigText& t)
{
    std::string s;
    for (const Glyph& g : t.glyphs)
        if (g.utf8 != " ") s += g.utf8;
    return s;
}

/// The leader a figure text hangs on: a thin line (width 1) of `lines` that
/// ends beside the text's box (page units, y down: reading right from its
/// baseline start, or up the page at 90 degrees); none when it stands on none.
inline std::vector<FigLine>::const_iterator LeaderOf(const FigText& t, const std::vector<FigLine>& lines)
{
    constexpr double kBeside = 12;  // a leader stops this near its label
    int cells = 0;
    for (const Glyph& g : t.glyphs) cells += g.columns;
    const int length = cells * t.charWidth / 2;
    const QRectF box = (t.angle == 90 ? QRectF(t.x - t.height, t.y - length, t.height, length)
                                      : QRectF(t.x, t.y - t.height, length, t.height))
                           .adjusted(-kBeside, -kBeside, kBeside, kBeside);
    return std::find_if(lines.begin(), lines.end(), [&](const FigLine& l) {
        return l.width == 1 && box.contains(QPointF(l.x2, l.y2));
    });
}

/// The values a section-force diagram of chapter 5 (`file`, "ZM_P..." a
/// pile's, "ZM_JB..." the superstructure's) must write, as the step's own
/// result files give them (the "D"/"H" files of the piles, "jbD"/"jbH" of
/// the superstructure's chains with their count in "pilnumber.qqq", in the
/// figure's folder):
///  - `lengths`: the length axis' labels every 10 m from 0 to its end, the
///    longest pile's length raised to the next whole ten metres above it
///    (the chains' total length raised to the next whole metre above it),
///    each beside its point of the zero line or on a thin leader from it;
///  - `scales`: a value label at each tick of the moment and displacement
///    scales, the scales reaching beyond the step's largest moment and
///    displacement of the files.
/// A message for each label missing, each leader from another point and
/// each scale short of its values.
struct DiagramValueCounts {
    PlacedAside lengths, scales;
};
inline DiagramValueCounts DiagramValueCount(const fs::path& file)
{
    DiagramValueCounts counts;
    const std::string name = file.filename().string();
    const std::optional<DiagramOf> of = DiagramFileOf(file);
    if (!of) return counts;
    const bool deck = of->pile < 0;
    const fs::path folder = file.parent_path();
    const auto forces = StepFileBlocks(folder / StepFileName(deck ? "jbD" : "D", of->direction, of->step));
    const auto disps = StepFileBlocks(folder / StepFileName(deck ? "jbH" : "H", of->direction, of->step));
    Warnings warnings;
    const auto figure = ReadFigure(file, warnings);
    if (forces.empty() || disps.size() != forces.size() || !figure) {
        counts.lengths.count.faults.push_back(name + ": its step files or the figure do not read");
        return counts;
    }
    // The superstructure's chains are the first of the blocks, as many as
    // "pilnumber.qqq" counts (its first line's second number); the
    // connectors' chains follow them.
    std::size_t chains = forces.size();
    if (deck) {
        std::ifstream countFile(folder / "pilnumber.qqq");
        int piles = 0, deckChains = -1;
        if (!(countFile >> piles >> deckChains) || deckChains < 0 || static_cast<std::size_t>(deckChains) > chains) {
            DiagramValueCounts unread;
            unread.lengths.count.faults.push_back(name + ": pilnumber.qqq does not read");
            return unread;
        }
        chains = static_cast<std::size_t>(deckChains);
    }
    double longest = 0, total = 0, moment = 0, disp = 0;
    for (std::size_t c = 0; c < chains; ++c) {
        if (forces[c].empty()) continue;
        longest = std::max(longest, forces[c].back().at(0));
        total += forces[c].back().at(0);
        for (const std::vector<double>& row : forces[c])
            if (row.size() > 3) moment = std::max(moment, std::abs(row[3]));
        for (const std::vector<double>& row : disps[c])
            if (row.size() > 2) disp = std::max(disp, std::abs(row[2]));
    }
    const double axis = deck ? std::trunc(total) + 1 : (std::trunc(longest / 10) + 1) * 10;
    const double lengthScale = 4700 / axis;  // page units per metre
    // The zero line and where the length axis starts on it.
    const int zeroX = deck ? 2200 : 2050, startY = deck ? 5050 : 1250, down = deck ? -1 : 1;
    std::vector<FigText> texts;
    std::vector<FigLine> lines;
    for (const FigRecord& record : figure->records) {
        if (const auto* t = std::get_if<FigText>(&record)) texts.push_back(*t);
        if (const auto* l = std::get_if<FigLine>(&record)) lines.push_back(*l);
    }
    const auto textOf = [](const FigText& t) { return TextOf(t); };
    // Length labels.
    for (int v = 0; v <= axis + 1e-9; v += 10) {
        const std::string label = std::to_string(v);
        const int depth = startY + down * static_cast<int>(v * lengthScale);
        ++counts.lengths.count.due;
        const auto found = std::find_if(texts.begin(), texts.end(), [&](const FigText& t) {
            return textOf(t) == label && t.angle == (deck ? 90 : 0);
        });
        if (found == texts.end()) {
            counts.lengths.count.faults.push_back(name + ": the length " + label + " m is not written");
            continue;
        }
        const auto leader = LeaderOf(*found, lines);
        if (leader == lines.end()) {
            ++counts.lengths.count.placed;
            continue;
        }
        if (leader->x1 != zeroX || std::abs(leader->y1 - depth) > 1) {
            counts.lengths.count.faults.push_back(name + ": the length " + label + " m hangs on a leader from (" +
                                                  std::to_string(leader->x1) + ", " + std::to_string(leader->y1) +
                                                  "), not from its point of the zero line");
            continue;
        }
        ++counts.lengths.count.placed;
        ++counts.lengths.onLeader;
    }
    // Scale values: the ticks drawn on each scale line, the value labels
    // beside that line (a pile's above it, the superstructure's up the page
    // below it), and the largest of them against the files' values.
    static const std::regex value("-?[0-9]+\\.[0-9]+");
    const int momentY = deck ? 5050 : 850, dispY = deck ? 5700 : 1250;
    for (const auto& [y, largest, what] :
         {std::tuple{momentY, moment, "moment"}, std::tuple{dispY, disp, "displacement"}}) {
        int ticks = 0, labels = 0;
        double reach = 0;
        for (const FigLine& l : lines)
            if (l.width == 2 && l.x1 == l.x2 && l.y1 == y && l.y2 == y + (deck ? 20 : -20)) ++ticks;
        for (const FigText& t : texts) {
            const std::string s = textOf(t);
            const bool beside = deck ? (t.y > y && t.y <= y + 400) : (t.y > y - 100 && t.y <= y);
            if (!beside || !std::regex_match(s, value)) continue;
            ++labels;
            reach = std::max(reach, std::abs(std::atof(s.c_str())));
        }
        counts.scales.count.due += ticks;
        counts.scales.count.placed += std::min(ticks, labels);
        if (labels < ticks)
            counts.scales.count.faults.push_back(name + ": " + std::to_string(labels) + " value(s) written at the " +
                                                 std::to_string(ticks) + " ticks of the " + what + " scale");
        if (reach < largest)
            counts.scales.count.faults.push_back(name + ": the " + what + " scale ends at " + std::to_string(reach) +
                                                 ", short of the step's " + std::to_string(largest));
    }
    return counts;
}

/// The numbers frame-model sheet `sheet` lists at its foot (the texts after
/// the list's head "図中に置けない番号:"), and those it names on a leader.
struct FrameNumbersAside {
    std::set<std::string> listed, onLeader;
};
inline FrameNumbersAside FrameNumbersSetAside(const fs::path& sheet)
{
    FrameNumbersAside aside;
    Warnings warnings;
    const auto figure = ReadFigure(sheet, warnings);
    if (!figure) return aside;
    std::vector<FigLine> lines;
    for (const FigRecord& record : figure->records)
        if (const auto* l = std::get_if<FigLine>(&record)) lines.push_back(*l);
    static const std::string head = "図中に置けない番号:";
    for (const FigRecord& record : figure->records) {
        const auto* t = std::get_if<FigText>(&record);
        if (t == nullptr) continue;
        std::string text;
        for (const Glyph& g : t->glyphs) text += g.utf8;
        // The list's first line starts with its head, the lines after it
        // hold numbers only.
        const bool headed = text.rfind(head, 0) == 0;
        std::vector<std::string> words;
        std::istringstream read(headed ? text.substr(head.size()) : text);
        for (std::string word; read >> word;) words.push_back(word);
        const bool numbers = std::all_of(words.begin(), words.end(), IsFrameNumber);
        const bool listing = headed || (numbers && words.size() > 1);
        if (!listing && !(numbers && words.size() == 1 && LeaderOf(*t, lines) != lines.end())) continue;
        for (const std::string& word : words)
            if (IsFrameNumber(word)) (listing ? aside.listed : aside.onLeader).insert(word);
    }
    return aside;
}

/// FrameNumberCount with the numbers a sheet lists at its foot counted as
/// placed (listed), and how many of those named stand on a leader.
inline PlacedAside FrameNumberCountAside(const fs::path& frameList, const std::vector<fs::path>& sheets)
{
    PlacedAside result;
    result.count = FrameNumberCount(frameList, sheets);
    FrameNumbersAside aside;
    for (const fs::path& sheet : sheets) {
        FrameNumbersAside one = FrameNumbersSetAside(sheet);
        aside.listed.merge(one.listed);
        aside.onLeader.merge(one.onLeader);
    }
    const std::set<std::string> wanted = FrameListNumbers(frameList);
    std::vector<std::string>& faults = result.count.faults;
    for (const std::string& number : wanted) {
        const std::string fault = (number.front() == '(' ? "member " : "node ") + number + ":";
        const auto unread =
            std::find_if(faults.begin(), faults.end(), [&](const std::string& f) { return f.rfind(fault, 0) == 0; });
        if (unread == faults.end()) {
            result.onLeader += static_cast<int>(aside.onLeader.count(number));
            continue;
        }
        if (aside.listed.count(number) == 0) continue;
        faults.erase(unread);
        ++result.count.placed;
        ++result.count.listed;
    }
    return result;
}

}  // namespace palinor::page_rules
