/*
 * Turns three kinds of server record into changes of ObjManager's objects. An add record creates
 * an object and stamps its syncSignal, each later state record renews that stamp, and a remove
 * record takes the object out. A state record for an id that is not there sends the server a
 * request for it instead.
 */
#include "world/objects/ObjProtocol.h"

#include "actors/GameActor.h"
#include "core/GameUtils.h"
#include "engine/scene/Time.h"
#include "net/DovNetAgent.h"
#include "net/records/WorldRecords.h"
#include "proto/kprotocol.pb.h"
#include "world/npc/Npc.h"
#include "world/npc/NpcManager.h"
#include "world/objects/ObjManager.h"
#include "world/player/PlayerManager.h"

void ObjProtocol::OnSyncObjectAdd(const Kprotocol::KOBJ_ADD_SYNC& sync) {
    // Bit 2, which has the value 4: a flag of 5 sets bOnleBelongPick, a flag of 3 does not.
    constexpr uint32_t kOnlyOwnerPicks = 1 << 2;
    ObjManager& objects = ObjManager::Instance();
    // A repeated add changes nothing, not even the time stamp.
    if (objects.GetObj(sync.id())) return;

    const ObjItemInfo info{.nItemId = sync.item_id(),
                           .nCount = sync.item_count(),
                           .dwNameColor = sync.name_color(),
                           .quality = static_cast<uint8_t>(sync.quality()),
                           .nBelongPlayer = sync.belong_player(),
                           .nBelongTime = sync.belong_time(),
                           .bOnleBelongPick = (sync.flag() & kOnlyOwnerPicks) != 0,
                           .szName = sync.name()};
    const Vector3 place = GameUtils::ServerToEnginePosition(static_cast<uint32_t>(sync.x_pos()),
                                                            static_cast<uint32_t>(sync.y_pos()), 0.0f);
    // Add takes no height, so of the converted place just x and z go on.
    const Ref<Obj> obj = objects.Add(sync.id(), sync.data_id(), sync.state(), sync.dir(), place.x, place.z,
                                     sync.item_count(), sync.item_id(), info);
    obj->syncSignal = Time::Now();
}

void ObjProtocol::OnSyncObjectState(const Kprotocol::KOBJ_STATE_SYNC& sync) {
    if (const Ref<Obj> obj = ObjManager::Instance().GetObj(sync.id())) {
        obj->syncSignal = Time::Now();
        return;
    }
    KOBJ_REQUEST_SYNC request;
    request.nID = sync.id();
    DovNetAgent::Instance()->Send(request);
}

void ObjProtocol::OnSyncObjectRemove(const Kprotocol::KOBJ_REMOVE_SYNC& sync) {
    // When no entity is found for the player, the actor is null and the object goes with no one to
    // fly to.
    const Ref<Npc> taker = NpcManager::Instance().GetNpc(PlayerManager::Instance().SearchInPlayerID(sync.player_id()));
    ObjManager::Instance().Remove(sync.id(), taker ? taker->actor : nullptr);
}
