/*
 * Decides each tick which of the queued entities are shown, and which meshes each shown player
 * gets. The queues give the nearest first, so the limits and the mesh budget fall on the farthest.
 * Players go first, because their count decides how many places are left for other players' pets.
 * Each queue must be drained before `mQueuedNpcs` is cleared, since its entries are slots in that
 * list.
 */
#include "actors/ActorDefine.h"
#include "base/Log.h"
#include "core/settings/PlayerSettings.h"
#include "map/LevelManager.h"
#include "world/npc/Npc.h"
#include "world/npc/NpcFeature.h"
#include "world/npc/NpcManager.h"
#include "world/player/Player.h"

namespace {

constexpr int32_t kAllMeshes = std::numeric_limits<int32_t>::max();
constexpr uint32_t kFactionWithoutModel = 10;

/// The part of an appearance that fills each of the actor's mesh slots.
constexpr std::array mMesh2Part{ePlayerActorEquipPart::Body, ePlayerActorEquipPart::Horse, ePlayerActorEquipPart::Back,
                                ePlayerActorEquipPart::Coat, ePlayerActorEquipPart::Mask};

bool HasPart(const Npc& npc, ePlayerActorEquipPart part) {
    // A horse goes by its type and not by the wanted resource. For the other parts 0 and
    // `kNothing` both mean that there is none.
    if (part == ePlayerActorEquipPart::Horse) return npc.GetHorseType() >= 1;
    return npc.factionId == kFactionWithoutModel || npc.npcFeature->Wanted(part).nResId >= 1;
}

void Allow(Npc& npc, int32_t meshes) {
    // Guarded, so that one entity's failure doesn't stop the rest of the queue.
    Guarded("Npc::UnOptimize", [&] { npc.UnOptimize(meshes); });
}

void ShowOrRelease(Npc& npc, bool show) {
    if (show)
        Allow(npc, kAllMeshes);
    else
        Guarded("Npc::Optimize", [&] { npc.Optimize(); });
}

}  // namespace

template <class Visit>
void NpcManager::Drain(OptimizeQueue& queue, const Visit& visit) {
    while (queue.Count() > 0) {
        const Queued entry = queue.Pop();
        const Walked& walked = mQueuedNpcs[entry.slot];
        // So a crowd's queue, which goes by distance, reads only what it needs of each entity, and not the registry.
        Npc* const npc = mRegistryChanges == mQueuedAtChange ? walked.npc : GetNpc(walked.id).Get();
        // Null here means that the entity left after it was queued.
        if (npc) visit(*npc, entry);
    }
}

NpcManager::OptimizeQueue& NpcManager::QueueOf(NpcKind kind) {
    if (kind == NpcKind::Player) return mPlayerOptimizeQueue;
    return kind == NpcKind::Pet || kind == NpcKind::FakePetNpc ? mPetOptimizeQueue : mNonPlayerOptimizeQueue;
}

void NpcManager::ProcessOptimizeQueue(bool hasMainPlayer) {
    const LevelManager& levels = LevelManager::Instance();
    // The entries are thrown away and nobody is shown or released, so all stay as they were.
    if (!hasMainPlayer || levels.playerNewWorld || levels.isLoadingMap()) {
        for (OptimizeQueue* queue : {&mPlayerOptimizeQueue, &mNonPlayerOptimizeQueue, &mPetOptimizeQueue})
            Drain(*queue, [](Npc&, const Queued&) {});
    } else {
        const int32_t playerCount = OptimizePlayers();
        OptimizeNonPlayers();
        OptimizePets(playerCount);
    }
    mQueuedNpcs.Clear();
}

int32_t NpcManager::OptimizePlayers() {
    int32_t count = 0;
    Drain(mPlayerOptimizeQueue, [&](Npc& npc, const Queued&) {
        // The limit itself is not reached: at 10, the nearest nine are listed and the tenth
        // onwards are released.
        if (++count < PlayerSettings::Instance().maxShowPlayerCount)
            mUnOptimizeNpcList.Add(&npc);
        else
            ShowOrRelease(npc, false);
    });
    if (mUnOptimizeNpcList.IsEmpty()) return count;

    // The budget depends on how many are shown, so it waits until the whole list is known.
    int32_t total = CalculTotalMeshWeight(mUnOptimizeNpcList.Count());
    for (const Ref<Npc>& npc : mUnOptimizeNpcList) Allow(*npc, CalculMeshOptimizeVal(*npc, total));
    mUnOptimizeNpcList.Clear();
    return count;
}

void NpcManager::OptimizeNonPlayers() {
    using enum NpcKind;
    const int32_t limit = PlayerSettings::Instance().maxShowNpcCount;
    int32_t count = 0;
    Drain(mNonPlayerOptimizeQueue, [&](Npc& npc, const Queued& entry) {
        const NpcKind kind = npc.kind;
        const bool isScenery = kind == SilencerPeace || kind == SilencerNonamePeace || kind == Tower;
        const bool talks = kind == Dialoger || kind == DialogerPeace;
        // The order of the tests decides who counts: scenery is shown without using a place, and
        // an unseen monster is released without using one. Those who talk use a place even out of
        // view.
        ShowOrRelease(npc, isScenery || ((talks || entry.isInView) && ++count < limit));
    });
}

void NpcManager::OptimizePets(int32_t playerCount) {
    const PlayerSettings& settings = PlayerSettings::Instance();
    Drain(mPetOptimizeQueue, [&](Npc& pet, const Queued&) {
        // Own pets use no place. Others go on from the player count: after 7 players with a limit
        // of 10, two more pets are shown.
        ShowOrRelease(pet, pet.IsMePets() || (settings.isShowOtherPet && ++playerCount < settings.maxShowPlayerCount));
    });
}

void NpcManager::SetMeshWeightParam(int32_t baseWeight, int32_t MaxWeight, int32_t ratio) {
    mBaseMeshWeight = baseWeight;
    mMaxMeshWeight = MaxWeight;
    mMeshWeightRatio = ratio;
}

int32_t NpcManager::CalculTotalMeshWeight(int32_t playerCount) {
    // With the default weights and 3 players this gives 100 + 1000 - 300 = 800, or 640 if the last
    // pass granted 160. The exchange also sets the sum to 0 for the new pass.
    return std::max(
        0, mBaseMeshWeight + mMaxMeshWeight - mMeshWeightRatio * playerCount - std::exchange(mLastFrameWeight, 0));
}

int32_t NpcManager::CalculMeshOptimizeVal(const Npc& npc, int32_t& total) {
    int32_t meshes = 0;
    for (size_t slot = 0; slot < mMesh2Part.size(); ++slot) {
        const int32_t bit = 1 << slot;
        const int32_t weight = mMeshWeights[slot];
        const bool isShown = (npc.meshOptimize & bit) != 0;
        // A mesh already shown is kept whatever the budget, which may push `total` below 0; a
        // weight of 0 still passes then. With 60 left, a new back of weight 50 leaves 10, and a
        // new mask of 30 is refused.
        if (!isShown && !(HasPart(npc, mMesh2Part[slot]) && (weight == 0 || total - weight >= 0))) continue;
        meshes |= bit;
        total -= weight;
        mLastFrameWeight += weight;
    }
    return meshes;
}
