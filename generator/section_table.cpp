// Collects the nodes, members, section rows and soil rows of the frame.
#include <algorithm>
#include <stdexcept>

#include "generator/output_file.h"
#include "generator/pier_model.h"

namespace {

bool SameSoil(const cal::SoilLayer& a, const cal::SoilLayer& b)
{
    return a.NValue == b.NValue && a.E0 == b.E0 && a.Kh == b.Kh && a.KhMethod == b.KhMethod &&
           a.Cohesion == b.Cohesion && a.CohesionGrad == b.CohesionGrad && a.CohesionBase == b.CohesionBase &&
           a.UnitWeight == b.UnitWeight && a.Phi == b.Phi && a.WallFriction == b.WallFriction;
}

}  // namespace

CSectionData* CPierModel::PileSectionRow(const CKui& kui, int part, double corrosion)
{
    const CKuiSpec& kuiSpec = *kui.Spec;
    CSectionData* row = sectionArena_.Make();
    row->Kind = PileSectionKind(kuiSpec.CatalogFlag);
    row->Dim1 = kuiSpec.Diameter;
    row->Dim2 = kuiSpec.Thick.at(part);
    row->CatArea = kuiSpec.CatArea.at(part);
    row->CatInertia = kuiSpec.CatInertia.at(part);
    row->CatModulus = kuiSpec.CatModulus.at(part);
    row->UnitWeight = 77 * Cal.KuiSelfWeight;
    row->YoungE = 2.0e8;
    row->CorrosionT = corrosion;
    row->YieldStress = kuiSpec.Yield.at(part);
    row->MphiModel = kuiSpec.NLModel;
    row->DeckFlag = 0;
    row->MphiM = kuiSpec.Moments;
    row->MphiPhi = kuiSpec.Curvatures;
    return row;
}

CSectionData* CPierModel::DeckSectionRow(double width, double depth)
{
    CSectionData* row = sectionArena_.Make();
    row->Kind = SectionKind::Rectangle;
    row->Dim1 = width;
    row->Dim2 = depth;
    row->MphiModel = NonlinearModel::DirectInput;
    row->DeckFlag = 1;
    row->YieldStress = 0.0;
    row->UnitWeight = 0.0;
    row->YoungE = ConcreteE_kN_m2;
    if (!MphiMoment.empty()) row->MphiM = MphiMoment[0];
    if (!MphiCurv.empty()) row->MphiPhi = MphiCurv[0];
    return row;
}

void CPierModel::AddFrameNode(CFrameNode* node)
{
    if (node == nullptr || node->FileIndex >= 0) return;
    Nodes.push_back(node);
    node->FileIndex = static_cast<int>(Nodes.size()) - 1;
}

void CPierModel::AddFrameMember(CFrameMember* member)
{
    Members.push_back(member);
    member->MemberIndex = static_cast<int>(Members.size()) - 1;
    member->NodeIndexI = member->NodeI->FileIndex;
    member->NodeIndexJ = member->NodeJ->FileIndex;
}

void CPierModel::BuildSectionTable()
{
    const std::vector<CKui*> piles = FramePiles();
    if (piles.empty()) throw std::runtime_error("検討断面に杭がありません");

    // The first pile's upper part, sound, and its default layer open the tables.
    const CKui& first = *piles.front();
    Sections.push_back(PileSectionRow(first, 0, 0.0));
    SoilRows.push_back(layerArena_.Make());
    *SoilRows.back() = *first.Layers.at(0);

    for (CKui* kui : piles) {
        const CKuiSpec& kuiSpec = *kui->Spec;
        for (int i = 0; i < kui->NodeCount; ++i) AddFrameNode(kui->KuiNodes.at(i));
        for (int i = 0; i < kui->MemberCount; ++i) {
            CFrameMember* member = kui->KuiMembers.at(i);
            AddFrameMember(member);
            member->TypeCode = 1;

            const int p = member->SectIdx;
            const double corrosion = kui->Zones.at(member->ZoneIdx)->Thick;
            // The pipe formulas need steel left: c < t and D/2 > c. The analysis
            // refuses a row without it; here the pile can still be named. A
            // missing diameter or wall is left to the flags of CHK_DATA.
            const SectionKind kind = PileSectionKind(kuiSpec.CatalogFlag);
            const bool pipeFormulas =
                kind == SectionKind::PipeFromDt || (kind == SectionKind::Catalogue && corrosion != 0.0);
            const double wall = kuiSpec.Thick.at(p);
            const bool flagged = kuiSpec.Diameter == 0.0 || wall == 0.0;
            // A zone that eats the whole wall would give the pipe a negative
            // area and inertia: a calculation file made by hand can hold it.
            if (pipeFormulas && !flagged && corrosion >= wall)
                throw std::runtime_error(PileWords(*kui) + "の肉厚 (" + FormatLine("%.3f", wall * 1000.0) +
                                         " mm) が腐食代 (" + FormatLine("%.3f", corrosion * 1000.0) + " mm) 以下です");
            if (pipeFormulas && !flagged && !(kuiSpec.Diameter / 2.0 - corrosion > 0.0))
                throw std::runtime_error(PileWords(*kui) + "の鋼管の外径の半分 (" +
                                         FormatLine("%.3f", kuiSpec.Diameter / 2.0 * 1000.0) + " mm) が腐食代 (" +
                                         FormatLine("%.3f", corrosion * 1000.0) + " mm) 以下です");
            const auto section = std::find_if(Sections.begin(), Sections.end(), [&](const CSectionData* s) {
                return s->Dim1 == kuiSpec.Diameter && s->Dim2 == kuiSpec.Thick.at(p) && s->CorrosionT == corrosion &&
                       s->Kind == PileSectionKind(kuiSpec.CatalogFlag) && s->MphiModel == kuiSpec.NLModel &&
                       s->YieldStress == kuiSpec.Yield.at(p) && s->MphiM == kuiSpec.Moments &&
                       s->MphiPhi == kuiSpec.Curvatures;
            });
            member->SectionRow = static_cast<int>(section - Sections.begin());
            if (section == Sections.end()) Sections.push_back(PileSectionRow(*kui, p, corrosion));

            const cal::SoilLayer& layer = *kui->Layers.at(member->LayerIdx);
            const auto soil = std::find_if(
                SoilRows.begin(), SoilRows.end(), [&](const cal::SoilLayer* s) { return SameSoil(*s, layer); });
            member->SoilRow = static_cast<int>(soil - SoilRows.begin());
            if (soil == SoilRows.end()) {
                SoilRows.push_back(layerArena_.Make());
                *SoilRows.back() = layer;
            }
        }
    }

    // Deck nodes: the start of the first member, then the end of each member.
    const int d = Index(Cal.CalDirection);
    const std::size_t deckCount = DeckMembers.size();
    if (deckCount > 0) {
        const std::vector<CFrameNode*>& deckNodes = Cal.PierType == PierKind::Rc ? JijyuNodes.at(d) : BeamDeckNodes;
        for (std::size_t i = 0; i <= deckCount && i < deckNodes.size(); ++i) AddFrameNode(deckNodes[i]);
        // Every member's ends must reach the file, also ends outside the node list.
        for (CFrameMember* member : DeckMembers) {
            AddFrameNode(member->NodeI);
            AddFrameNode(member->NodeJ);
        }
    }

    int deckRow = -1;
    if (Cal.PierType == PierKind::Rc) {
        Sections.push_back(DeckSectionRow(d == 0 ? TribWidthPerp : TribWidthPara, Cal.Rc.SlabThick));
        deckRow = static_cast<int>(Sections.size()) - 1;
    }
    for (CFrameMember* member : DeckMembers) {
        AddFrameMember(member);
        if (Cal.PierType == PierKind::Rc) member->SectionRow = deckRow;
    }

    for (CKui* chain : DeckChains) chain->TipCode = ChainTip::Deck;
    for (CKui* chain : ConnectorChains) {
        chain->TipCode = ChainTip::Connector;
        for (CFrameMember* member : chain->KuiMembers) {
            AddFrameNode(member->NodeI);
            AddFrameNode(member->NodeJ);
            AddFrameMember(member);
        }
    }

    if (d == 0 && Cal.SlabWidth > 0.0 && SlabMember != nullptr && !DeckMembers.empty() &&
        DeckMembers.back() == SlabMember) {
        Sections.push_back(DeckSectionRow(TribWidthPerp, Cal.ApSlab[0] + Cal.ApSlab[2]));
        SlabMember->SectionRow = static_cast<int>(Sections.size()) - 1;
    }

    // Area in cm2 and second moment in cm4 (the frame-model file takes m2 and m4).
    for (CSectionData* row : Sections) {
        SectionProps(*row);
        row->Area = RoundJis(row->Area * 1.0e4, 1);
        row->Inertia = RoundJis(row->Inertia * 1.0e8, 1);
    }
}
