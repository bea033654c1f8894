// Every value of a project in its field's domain (common/field_domains.h),
// as the calculation file carries it: the run check refuses the first value
// outside it, Open names each.
#pragma once

#include "common/field_domains.h"
#include "main/model/model.h"

#include <optional>
#include <string>
#include <vector>

/// The refusal of each value of `prj` outside its field's domain, in the
/// screens' words (screen, item, field, value and what it takes), in file
/// order; a wall not under half its pile's diameter too. None when every
/// value holds. With `emptyTaken` (Open), a 0 is a box not yet filled and
/// passes: the run check's own rules refuse what the run needs given.
std::vector<std::string> DomainRefusals(const Project& prj, bool emptyTaken = false);

/// A value with more decimals than its field carries, which no writer
/// writes: the value and its refusal in the screens' words.
struct ImpreciseValue {
    double value;
    std::string refusal;
};

/// The first value of `prj` (in file order) with more decimals than its
/// field carries; none when every value is one the file carries. Values
/// Halvane derives are the derivation's and pass.
std::optional<ImpreciseValue> FirstImpreciseValue(const Project& prj);

/// The girders of a PC deck of `prj` as the run check and Open weigh them
/// (field_domains::GirdersFitDeck): from the values the file would carry.
/// None for a pier whose file carries no girder. Takes its own copy: the
/// writer derives values into it on the way.
std::optional<field_domains::GirderUnit> GirderUnitOf(Project prj);

/// What Open says before the refusals of a project it opens with values
/// outside their domains.
inline constexpr const char* kOutsideDomainWords =
    "次の値は入力できる範囲の外です。計算の前に直して下さい（このままでは計算できません）。";
