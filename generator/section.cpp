/*
 * Gives area and second moment of pipe and rectangular sections. PipeSection fills the pile's
 * properties from uncorroded dimensions, while SectionProps fills one section row and takes
 * corrosion into account. Both share the same ring formulas.
 */
#include "generator/section.h"

#include <cmath>

#include "generator/records.h"

namespace {

const double kPi = std::acos(-1.0);

double PipeArea(double outer, double inner) { return kPi / 4.0 * (outer * outer - inner * inner); }

double PipeInertia(double outer, double inner) { return kPi / 64.0 * (std::pow(outer, 4) - std::pow(inner, 4)); }

}  // namespace

void SectionProps(CSectionData& row)
{
    const double c = row.CorrosionT;
    switch (row.Kind) {
    case SectionKind::PipeFromDt:
        // Corrosion thins the wall from outside only: diameter 0.8, wall 0.012 and corrosion 0.002
        // give outer 0.796, inner 0.776.
        row.Area = PipeArea(row.Dim1 - 2.0 * c, row.Dim1 - 2.0 * row.Dim2);
        row.Inertia = PipeInertia(row.Dim1 - 2.0 * c, row.Dim1 - 2.0 * row.Dim2);
        break;
    case SectionKind::Rectangle:
        row.Area = row.Dim1 * row.Dim2;
        row.Inertia = row.Dim1 * std::pow(row.Dim2, 3) / 12.0;
        break;
    case SectionKind::Catalogue:
        row.Area = row.CatArea;
        row.Inertia = row.CatInertia;
        // Catalogue values hold only without corrosion; otherwise both are recomputed as a pipe,
        // so Dim1 and Dim2 must be set here too.
        if (c != 0.0) {
            row.Area = PipeArea(row.Dim1 - 2.0 * c, row.Dim1 - 2.0 * row.Dim2);
            row.Inertia = PipeInertia(row.Dim1 - 2.0 * c, row.Dim1 - 2.0 * row.Dim2);
        }
        break;
    default: break;  // a negative catalogue flag
    }
}

SectionKind PileSectionKind(int sectionCode)
{
    if (sectionCode == Code(SectionKind::PipeFromDt)) return SectionKind::PipeFromDt;
    if (sectionCode == Code(SectionKind::Catalogue)) return SectionKind::Catalogue;
    // A negative flag passes through unchanged, and SectionProps then leaves Area and Inertia as
    // they were.
    return static_cast<SectionKind>(sectionCode);
}

void PipeSection(CKuiSpec& kuiSpec)
{
    const double D = kuiSpec.Diameter_m;
    const int parts = kuiSpec.Cal->SectChangePos > 0.0 ? 2 : 1;
    for (int b = 0; b < parts; ++b) {
        kuiSpec.CatArea[b] = PipeArea(D, D - 2.0 * kuiSpec.Thick_m[b]);
        kuiSpec.CatInertia[b] = PipeInertia(D, D - 2.0 * kuiSpec.Thick_m[b]);
    }
}

// Series for the factor on a*b^3, cut after three terms: a = b gives about 0.1406, and a much
// larger than b approaches 1/3.
double RectTorsionCoef(double a, double b)
{
    double series = 0.0;
    for (int k : {1, 3, 5}) series += std::tanh(k * kPi * a / (2.0 * b)) / std::pow(k, 5);
    return 1.0 / 3.0 - 64.0 * b / (std::pow(kPi, 5) * a) * series;
}
