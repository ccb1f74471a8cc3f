#include "play/enemy/CreatureController.hpp"

// Nothing chases anything until enemies exist; these are the points where the population will
// tell its meat eaters.
void CreatureController::SendInformationToAggressors(IFood&) {}

void CreatureController::WipeAggressorsInformation(IFood&) {}
