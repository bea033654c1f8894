// Pile-head grid: tributary widths of the examined row and column, head
// nodes, merging of coincident heads, head lists, length inside the deck.
#include "generator/kui_heads.h"

#include "common/cal_axes.h"

#include <cmath>
#include <stdexcept>
#include <vector>


namespace {

struct TributaryResult {
    double width = 0.0;
    bool metPair = false;  // two consecutive lines at exactly the same coordinate
};

/// Width carried by examined position `examNo` of the lines x[1..n] (x[0] = 0,
/// x[n + 1] the far edge); a coincident pair of lines counts as one position.
TributaryResult TributaryWidth(const std::vector<double>& x, int n, int examNo)
{
    TributaryResult result;
    int p = 0;
    for (int c = 1; c <= n; ++c, ++p) {
        bool pair = false;
        if (c < n && x.at(c) == x.at(c + 1)) {
            pair = true;
            result.metPair = true;
            ++c;
        }
        if (p != examNo) continue;
        if (!pair) {
            if (c == 1)
                result.width = (x.at(2) + x.at(1)) / 2.0;
            else if (c == n)
                result.width = x.at(n + 1) - (x.at(n) + x.at(n - 1)) / 2.0;
            else
                result.width = (x.at(c + 1) - x.at(c - 1)) / 2.0;
        } else {
            if (c == 2)
                result.width = (x.at(3) + x.at(2)) / 2.0;
            else if (c == n)
                result.width = x.at(n + 1) - (x.at(n) + x.at(n - 2)) / 2.0;
            else
                result.width = (x.at(c + 1) - x.at(c - 2)) / 2.0;
        }
    }
    return result;
}

void AppendDistinct(std::vector<CFrameNode*>& list, CFrameNode* node)
{
    if (list.empty() || list.back() != node) list.push_back(node);
}

}  // namespace

pile_geometry::Deck DeckOf(const CPierModel& model)
{
    pile_geometry::Deck deck = DeckOf(model.Cal);
    if (model.Cal.PierType == PierKind::Pc && model.Beam && model.Beam->Cal) {
        deck.pavement = model.Beam->Cal->Pavement;
        deck.beamDim = model.Beam->Cal->BeamDim;
    }
    return deck;
}

double SoffitAt(const CPierModel& model, const CFrameNode& head)
{
    return pile_geometry::SoffitAt(DeckOf(model), head.X);
}

void PlaceKuiHeads(CPierModel& model)
{
    // 1./2. Tributary widths of the examined column and row.
    const TributaryResult columns = TributaryWidth(model.KuiPosPerp, model.Cal.KuiCountPerp, model.Cal.ExamPara.No);
    const TributaryResult rows = TributaryWidth(model.KuiPosPara, model.Cal.KuiCountPara, model.Cal.ExamPerp.No);
    model.TribWidthPara = columns.width;
    model.TribWidthPerp = rows.width;

    // 3. Head nodes: in the cap beam (type 0) or at the slab's mid-depth with
    // the cross fall of the apron (type 1).
    const pile_geometry::Deck deck = DeckOf(model);
    for (int r = 0; r < model.Cal.KuiCountPara; ++r)
        for (int c = 0; c < model.Cal.KuiCountPerp; ++c) {
            CKui& kui = model.Pile(r, c);
            CFrameNode* head = model.NewNode();
            head->X = model.KuiPosPerp.at(c + 1);
            head->Y = model.KuiPosPara.at(r + 1);
            head->Z = pile_geometry::HeadLevel(deck, head->X);
            kui.HeadNode = head;
            // Signed: a PC cap beam's head node may lie below the typed
            // underside, and the frame's pile is then that much shorter than
            // typed, its tip where the user put it.
            if (deck.lengthFromUnderside) {
                const cal::PileSpec& typed = *kui.Spec->Cal;
                const pile_geometry::Axis axis = pile_geometry::AxisOf(deck, head->X, typed.TiltAngle, typed.Length);
                kui.DeckEmbedLength = model.RoundJis(axis.deckEmbed, 3);
            }
        }

    // 4. Coincident heads across columns share the node of the lowest column.
    if (columns.metPair)
        for (int r = 0; r < model.Cal.KuiCountPara; ++r)
            for (int a = 0; a < model.Cal.KuiCountPerp; ++a)
                for (int b = a + 1; b < model.Cal.KuiCountPerp; ++b) {
                    CKui& A = model.Pile(r, a);
                    CKui& B = model.Pile(r, b);
                    if (A.HeadNode->X == B.HeadNode->X && A.HeadNode->Z == B.HeadNode->Z) B.HeadNode = A.HeadNode;
                }
    // 5. The same across rows.
    if (rows.metPair)
        for (int c = 0; c < model.Cal.KuiCountPerp; ++c)
            for (int a = 0; a < model.Cal.KuiCountPara; ++a)
                for (int b = a + 1; b < model.Cal.KuiCountPara; ++b) {
                    CKui& A = model.Pile(a, c);
                    CKui& B = model.Pile(b, c);
                    if (A.HeadNode->Y == B.HeadNode->Y && A.HeadNode->Z == B.HeadNode->Z) B.HeadNode = A.HeadNode;
                }

    // 6. Distinct heads along the examined row and column (first line of the
    // examined position, as the division and the frame file take it).
    model.HeadListPerp.clear();
    for (int c = 0; c < model.Cal.KuiCountPerp; ++c)
        AppendDistinct(model.HeadListPerp, model.Pile(model.Cal.ExamPerp.First, c).HeadNode);
    model.HeadListPara.clear();
    for (int r = 0; r < model.Cal.KuiCountPara; ++r)
        AppendDistinct(model.HeadListPara, model.Pile(r, model.Cal.ExamPara.First).HeadNode);
}
