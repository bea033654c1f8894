// Places and orders between the fields of a project, each stated once:
// pile rows in order on the deck, soil layers top-down, loads and the RC
// deck's self-weight bounds on the deck, corrosion ranges top-down, the
// protected years within the service life, a pile's joint within the pile
// and a typed M-φ positive and rising. Every comparison is made in whole
// steps of the last decimal the file carries (Steps), never on doubles.
//
// The box or grid where a value is typed, Open and the run check
// (RelationRefusals, on the writer's values) and the calculation-file
// reader of the child programs (the Require* functions, at the line read
// last) apply the same rule and refuse in the same words: the item (a pile
// row, a soil layer, a load), the screen's field, and what to change.
#pragma once

#include "common/run_rules.h"

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/cal_record.h"

class CalLines;

namespace field_relations {

using run_rules::ScreenField;

inline constexpr ScreenField kRowSpacing{"基本条件画面", "「列間隔」"};
inline constexpr const ScreenField& kLayerTop = run_rules::kLayerTop;
inline constexpr ScreenField kLoadPlace{"他外力画面", "「x (m)」"};
inline constexpr ScreenField kSelfWeightBound{"上部工画面", "「RC床版自重」の「(m)」"};
inline constexpr const ScreenField& kCorrosionUpper = run_rules::kCorrosionUpper;
inline constexpr ScreenField kCathodicYears{"基本条件画面（腐食）", "「電気防食有効年数」"};
inline constexpr ScreenField kJointPlace{"杭寸法画面", "「断面変化位置 (m)」"};
inline constexpr ScreenField kPileMphi[2]{{"杭寸法画面", "「M (kN･m)」"}, {"杭寸法画面", "「φ (10⁻⁴/m)」"}};

/// The written decimals of the fields the relations compare.
inline constexpr int kPlaceDecimals = 3;  // positions, levels, lengths (m)
inline constexpr int kMphiDecimals = 2;   // M (kN･m) and φ (1e-4 /m)

/// `value` in whole steps of its last written decimal: the integer the
/// file's text spells without its point ("16.000" with 3 decimals is 16000).
long long Steps(double value, int decimals);

/// A relation broken by the `index`-th value (0-based) of what was checked:
/// `why` follows the field's words ("基本条件画面の「列間隔」 …").
struct Fault {
    int index = 0;
    std::string why;
};

/// The refusal in the screens' words: the item, the screen and field, why.
std::string Refusal(const std::string& item, const ScreenField& field, const std::string& why);

// ---- The relations. Each takes the values as the file carries them.

/// The positions of the pile rows of one direction (m from the deck's near
/// edge, rows 1..n) lie in order on the deck: 0 <= P(1) <= … <= P(n) <= E,
/// E the deck's extent that way (its length along the face line, its width
/// across it). Rows at one place (a pair) are in order.
std::optional<Fault> RowsOutOfPlace(const std::vector<double>& positions, double extent, bool alongFace);

/// The tops of a pile's soil layers (levels, m) fall from each layer to the
/// next: a layer has a thickness. The fault is on the lower layer.
std::optional<Fault> LayersOutOfOrder(const std::vector<double>& tops);
/// A layer's top below the top of the layer above it.
bool LayerBelow(double top, double aboveTop);
/// Why layers `above` and `below` (1-based) with these tops break the order.
std::string LayersWhy(int above, double aboveTop, int below, double belowTop);

/// A load (a concentrated or a crane load) stands on the deck: 0 <= x <= E,
/// E the deck's width for the cases across the face line (0..5), its length
/// along it (6..9). Its value keeps either sign. The doors weigh the loads
/// of the examined case: the other cases reach neither the frame nor the
/// pages (their grid refuses a load off the deck as it is typed).
std::optional<Fault> LoadOffDeck(double x, double extent, bool alongFace);

/// The upper bounds of an RC deck's self-weight ranges of one direction
/// rise from 0 and stay inside the deck: 0 <= U(1) <= … <= U(n) < E (a
/// repeated bound is a step of the weight). The doors weigh the table of
/// the study direction, the one the frame and the pages read.
std::optional<Fault> SelfWeightOutOfPlace(const std::vector<double>& bounds, double extent, bool alongFace);

/// A pile column's corrosion ranges typed by level (limit mode 0) go down
/// the rows: each such upper limit no higher than the one typed above it.
/// `rows`: (limit mode, upper level m) in row order.
std::optional<Fault> CorrosionOutOfOrder(const std::vector<std::pair<int, double>>& rows);

/// The cathodic protection lasts no longer than the service life (years):
/// beyond it the allowance turns negative and the piles would grow.
std::optional<Fault> ProtectedBeyondLife(double protectedYears, double lifeYears);

/// A pile's joint (its section change, m down from where its length is
/// measured, 0 without one) lies on the pile: no lower than its tip (a
/// joint at the tip leaves the pile one section).
std::optional<Fault> JointOffPile(double joint, double length);

/// The typed M-φ of a pile (nonlinear model "直接入力"): 0 < M1 < M2 < M3
/// and 0 < φ1 < φ2 < φ3. `line` 0 names the moments, 1 the curvatures.
struct MphiFault {
    int line = 0;
    Fault fault;
};
std::optional<MphiFault> MphiOutOfOrder(const std::array<double, 3>& moments, const std::array<double, 3>& curvatures);
/// One point's value above the one before (or above 0).
bool MphiRises(double lower, double upper);
/// Why points `lower` and `upper` (1-based) with these values break the rise.
std::string MphiRiseWhy(int lower, double lowerValue, int upper, double upperValue);
/// Why a first point is not positive.
std::string MphiPositiveWhy(double value);

/// The file's code of the pile's nonlinear model whose M-φ is typed.
inline constexpr int kTypedMphiModel = 3;

// ---- Doors.

/// Every relation broken by the writer's values of a project (name and
/// value, in file order, as Build_ProjectFileValues gives them): the
/// refusals in the screens' words, in file order. Open names each, the run
/// check the first. With `emptyTaken` (Open and the run check, as
/// DomainRefusals), a 0 is a box not yet filled: a typed M-φ whose points
/// are all 0 and places on a deck whose extent is 0 pass, and the input and
/// run checks' own rules name them.
std::vector<std::string> RelationRefusals(const std::vector<std::pair<std::string, double>>& values,
                                          bool emptyTaken = false);

/// The calculation-file reader's doors: each refuses the line read last
/// (CalLines::RefuseLine) in the words of RelationRefusals.

/// Pile row `positions.size()` of a direction, just read (the positions so
/// far, rows from 1); the deck's far edge line (row count + 1) is no row.
void RequireRowInPlace(const CalLines& in, const CalFile& f, const std::vector<double>& positions, int count,
                       bool alongFace);
/// Layer `read` (1-based) of a pile whose words are `pile`, its top just read.
void RequireLayerInOrder(const CalLines& in, const std::vector<cal::SoilLayer>& layers, std::size_t read,
                         const std::string& pile);
/// Load `k` (1-based) of case `c`, just read: a load of the examined case.
void RequireLoadOnDeck(const CalLines& in, const CalFile& f, int c, int k, double x);
/// Bound `read` (1-based) of the self-weight table of direction `d` (0
/// across the face line, 1 along it), just read: the study direction's table.
void RequireSelfWeightInPlace(const CalLines& in, const CalFile& f, int d,
                              const std::vector<cal::SelfWeightPoint>& points, std::size_t read);
/// Row `read` (1-based) of pile column `column` (1-based) of the corrosion table, just read.
void RequireCorrosionInOrder(const CalLines& in, int column, const std::vector<cal::CorrosionRow>& rows,
                             std::size_t read);
/// The protected years, just read after the service life.
void RequireProtectedWithinLife(const CalLines& in, const CalFile& f);
/// A pile's joint, just read; `pile` its words.
void RequireJointOnPile(const CalLines& in, const cal::PileSpec& s, const std::string& pile);
/// A pile's typed M-φ, its curvatures' line just read (the moments' line
/// `momentLine`).
void RequireMphiInOrder(const CalLines& in, const cal::PileSpec& s, int momentLine, const std::string& pile);

}  // namespace field_relations
