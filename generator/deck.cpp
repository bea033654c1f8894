// Deck members and nodes of the examined frame, by pier type and direction.
#include "generator/pier_model.h"

void CPierModel::BuildDeck()
{
    // The deck builders join their members to the pile heads here.
}
