/*
 * Holds the map's objects by id, and the table of templates they are made from. `OnLoadConfig` has
 * to run before `Add`, as a new object takes its row through `TryGetObjData` while it is set up.
 * `LogicUpdate` ticks the objects and at intervals drops those whose `syncSignal` has grown too
 * old. Removals go through `Remove`, so an object is told to give back its resources before its
 * entry goes.
 */
#include "world/objects/ObjManager.h"

#include "assets/LoadStates.h"
#include "base/Log.h"
#include "core/GameUtils.h"
#include "core/Messenger.h"
#include "core/MessengerKeyDefine.h"
#include "core/defines/GameDefine.h"
#include "core/managers/GameManagers.h"
#include "data/TabFileEx.h"
#include "engine/scene/Time.h"
#include "items/PlayerItem.h"
#include "world/objects/PickupManager.h"
#include "world/player/Player.h"

namespace {

constexpr uint32_t kSweepTicks = 36;
/// The server reports each object less often, the more there are.
constexpr int32_t kStaleTicksPerObject = 2;
constexpr int32_t kPickBatch = 10;

/// In the order of `ObjKind`.
constexpr std::array<std::string_view, 14> kKindNames{"MapObj",    "Body",      "Box",    "Item",     "Money",
                                                      "LoopSound", "RandSound", "Light",  "Door",     "Trap",
                                                      "Prop",      "Obstacle",  "Plants", "Buildings"};

/// An object's columns, found once for the table.
struct ObjColumns : TabColumns {
    using TabColumns::TabColumns;

    TabColumn name = Find("Name"), audio = Find("AudioId"), lifeTime = Find("LifeTime"), className = Find("ClassName"),
              totalDir = Find("ImageTotalDir"), curDir = Find("ImageCurDir"), drop = Find("DropAniName"),
              npcResType = Find("NpcResType"), effectBundle = Find("EffectAssetBundleName"),
              effect = Find("EffectName");

    // Life times stand in the table as server frames: twice `FramePerSecondInServer` becomes 2
    // seconds. The named initialisers must keep the order of the fields in `ObjData`.
    ObjData Read(const TabRow& row, ObjKind kind) const {
        return {.name = row.String(name),
                .kind = kind,
                .audioId = row.Int(audio),
                .lifeTime = row.Float(lifeTime) / GameUtils::FramePerSecondInServer,
                .className = row.String(className),
                .totalDir = row.Int(totalDir, 1),
                .curDir = row.Int(curDir),
                .DropFile = row.String(drop),
                .npcResType = row.String(npcResType),
                .effectAssetBundleName = row.String(effectBundle),
                .effectName = row.String(effect)};
    }
};

// `Exists` is asked before `Instance` is touched; without a pickup manager nothing can be picked.
bool CanBePicked(const Obj& obj) {
    const bool isLoot = obj.mData.kind == ObjKind::emItem || obj.mData.kind == ObjKind::emMoney;
    return isLoot && PickupManager::Exists() && PickupManager::Instance().CanPick(obj.id);
}

}  // namespace

bool ObjManager::InitMgr() {
    Messenger<std::string, eLevelLoadState>::AddListener(MessengerKeyDefine::Key_LevelLoadState,
                                                         {this, &ObjManager::OnMapLoaded});
    return true;
}

// Has all objects, those already placed too, look for their ground again in the scene just loaded.
void ObjManager::OnMapLoaded(const std::string& /*sceneName*/, eLevelLoadState state) {
    if (state != eLevelLoadState::SceneLoaded) return;
    for (const auto& [id, obj] : dicObjs) obj->NotifyFixPosition(true);
}

void ObjManager::OnLoadConfig(std::string_view /*config*/, ByteView tabData) {
    const TabFileEx table(tabData);
    const TabColumn dataIDColumn = table.Column("DataID");
    const TabColumn kindColumn = table.Column("Kind");
    const ObjColumns columns(table);
    for (const TabRow& row : table.Rows()) {
        const int32_t dataId = row.Int(dataIDColumn);
        const auto kind = std::ranges::find(kKindNames, row.String(kindColumn));
        // The first row of an id wins, and a row of unknown kind is skipped. The position in
        // `kKindNames` becomes the kind: "Light" is at index 7 and so gives the `ObjKind` of value
        // 7.
        if (!dicObjDatas.ContainsKey(dataId) && kind != kKindNames.end())
            dicObjDatas.Add(dataId, columns.Read(row, static_cast<ObjKind>(kind - kKindNames.begin())));
    }
}

bool ObjManager::TryGetObjData(int32_t dataId, ObjData& data) const {
    data = dicObjDatas.GetOr(dataId);
    return dicObjDatas.ContainsKey(dataId);
}

Ref<Obj> ObjManager::Add(int32_t id, int32_t dataId, int32_t /*state*/, int32_t dir, float posX, float posZ,
                         int32_t /*itemCnt*/, int32_t /*itemId*/, const ObjItemInfo& info) {
    // A repeated id gives back the object already there, and the new place and info are ignored.
    if (const Ref<Obj> known = GetObj(id)) return known;
    const Ref<Obj> obj = dicObjs.Add(id, New<Obj>());
    obj->Init(id, dataId, dir, posX, posZ, info);
    // Built only once it is listed, so listeners to the message from `BuildRes` can look it up by
    // id. `syncSignal` is left for the caller to set, as the sweep measures from it.
    obj->BuildRes();
    return obj;
}

void ObjManager::Remove(int32_t id, const Ref<Actor>& actor) {
    const Ref<Obj> obj = GetObj(id);
    if (!obj) return;
    // The entry outlasts this call, so listeners can still find the object by its id.
    Guarded("Obj::DestroyRes", [&] { obj->DestroyRes(actor); });
    dicObjs.Remove(id);
}

void ObjManager::RemoveAll() {
    for (const int32_t id : dicObjs.Keys()) Remove(id, nullptr);
    mDelayRemove.Clear();
    mPickObjs.Clear();
}

// Objects with ids above `kLastServerId` never count as stale. For 100 objects the allowance is
// 200 server ticks turned into engine time, unless `MAX_SYNC_TIMES_NPC` is longer.
bool ObjManager::IsStale(const Obj& obj) const {
    const float allowance = GameUtils::ServerToEngineTime(kStaleTicksPerObject * dicObjs.Count());
    return obj.id <= kLastServerId &&
           Time::Now() - obj.syncSignal > std::max(allowance, GameDefine::MAX_SYNC_TIMES_NPC);
}

void ObjManager::LogicUpdate() {
    mDelayRemove.Clear();
    // Without the player's character there are neither updates nor sweeps.
    if (!Player::me()->npc) return;
    const bool sweeps = GameManagers::gameFrameCount % kSweepTicks == 0;
    for (const auto& [id, obj] : dicObjs) {
        if (sweeps && IsStale(*obj)) mDelayRemove.Add(id);
        obj->Update();
    }
    // Done after the loop, since `Remove` takes entries out of the dictionary that the loop walks.
    for (const int32_t id : mDelayRemove) Remove(id, nullptr);
}

// Takes the first 10 objects that can be picked, in the dictionary's order; more need another
// call. An empty list is passed on as well.
void ObjManager::PickAll(Vector3 /*vecCenter*/) {
    mPickObjs.Clear();
    for (const auto& [id, obj] : dicObjs)
        if (mPickObjs.Count() < kPickBatch && CanBePicked(*obj)) mPickObjs.Add(id);
    PlayerItem::PickUpObjs(mPickObjs);
}
