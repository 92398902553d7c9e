/*
 * Leaves an item through LeaveItem() unless the character is named kSpared.
 */
#include "game/hazards/ground/MonkeyController.h"

#include "engine/Object.h"

void MonkeyController::Shit() {
  if (player && player->name() == kSpared) return;
  LeaveItem(0.16f);
}
