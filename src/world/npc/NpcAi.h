#pragma once

#include "base/Delegate.h"
#include "base/Marks.h"
#include "world/npc/NpcEnums.h"

class FightSkill;
class Npc;
struct KNPC_RELATION_SET;

/// An entity's target, and searches among the entities around it. For the own player it also closes in on an enemy
/// target and uses the queued skill; all others are steered by the server.
class REFLECTED NpcAi final : public Object {
public:
    /// Asked about the owner and a candidate.
    using Filter = Delegate<bool(Ref<Npc>, Ref<Npc>)>;

    static constexpr float AttackMaxDistance = 15;
    /// A target beyond this is dropped.
    static inline float maxFollowDis = 30;

    /// 0 is none. Writing it has none of the effects of `SetTargetId`.
    uint32_t targetId = 0;
    uint32_t objId = 0;

    NOT_REFLECTED explicit NpcAi(Npc& owner) : mNpc(owner) {}

    Ref<Npc> Target() const;
    /// Shows and announces the selection. Automatic battle does not give up an enemy for one that is none.
    void SetTargetId(uint32_t npcId);
    void ResetAll();

    void Update();
    void ProcessPlayer() { CommonPlayerAction(); }
    void CommonPlayerAction();
    void FollowNpc(uint32_t npcId);

    /// Within `AttackMaxDistance`, and never a pet.
    Ref<Npc> FindNearestNpc(const KNPC_RELATION_SET& relation) const;
    /// The nearest other entity, at any distance.
    Ref<Npc> FindNpcByKind(NpcKind kind) const;
    Ref<Npc> FindNpcById(int32_t templateId) const;
    Ref<Npc> FindNpc(const Filter& predicate) const;
    Ref<Npc> FindRandomNpc(const Filter& predicate) const;

private:
    void ShowSelection() const;
    void Attack(const Ref<Npc>& target, Ref<FightSkill> skill);

    Npc& mNpc;  // which owns this
};
