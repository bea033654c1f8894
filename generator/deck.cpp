// Deck members and nodes of the examined frame, by pier type and direction.
#include "generator/pier_model.h"

void CPierModel::BuildDeck()
{
    if (PierType == 0) {  // hollow girders on pile-cap beams
        PrepareBeamSection();
        BuildBeamDeck();
    } else {  // reinforced-concrete slab
        BuildSlabDeck();
    }
}
