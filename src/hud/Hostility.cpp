/*
 * Judges from the own player's side, so both answers are false until he has an entity.
 */
#include "hud/Hostility.h"

#include "world/npc/Npc.h"
#include "world/npc/NpcRelation.h"
#include "world/player/Player.h"

namespace Hostility {

bool IsEnemy(const Ref<Npc>& npc) {
    const Ref<Npc>& me = Player::me()->npc;
    return me && NpcRelation::IsEnemy(me, npc);
}

bool IsHostileOrForeign(const Ref<Npc>& npc) {
    const Ref<Npc>& me = Player::me()->npc;
    const int32_t camp = npc->currentCamp;
    // Camp 0 is not foreign to anyone; such an entity is hostile only through IsEnemy.
    return IsEnemy(npc) || (me && camp != 0 && camp != me->currentCamp && camp != me->curAllianceCamp);
}

}  // namespace Hostility
