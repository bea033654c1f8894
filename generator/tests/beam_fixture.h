// A PC deck's beam section made by hand: the test fills in the model's own
// record block, which the section reads.
#pragma once

#include <memory>

#include "generator/pier_model.h"

/// Makes the model a PC deck whose beam section reads `m.Cal.Pc`.
inline CBeamSection& MakePcBeam(CPierModel& m)
{
    m.Cal.PierType = PierKind::Pc;
    m.Beam = std::make_unique<CBeamSection>();
    m.Beam->Cal = &m.Cal.Pc;
    return *m.Beam;
}
