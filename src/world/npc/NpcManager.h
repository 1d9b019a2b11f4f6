#pragma once

#include <array>
#include <limits>

#include "base/Math.h"
#include "core/PriorityQueue.h"
#include "core/managers/ManagerBasic.h"
#include "world/npc/NpcEnums.h"
#include "world/npc/NpcSetting.h"

class Npc;
enum class eLevelLoadState : int32_t;

/// The registry of the entities that the server has announced, and the one place that steps them.
class REFLECTED NpcManager final : public Manager<NpcManager> {
public:
    struct NpcMapTemplateKey {
        uint16_t wTemplateId = 0;
        uint8_t bySeries = 0;
        uint16_t wLevel = 0;

        bool operator==(const NpcMapTemplateKey&) const = default;
        size_t Hash() const { return HashOf(wTemplateId, bySeries, wLevel); }
    };

    Ref<NpcSetting> npcSetting = New<NpcSetting>();

    bool InitMgr() override;
    /// Decides what is shown, talked to and aimed at, and then steps every entity.
    void LogicUpdate() override;
    void OnLogout() override { RemoveAll(true); }
    NOT_REFLECTED void OnLoadConfig(std::string_view config, ByteView data);

    /// The caller announces the entity, once it has filled it in.
    Ref<Npc> Add(uint32_t id, uint32_t factionID, NpcKind kind, SERIES_TYPE eSeries, uint32_t nTemplateId,
                 uint32_t nLevel, int32_t mapId, Vector3 pos);
    void Remove(uint32_t id);
    void RemoveAll(bool removeMainPlayer);

    Ref<Npc> GetNpc(uint32_t id) const { return mDictNpcs.GetOr(id); }
    /// In the order of their arrival.
    const Dictionary<uint32_t, Ref<Npc>>& Npcs() const { return mDictNpcs; }
    Ref<Npc> GetNpcByName(std::string_view targetName, NpcKind kind) const;
    Ref<Npc> GetNpcByTemplateId(int32_t nTemplateId) const;
    /// At most `numNpc`, but one at least; height does not count.
    List<Ref<Npc>> GetNearNpcs(Vector3 vecCenter, float radius, int32_t numNpc, NpcKind eKind) const;
    /// The same for the own player's living enemies, or for those who are not; never a pet.
    List<Ref<Npc>> GetNearNpcs(Vector3 vecCenter, float radius, int32_t numNpc, bool isEnemy) const;
    /// Announces that the player's pet has changed sides with it; false when it has none.
    bool CheckPetFightMode(int32_t playerId);

    /// The entities that the server has been asked for. A request lapses when it is not answered.
    void InsertNpcRequest(uint32_t npcId);
    bool IsNpcRequestExist(uint32_t npcId);
    void RemoveNpcRequest(uint32_t npcId) { mDictRequestNpc.Remove(npcId); }

    /// Level 0 is the table's own row, which all series share.
    Ref<NpcTemplate> GetNpcTemplate(uint32_t nTemplateId, SERIES_TYPE eSeries, uint32_t nLevel);
    /// With other script parameters, of which at least one must be given.
    Ref<NpcTemplate> GetSpTemplate(uint32_t nTemplateId, SERIES_TYPE eSeries, uint32_t nLevel,
                                   const std::string& szAIParam, const std::string& szSkillParam,
                                   const std::string& szPropParam);

    /// Slows the game down for `seconds` of real time.
    void BossDeathSpeedbreaker(float timescale, float seconds);

    /// Wings and masks are shown within a budget of `baseWeight + MaxWeight`, less `ratio` for each player shown.
    void SetMeshWeightParam(int32_t baseWeight, int32_t MaxWeight, int32_t ratio);
    /// For an `Actor::eMeshType`.
    void SetMeshWeight(int32_t meshType, int32_t newWeight) { At(mMeshWeights, meshType) = newWeight; }
    /// Begins a pass: what the last one granted is taken off, and forgotten.
    int32_t CalculTotalMeshWeight(int32_t playerCount);

    /// Talks to the nearest dialog entity.
    void OnClickBoxTips_Collection();

private:
    static constexpr float kNever = std::numeric_limits<float>::max();

    /// With a copy of the entity's priority, so that sorting a crowd stays within the queue's own memory, and whether
    /// the camera sees it, found while the walk has the entity at hand. The entity is its walk's `slot`. In eight
    /// bytes, so that each step of the sifting moves one word.
    struct Queued {
        int32_t optimizePrority = 0;
        uint32_t slot : 31 = 0;
        uint32_t isInView : 1 = 0;
    };
    /// An entity that the walk stepped over or queued, under the id that it had then.
    struct Walked {
        Npc* npc = nullptr;
        uint32_t id = 0;
    };
    /// The queues hand out the nearest first.
    struct NpcOptimizeComparer {
        bool operator()(Queued x, Queued y) const { return y.optimizePrority < x.optimizePrority; }
    };
    using OptimizeQueue = PriorityQueue<Queued, NpcOptimizeComparer>;

    /// The best target so far; a smaller priority is better.
    struct Candidate {
        Ref<Npc> npc;
        int32_t priority = std::numeric_limits<int32_t>::max();

        void Consider(const Ref<Npc>& other, int32_t otherPriority);
    };

    /// What a tick's walk finds within the own player's reach.
    struct Reach {
        Ref<Npc> collection;
        uint32_t talkId = 0;
        float talkDistance = 0;
    };

    void OnMapLoaded(const std::string& sceneName, eLevelLoadState state);

    void Survey(const Ref<Npc>& npc, const Ref<Npc>& main, Reach& reach);
    /// False for an entity that the server has stopped reporting.
    bool CheckBalance(Npc& npc, const Npc& main) const;
    void ShowCollectionBoxTips(const Ref<Npc>& npc, bool show);
    void ProcessNpcList();

    void FilterTarget(const Ref<Npc>& target, const Ref<Npc>& main, float distance);
    void ProcessTarget(const Ref<Npc>& main);
    void ClearCandidates() { mFarLockPlayer = mFarLockMonster = mNearLockPlayer = mNearLockMonster = {}; }

    OptimizeQueue& QueueOf(NpcKind kind);
    /// Empties the queue, passing over those who have left since they joined it.
    template <class Visit>
    void Drain(OptimizeQueue& queue, const Visit& visit);
    void ProcessOptimizeQueue(bool hasMainPlayer);
    /// Gives how many players there were.
    int32_t OptimizePlayers();
    void OptimizeNonPlayers();
    void OptimizePets(int32_t playerCount);
    /// The mesh slots that the player may fill, whose weights come off `total`.
    int32_t CalculMeshOptimizeVal(const Npc& npc, int32_t& total);

    Dictionary<uint32_t, Ref<Npc>> mDictNpcs;
    Dictionary<uint32_t, float> mDictRequestNpc;
    Dictionary<NpcMapTemplateKey, Ref<NpcTemplate>> mDictTemplate;
    Dictionary<NpcMapTemplateKey, Dictionary<std::string, Ref<NpcTemplate>>> mDictSpTemplate;
    float recoverTime = kNever;

    // Filled and emptied within one tick
    List<uint32_t> mRemoveNpcs;
    OptimizeQueue mPlayerOptimizeQueue, mPetOptimizeQueue, mNonPlayerOptimizeQueue;
    List<Walked> mActiveNpcs, mQueuedNpcs;
    /// Counts the entities that came and went. While it stands where it stood at the first of `mActiveNpcs` or
    /// `mQueuedNpcs`, each of them is still the entity registered under its id.
    uint32_t mRegistryChanges = 0, mActiveAtChange = 0, mQueuedAtChange = 0;
    List<Ref<Npc>> mUnOptimizeNpcList;
    /// The far ones go by the angle to the own player's facing first, and the near ones by distance alone.
    Candidate mFarLockPlayer, mFarLockMonster, mNearLockPlayer, mNearLockMonster;

    int32_t mBaseMeshWeight = 100;
    int32_t mMaxMeshWeight = 1000;
    int32_t mMeshWeightRatio = 100;
    int32_t mLastFrameWeight = 0;
    std::array<int32_t, 5> mMeshWeights{0, 0, 50, 0, 30};
};
