// The rows of the domain table: what each field of the project file may
// hold (common/field_domains.h applies them).
#pragma once

#include "common/run_rules.h"

#include <vector>

namespace field_domains {

/// One field's domain. `name` is the writer's name of the field
/// (common/field_names.h), "(*)" standing for any index and "(a..b)" for
/// one of a to b ("KuiTable(*)(*).Diameter"). An open edge is excluded: the
/// method has no value there (a root of 2μ − 1, a division by a pitch or by
/// n − 1). `decimals` is the precision the writer writes, `width` its
/// column. A row of `anyValue` takes any value its pattern writes, `why`
/// saying why (an elevation, a signed load); other rows say why their edges
/// stand where they do. A `derived` value is one Halvane derives or copies
/// from a catalogue: its edges hold for the file.
struct Domain {
    const char* name;
    run_rules::ScreenField field;
    double low, high;
    bool lowOpen, highOpen;
    int decimals;
    const char* why = "";
    bool anyValue = false;
    bool derived = false;
    int width = 11;
};

/// Every row, in the file's order.
const std::vector<Domain>& Domains();

}  // namespace field_domains
