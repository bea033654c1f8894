// Collects the nodes, members, section rows and soil rows of the frame.
#include "generator/section_table.h"

#include <algorithm>
#include <stdexcept>

#include "generator/output_file.h"

namespace {

// The values are compared exactly, and the layer's Top is not among them: two layers at different
// depths with equal soil values share one row, which keeps the Top of the layer that came first.
bool SameSoil(const cal::SoilLayer& a, const cal::SoilLayer& b)
{
    return a.NValue == b.NValue && a.E0 == b.E0 && a.Kh == b.Kh && a.KhMethod == b.KhMethod &&
           a.Cohesion == b.Cohesion && a.CohesionGrad == b.CohesionGrad && a.CohesionBase == b.CohesionBase &&
           a.UnitWeight == b.UnitWeight && a.Phi == b.Phi && a.WallFriction == b.WallFriction;
}

}  // namespace

// The row comes from the model's arena and is not yet in Sections; the caller appends it. Area and
// Inertia are left to the last loop of BuildSectionTable. The .at(part) calls throw
// std::out_of_range for a part the pile's arrays do not hold.
CSectionData* PileSectionRow(CPierModel& model, const CKui& kui, int part, double corrosion)
{
    const CKuiSpec& kuiSpec = *kui.Spec;
    CSectionData* row = model.sectionArena_.Make();
    row->Kind = PileSectionKind(kuiSpec.SectionCode);
    row->Dim1 = kuiSpec.Diameter_m;
    row->Dim2 = kuiSpec.Thick_m.at(part);
    row->CatArea = kuiSpec.CatArea.at(part);
    row->CatInertia = kuiSpec.CatInertia.at(part);
    row->CatModulus = kuiSpec.CatModulus.at(part);
    row->UnitWeight = 77 * model.Cal.KuiSelfWeight;
    row->YoungE = 2.0e8;
    row->CorrosionT = corrosion;
    row->YieldStress = kuiSpec.Yield.at(part);
    row->MphiModel = kuiSpec.NLModel;
    row->DeckFlag = 0;
    row->MphiM = kuiSpec.Cal->Points.M;
    row->MphiPhi = kuiSpec.Curvatures;
    return row;
}

// With an empty MphiMoment or MphiCurv the row keeps the points it was made with, since element 0
// may only be read when there is one.
CSectionData* DeckSectionRow(CPierModel& model, double width, double depth)
{
    CSectionData* row = model.sectionArena_.Make();
    row->Kind = SectionKind::Rectangle;
    row->Dim1 = width;
    row->Dim2 = depth;
    row->MphiModel = NonlinearModel::DirectInput;
    row->DeckFlag = 1;
    row->YieldStress = 0.0;
    row->UnitWeight = 0.0;
    row->YoungE = model.ConcreteE_kN_m2;
    if (!model.MphiMoment.empty()) row->MphiM = model.MphiMoment[0];
    if (!model.MphiCurv.empty()) row->MphiPhi = model.MphiCurv[0];
    return row;
}

void AddFrameNode(CPierModel& model, CFrameNode* node)
{
    // A FileIndex of 0 or more marks a node that is already listed, so a node shared by a pile and
    // the deck is written once and keeps its first number. Nodes must therefore come in with a
    // negative FileIndex.
    if (node == nullptr || node->FileIndex >= 0) return;
    model.Nodes.push_back(node);
    node->FileIndex = static_cast<int>(model.Nodes.size()) - 1;
}

// Both end nodes must already have gone through AddFrameNode, because their FileIndex is copied
// here and not looked up later. Unlike nodes, members have no guard against a second call, which
// would list the member twice.
void AddFrameMember(CPierModel& model, CFrameMember* member)
{
    model.Members.push_back(member);
    member->MemberIndex = static_cast<int>(model.Members.size()) - 1;
    member->NodeIndexI = member->NodeI->FileIndex;
    member->NodeIndexJ = member->NodeJ->FileIndex;
}

// Numbers are given in the order piles, deck, connector chains, and every index stored in a member
// is a position in the model's vectors. Rows may therefore only be appended, not sorted or
// removed, once members point to them.
void BuildSectionTable(CPierModel& model)
{
    const std::vector<CKui*> piles = model.FramePiles();
    if (piles.empty()) throw std::runtime_error("検討断面に杭がありません");

    // The first pile's upper part, sound, and its default layer open the tables.
    const CKui& first = *piles.front();
    model.Sections.push_back(PileSectionRow(model, first, 0, 0.0));
    model.SoilRows.push_back(model.layerArena_.Make());
    *model.SoilRows.back() = *first.Layers.at(0);

    for (CKui* kui : piles) {
        const CKuiSpec& kuiSpec = *kui->Spec;
        // All nodes of the pile are numbered before its members, which copy the node numbers.
        for (int i = 0; i < kui->NodeCount; ++i) AddFrameNode(model, kui->KuiNodes.at(i));
        for (int i = 0; i < kui->MemberCount; ++i) {
            CFrameMember* member = kui->KuiMembers.at(i);
            AddFrameMember(model, member);
            member->TypeCode = 1;

            const int p = member->SectIdx;
            const double corrosion = kui->Zones.at(member->ZoneIdx)->Thick;
            // The pipe formulas need steel left: c < t and D/2 > c. The analysis
            // refuses a row without it; here the pile can still be named. A
            // missing diameter or wall is left to the flags of CHK_DATA.
            const SectionKind kind = PileSectionKind(kuiSpec.SectionCode);
            // A catalogue row without corrosion takes its area and inertia from the catalogue, so
            // the two checks below do not concern it.
            const bool pipeFormulas =
                kind == SectionKind::PipeFromDt || (kind == SectionKind::Catalogue && corrosion != 0.0);
            const double wall = kuiSpec.Thick_m.at(p);
            const bool flagged = kuiSpec.Diameter_m == 0.0 || wall == 0.0;
            // A zone that eats the whole wall would give the pipe a negative
            // area and inertia: a calculation file made by hand can hold it.
            if (pipeFormulas && !flagged && corrosion >= wall)
                throw std::runtime_error(model.PileWords(*kui) + "の肉厚 (" + FormatLine("%.3f", wall * 1000.0) +
                                         " mm) が腐食代 (" + FormatLine("%.3f", corrosion * 1000.0) + " mm) 以下です");
            // This catches what the wall check lets through: with D = 20 mm, t = 12 mm and c = 10
            // mm the wall is thicker than the corrosion, but D/2 - c is 0. The negated comparison
            // also refuses a NaN.
            if (pipeFormulas && !flagged && !(kuiSpec.Diameter_m / 2.0 - corrosion > 0.0))
                throw std::runtime_error(model.PileWords(*kui) + "の鋼管の外径の半分 (" +
                                         FormatLine("%.3f", kuiSpec.Diameter_m / 2.0 * 1000.0) + " mm) が腐食代 (" +
                                         FormatLine("%.3f", corrosion * 1000.0) + " mm) 以下です");
            // Exact comparison works because the rows hold unchanged copies of these same values.
            // UnitWeight and YoungE need no test, being equal in every pile row, and no deck row
            // is in the table yet.
            const auto section = std::find_if(model.Sections.begin(), model.Sections.end(), [&](const CSectionData* s) {
                return s->Dim1 == kuiSpec.Diameter_m && s->Dim2 == kuiSpec.Thick_m.at(p) &&
                       s->CorrosionT == corrosion && s->Kind == PileSectionKind(kuiSpec.SectionCode) &&
                       s->MphiModel == kuiSpec.NLModel && s->YieldStress == kuiSpec.Yield.at(p) &&
                       s->MphiM == kuiSpec.Cal->Points.M && s->MphiPhi == kuiSpec.Curvatures;
            });
            // Without a match the iterator is end(), so the distance equals the table size, which
            // is the index the new row gets: with 3 rows the member stores 3 and the row lands
            // there. The index must be taken before push_back, which can invalidate the iterator.
            member->SectionRow = static_cast<int>(section - model.Sections.begin());
            if (section == model.Sections.end()) model.Sections.push_back(PileSectionRow(model, *kui, p, corrosion));

            const cal::SoilLayer& layer = *kui->Layers.at(member->LayerIdx);
            const auto soil = std::find_if(model.SoilRows.begin(), model.SoilRows.end(), [&](const cal::SoilLayer* s) {
                return SameSoil(*s, layer);
            });
            member->SoilRow = static_cast<int>(soil - model.SoilRows.begin());
            if (soil == model.SoilRows.end()) {
                // The layer is copied into a record of its own, so a later change to the pile's
                // layer, such as the wall friction set by the summary, does not reach the soil
                // row.
                model.SoilRows.push_back(model.layerArena_.Make());
                *model.SoilRows.back() = layer;
            }
        }
    }

    // Deck nodes: the start of the first member, then the end of each member.
    const int d = Index(model.Cal.CalDirection);
    const std::size_t deckCount = model.DeckMembers.size();
    if (deckCount > 0) {
        const std::vector<CFrameNode*>& deckNodes =
            model.Cal.PierType == PierKind::Rc ? model.JijyuNodes.at(d) : model.BeamDeckNodes;
        // A run of n members has n + 1 nodes, hence i <= deckCount; the second bound stops at a
        // shorter node list.
        for (std::size_t i = 0; i <= deckCount && i < deckNodes.size(); ++i) AddFrameNode(model, deckNodes[i]);
        // Every member's ends must reach the file, also ends outside the node list.
        for (CFrameMember* member : model.DeckMembers) {
            AddFrameNode(model, member->NodeI);
            AddFrameNode(model, member->NodeJ);
        }
    }

    // The index is used only for an RC deck; members of other decks keep the SectionRow they came
    // with.
    int deckRow = -1;
    if (model.Cal.PierType == PierKind::Rc) {
        model.Sections.push_back(
            DeckSectionRow(model, d == 0 ? model.TribWidthPerp : model.TribWidthPara, model.Cal.Rc.SlabThick));
        deckRow = static_cast<int>(model.Sections.size()) - 1;
    }
    // This loop runs after the deck nodes are numbered, and it gives all RC members the one deck
    // row.
    for (CFrameMember* member : model.DeckMembers) {
        AddFrameMember(model, member);
        if (model.Cal.PierType == PierKind::Rc) member->SectionRow = deckRow;
    }

    // Deck chains only get their tip code here, while the connector chains below also have their
    // nodes and members numbered, after those of the deck.
    for (CKui* chain : model.DeckChains) chain->TipCode = ChainTip::Deck;
    for (CKui* chain : model.ConnectorChains) {
        chain->TipCode = ChainTip::Connector;
        for (CFrameMember* member : chain->KuiMembers) {
            AddFrameNode(model, member->NodeI);
            AddFrameNode(model, member->NodeJ);
            AddFrameMember(model, member);
        }
    }

    // The slab has its own row only in direction 0 and when it is the last deck member. This must
    // follow the deck loop, which would otherwise overwrite the row index. The depth is slab plus
    // pavement thickness: 0.30 m and 0.10 m give 0.40 m.
    if (d == 0 && model.Cal.SlabWidth > 0.0 && model.SlabMember != nullptr && !model.DeckMembers.empty() &&
        model.DeckMembers.back() == model.SlabMember) {
        model.Sections.push_back(DeckSectionRow(model, model.TribWidthPerp, model.Cal.ApSlab[0] + model.Cal.ApSlab[2]));
        model.SlabMember->SectionRow = static_cast<int>(model.Sections.size()) - 1;
    }

    // Area in cm2 and second moment in cm4 (the frame-model file takes m2 and m4).
    for (CSectionData* row : model.Sections) {
        // Runs once all rows are in the table, so pile, deck and slab rows are all covered.
        SectionProps(*row);
        // An area of 0.0123 m2 becomes 123 cm2. From here on Area and Inertia are in other units
        // than CatArea and CatInertia, which stay in m2 and m4.
        row->Area = model.RoundJis(row->Area * 1.0e4, 1);
        row->Inertia = model.RoundJis(row->Inertia * 1.0e8, 1);
    }
}
