/*
 * Keeps the registry of entities: adds them from a pool, takes them out again, and answers
 * searches by name, template and distance. It also remembers which entities were requested, and
 * slows the game for a while. Arrivals and departures both raise `mRegistryChanges`, which tells
 * the tick's walk whether the raw pointers it kept still hold. Searches go through the whole
 * registry, so their cost grows with the crowd.
 */
#include "world/npc/NpcManager.h"

#include "assets/LoadStates.h"
#include "base/Log.h"
#include "core/Messenger.h"
#include "core/MessengerKeyDefine.h"
#include "engine/scene/Time.h"
#include "world/WorldEvents.h"
#include "world/npc/Npc.h"
#include "world/npc/NpcRelation.h"
#include "world/player/Player.h"
#include "world/player/PlayerManager.h"

namespace {

constexpr float kRequestSeconds = 5;

using Registry = Dictionary<uint32_t, Ref<Npc>>;

template <class Predicate>
Ref<Npc> FindFirst(const Registry& npcs, const Predicate& matches) {
    for (const auto& [id, npc] : npcs)
        if (matches(*npc)) return npc;
    return nullptr;
}

template <class Predicate>
List<Ref<Npc>> FindNear(const Registry& npcs, Vector3 center, float radius, int32_t most, const Predicate& matches) {
    List<Ref<Npc>> found;
    for (const auto& [id, npc] : npcs) {
        if (!matches(npc) || glm::length(Flattened(npc->GetPosition() - center)) > radius) continue;
        found.Add(npc);
        // Stops at the first matches in registry order, which need not be the nearest ones.
        if (found.Count() >= most) break;
    }
    return found;
}

}  // namespace

bool NpcManager::InitMgr() {
    Messenger<std::string, eLevelLoadState>::AddListener(MessengerKeyDefine::Key_LevelLoadState,
                                                         {this, &NpcManager::OnMapLoaded});
    return true;
}

void NpcManager::OnMapLoaded(const std::string& /*sceneName*/, eLevelLoadState state) {
    // Positions are forced only once the scene is loaded; the other load states pass without
    // effect.
    if (state != eLevelLoadState::SceneLoaded) return;
    for (const auto& [id, npc] : mDictNpcs) npc->ForceSyncPos(true);
}

Ref<Npc> NpcManager::Add(uint32_t id, uint32_t factionID, NpcKind kind, SERIES_TYPE eSeries, uint32_t nTemplateId,
                         uint32_t nLevel, int32_t mapId, Vector3 pos) {
    const Ref<Npc> npc = CSPool<Npc>::GetInstance().Spawn();
    npc->Init(id, factionID, kind, eSeries, nTemplateId, nLevel, mapId, pos);
    ++mRegistryChanges;
    return mDictNpcs.Set(id, npc);
}

void NpcManager::Remove(uint32_t id) {
    const Ref<Npc> npc = GetNpc(id);
    if (!npc) return;
    // A listener that fails must not leave the entity in the world for ever.
    Guarded("Key_RemoveNpc", [&] { Messenger<Ref<Npc>>::Broadcast(MessengerKeyDefine::Key_RemoveNpc, npc); });
    // A listener may have removed the entity itself, or the id may now belong to another; going on
    // would return the same entity to the pool twice.
    if (GetNpc(id) != npc) return;
    if (npc->kind == NpcKind::Player) {
        PlayerManager::Instance().UnAttachPlayer(npc->ownerId);
        npc->PassengerGetOff();
    }
    npc->Deinit();
    mDictNpcs.Remove(id);
    ++mRegistryChanges;
    // Comes last, because the pool may hand the entity out again at the next `Add`, when the
    // registry must no longer hold it under the old id.
    CSPool<Npc>::GetInstance().Despawn(npc);
}

void NpcManager::RemoveAll(bool removeMainPlayer) {
    const Ref<Npc> spared = removeMainPlayer ? nullptr : Player::me()->npc;
    // Goes by ids, since `Remove` takes entries out and its listeners may take out more. When
    // there is no own entity to spare, everyone goes.
    for (const uint32_t id : mDictNpcs.Keys())
        if (GetNpc(id) != spared) Remove(id);
    mRemoveNpcs.Clear();
    // The candidates hold references, which would otherwise keep removed entities as possible
    // targets.
    ClearCandidates();
}

Ref<Npc> NpcManager::GetNpcByName(std::string_view targetName, NpcKind kind) const {
    return FindFirst(mDictNpcs, [&](const Npc& npc) { return npc.kind == kind && npc.name == targetName; });
}

Ref<Npc> NpcManager::GetNpcByTemplateId(int32_t nTemplateId) const {
    // Compares by value across signedness, so -1 doesn't match 4294967295.
    return FindFirst(mDictNpcs, [&](const Npc& npc) { return std::cmp_equal(npc.tempID, nTemplateId); });
}

List<Ref<Npc>> NpcManager::GetNearNpcs(Vector3 vecCenter, float radius, int32_t numNpc, NpcKind eKind) const {
    return FindNear(mDictNpcs, vecCenter, radius, numNpc,
                    [&](const Ref<Npc>& npc) { return npc->kind == eKind && npc->doing != NPC_DOING::do_death; });
}

List<Ref<Npc>> NpcManager::GetNearNpcs(Vector3 vecCenter, float radius, int32_t numNpc, bool isEnemy) const {
    const Ref<Npc> main = Player::me()->npc;
    // Without an own entity there are no sides to compare, so the result is empty.
    if (!main) return {};
    return FindNear(mDictNpcs, vecCenter, radius, numNpc, [&](const Ref<Npc>& npc) {
        return npc != main && !npc->IsDead() && npc->kind != NpcKind::Pet && NpcRelation::IsEnemy(main, npc) == isEnemy;
    });
}

bool NpcManager::CheckPetFightMode(int32_t playerId) {
    const Ref<Npc> pet =
        FindFirst(mDictNpcs, [&](const Npc& npc) { return npc.kind == NpcKind::Pet && npc.ownerId == playerId; });
    if (pet) Messenger<Ref<Npc>>::Broadcast(MessengerKeyDefine::Key_NpcFightModeChange, pet);
    return static_cast<bool>(pet);
}

void NpcManager::InsertNpcRequest(uint32_t npcId) { mDictRequestNpc.Set(npcId, Time::Now()); }

bool NpcManager::IsNpcRequestExist(uint32_t npcId) {
    const float* sentAt = mDictRequestNpc.Find(npcId);
    if (!sentAt) return false;
    // A request exactly 5 seconds old still counts. An older one is dropped by the query that
    // finds it.
    if (Time::Now() - *sentAt <= kRequestSeconds) return true;
    RemoveNpcRequest(npcId);
    return false;
}

void NpcManager::BossDeathSpeedbreaker(float timescale, float seconds) {
    Time::SetScale(timescale);
    // The end is set in real time, so the slowdown can't stretch itself: at a scale of 0.2, 3
    // scaled seconds would last 15. A second call replaces both the scale and the end.
    recoverTime = Time::Real() + seconds;
}
