// Section rows of the frame-model file and the section formulas.
#pragma once

#include <array>

#include "common/frame_codes.h"

struct CKuiSpec;

/// One section row ("Zai" line of the frame-model file).
struct CSectionData {
    SectionKind Kind = SectionKind::PipeFromDt;
    double Dim1 = 0.0;        // pipe outer diameter D, or rectangle width b (m)
    double Dim2 = 0.0;        // pipe wall thickness t, or rectangle depth h (m)
    double CatArea = 0.0;     // m2
    double CatInertia = 0.0;  // m4
    double CatModulus = 0.0;  // m3
    double UnitWeight = 0.0;  // kN/m3
    double YoungE = 0.0;      // kN/m2
    double CorrosionT = 0.0;  // corrosion taken off the outer surface (m)
    double Area = 0.0;        // computed by SectionProps
    double Inertia = 0.0;
    double YieldStress = 0.0;  // kN/m2
    int DeckFlag = 0;          // 0 pile row, 1 deck row
    NonlinearModel MphiModel = NonlinearModel::Bilinear;
    std::array<double, 3> MphiM{};    // kN*m
    std::array<double, 3> MphiPhi{};  // 1/m
};

/// Area and second moment of a section row by its kind:
///   PipeFromDt: pipe with outer diameter D - 2c (corroded) and inner diameter D - 2t
///   Rectangle: b*h, b*h^3/12
///   Catalogue: catalogue values, or the pipe formulas when corroded (c != 0)
/// A pile row's negative catalogue flag gets neither: A and I stay 0.
void SectionProps(CSectionData& row);

/// The kind of a pile's section row from its section code (CKuiSpec): 0 the
/// pipe from D and t, 2 the catalogue values (the reader makes every
/// catalogue flag above 0 a 2). A flag below 0 (a project may hold one)
/// stays as its number, so that the file carries it as it came; the engine
/// reads it as Catalogue.
SectionKind PileSectionKind(int sectionCode);

/// Formula area and second moment of a steel pipe pile into CatArea/CatInertia:
///   A = pi/4 (D^2 - (D - 2t)^2),  I = pi/64 (D^4 - (D - 2t)^4)
/// for the upper wall thickness, and for the lower one when the pile has a
/// section change.
void PipeSection(CKuiSpec& kuiSpec);

/// Torsion coefficient of an a x b rectangle (a long side, b short side),
/// first three odd terms of the series:
///   1/3 - 64 b / (pi^5 a) * sum_{k=1,3,5} tanh(k pi a / (2b)) / k^5
double RectTorsionCoef(double a, double b);
