// "$土質条件": three lines of soil factors, then the soil layers of every pile
// (every file version carries them pile by pile).
#include "main/reader/sections.h"

namespace {

// The reads go by position, so their order is the file's line order; moving or dropping one shifts
// what every later value is taken from.
void ReadLayer(LineReader& in, KuiDosoRecord& s, int k)
{
    in.NextReal(s.DosoTop[k]);
    in.Next();
    in.Real(1, s.Cohesion[k]);
    in.Real(2, s.UnitWeight[k]);
    in.Next();
    in.Real(1, s.CohesionGrad[k]);
    in.Real(2, s.Phi[k]);
    in.Next();
    in.Real(1, s.CohesionBase[k]);
    in.Real(2, s.WallFriction[k]);
    in.Next();
    in.Int(1, s.BearingLayer[k]);  // written with three decimals
    in.NextInt(s.KhMethod[k]);
    in.NextReal(s.NValue[k]);
    // Kh and E0 stand in wider columns than the values above, so their width has to be passed.
    in.NextReal(s.Kh[k], kWideFieldWidth);
    in.NextReal(s.E0[k], kWideFieldWidth);
}

}  // namespace

void Read_SoilSection(LineReader& in, Project& prj)
{
    in.Heading();  // "$土質条件"
    in.Next();
    in.Int(1, prj.NegFriction);
    in.Real(2, prj.DosoFactors.KhCorr);
    in.Int(3, prj.DosoFactors.PassiveFormula);
    in.Int(4, prj.DosoFactors.WallFrictionRule);
    in.Next();
    in.Real(1, prj.KhAlpha[0]);
    in.Real(2, prj.DosoFactors.LimitCorrSand);
    in.Next();
    in.Real(1, prj.KhAlpha[1]);
    in.Real(2, prj.DosoFactors.LimitCorrClay);

    // Both counts must already be in the model, so the general sections are read before this one.
    const int para = prj.KuiCountPara();
    const int perp = prj.KuiCountPerp();
    for (int i = 1; i <= para; ++i) {
        for (int j = 1; j <= perp; ++j) {
            KuiDosoRecord& soil = prj.KuiTable[i][j].KuiDoso;
            in.Heading();  // "$杭j"
            in.NextInt(soil.DosoCount);
            // Checked before the loop, because the count becomes the index bound of the layer
            // arrays, and before the next line is taken, because the message names the current
            // line. Zero is allowed and reads no layers.
            in.CheckRange(soil.DosoCount, 0, kMaxDosoCount, "土層数");
            in.NextInt(soil.SkinFriction);
            const int layers = soil.DosoCount;
            for (int k = 1; k <= layers; ++k) ReadLayer(in, soil, k);
        }
    }
}
