#pragma once

#include "base/Ref.h"

class Npc;

/// How the own player stands to another entity, as names and bars show it.
namespace Hostility {

/// Whether the own player may fight it; false while there is no own player.
bool IsEnemy(const Ref<Npc>& npc);
/// An enemy, or of a camp that is neither the own player's nor allied to it.
bool IsHostileOrForeign(const Ref<Npc>& npc);

}  // namespace Hostility
