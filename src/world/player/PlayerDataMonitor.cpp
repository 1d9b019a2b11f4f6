/*
 * Compares the own player's present values with those last announced and broadcasts an event for
 * each difference. Every fixed step with an entity checks the map first, then camp display,
 * condition and position. All comparisons share `mData`, so after Clear whatever differs from the
 * defaults is announced anew.
 */
#include "world/player/PlayerDataMonitor.h"

#include "core/Messenger.h"
#include "map/LevelManager.h"
#include "world/WorldEvents.h"
#include "world/npc/Npc.h"
#include "world/player/Player.h"

namespace Event = MessengerKeyDefine;

namespace {

/// Stores before it announces, so that a listener which fails is not told again in every step.
template <class T>
void Watch(T& seen, T present, const Symbol& event) {
    if (std::exchange(seen, present) != present) Messenger<>::Broadcast(event);
}

}  // namespace

void PlayerDataMonitor::FixedUpdate() {
    if (Player::me()->npc) Compare();
}

void PlayerDataMonitor::Compare() {
    CompareMap();
    // Fetched only after CompareMap, whose listeners may have changed the player's entity.
    const Ref<Npc> npc = Player::me()->npc;
    if (!npc) return;

    if (const bool shows = Player::me()->IsShowPlayerCamp(); std::exchange(mData.isShowCamp, shows) != shows)
        Messenger<Ref<Npc>>::Broadcast(Event::Key_PlayerShowCampChange, npc);
    CompareCondition(*npc);
    ComparePosition(*npc);
}

void PlayerDataMonitor::CompareMap() {
    const LevelManager& level = LevelManager::Instance();
    if (const int32_t oldMap = std::exchange(mData.mapId, level.currentMapId); oldMap != level.currentMapId) {
        // The position is still the one on the old map, because ComparePosition runs later.
        Messenger<int32_t, int32_t, int32_t>::Broadcast(Event::Key_PlayerChangeCurMap, oldMap, mData.posX, mData.posY);
        // Needed for its own sake: with equal coordinates on both maps, ComparePosition would stay
        // silent.
        Messenger<>::Broadcast(Event::Key_PlayerChangePos);
    }
    Watch(mData.currentServerId, level.currentServerId, Event::Key_PlayerServerIdChange);
}

void PlayerDataMonitor::CompareCondition(const Npc& npc) {
    Watch(mData.isDead, npc.IsDead(), Event::Key_PlayerDeadChange);
    Watch(mData.currentLife, npc.currentLife(), Event::Key_PlayerLifeChange);
    // Shares its event with the current life, so a step that changes both sends it twice.
    Watch(mData.currentLifeMax, npc.currentLifeMax, Event::Key_PlayerLifeChange);
    Watch(mData.currentStamina, npc.currentStamina, Event::Key_PlayerStaminaChange);
    Watch(mData.currentStaminaMax, npc.currentStaminaMax, Event::Key_PlayerStaminaChange);
    Watch(mData.currentMana, npc.currentMana, Event::Key_PlayerManaChange);
    Watch(mData.currentManaMax, npc.currentManaMax, Event::Key_PlayerManaChange);
    // Sent for any difference, a lower level included.
    Watch(mData.level, npc.level, Event::Key_PlayerLevelUp);
    Watch(mData.fightModeType, npc.fightModeType, Event::Key_PlayerFightModeType);
}

void PlayerDataMonitor::ComparePosition(const Npc& npc) {
    const Vector3 position = npc.GetPosition();
    // Small steps stay quiet: from 10.2 to 10.4 both give 10.
    const int32_t x = ToInt(position.x);
    const int32_t y = ToInt(position.z);
    if (x == mData.posX && y == mData.posY) return;
    mData.posX = x;
    mData.posY = y;
    Messenger<>::Broadcast(Event::Key_PlayerChangePos);
}
