/*
 * Brings the player back to the NPC he protects whenever he is more than FOLLOW_DISTANCE away,
 * checking on each logic tick between login and logout. It stops a running automatic fight first,
 * then leaves the walk to AutoPathManager.
 */
#include "map/autoplay/AutoProtectManager.h"

#include "core/GameUtils.h"
#include "map/LevelManager.h"
#include "map/autoplay/AutoFightManager.h"
#include "map/autoplay/AutoPathManager.h"
#include "map/autoplay/AutoTaskManager.h"
#include "world/npc/GameUtilsDistances.h"
#include "world/npc/Npc.h"
#include "world/npc/NpcManager.h"
#include "world/player/Player.h"

bool AutoProtectManager::protecting() const {
    return AutoTaskManager::Instance().autoTask && Player::me()->protectNPC > 0;
}

void AutoProtectManager::LogicUpdate() {
    constexpr float kBehind = 3;
    constexpr int32_t kWalkableArea = 1;
    if (!mIsReady || !protecting()) return;
    const Ref<Npc> me = Player::me()->npc;
    if (!me) return;
    const Ref<Npc> guarded = NpcManager::Instance().GetNpc(static_cast<uint32_t>(Player::me()->protectNPC));
    if (!guarded || GameUtils::GetNpcDistance(me, guarded) <= FOLLOW_DISTANCE) return;

    if (AutoFightManager& battle = AutoFightManager::Instance(); battle.autoFight) battle.StopFight(true);
    // Turns an offset along the NPC's own axis into the world, giving a spot 3 units behind him:
    // standing at z 10 and facing along +z, he is approached at z 7.
    const Vector3 back = guarded->GetDirection() * Vector3(0, 0, -kBehind);
    const Vector3 goal = GameUtils::ToFixPosition(guarded->GetPosition() + back, kWalkableArea);
    mFromPos.SetValue(LevelManager::Instance().currentMapId, goal.x, goal.z);
    const auto arrived = New<AutoPathCallBack>([this](int32_t param) { AutoPathCB(param); }, 0);
    AutoPathManager::Instance().GotoPos(mFromPos, arrived, true);
}
