// Division of the piles of the examined frame into elements: a node wherever
// the corrosion zone, the wall thickness or the soil layer changes, from the
// tip up to the head node.
#pragma once

#include "generator/pier_model.h"

void DivideKui(CPierModel& model);

/// Divides one pile from its tip up to its head node.
void DivideOneKui(CPierModel& model, CKui& kui);

/// Which of three levels is lowest: 0 a, 1 b, 2 c alone; 3 a and b tie,
/// 4 a and c tie, 5 b and c tie, 6 all equal. Comparisons are exact.
int ThreeWayMin(double a, double b, double c);
