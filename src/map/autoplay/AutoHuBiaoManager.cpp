/*
 * Keeps the player with an escorted cart and fights for it. LogicUpdate does the walking by
 * itself: at each tick it asks AutoPathManager for a walk to the place in bcPos, unless a fight is
 * on. The fight runs on calls from outside: IsProtectBiaoChe picks the opponent and sets
 * isFightHuBiao, then DoFight makes one decision per call, to cast or to run closer.
 * ClearFightData ends the fight, which lets the walking go on.
 */
#include "map/autoplay/AutoHuBiaoManager.h"

#include "combat/skills/FightSkill.h"
#include "combat/skills/FightSkillManager.h"
#include "combat/skills/FightSkillShortCut.h"
#include "combat/skills/casting/NpcSkill.h"
#include "combat/states/StateEffectManager.h"
#include "core/GameUtils.h"
#include "core/Messenger.h"
#include "core/managers/GameManagers.h"
#include "core/settings/PlayerSettings.h"
#include "data/StringsMgr.h"
#include "map/LevelManager.h"
#include "map/MapEvents.h"
#include "map/autoplay/AutoFightManager.h"
#include "map/autoplay/AutoPathManager.h"
#include "net/ProtocolFuns.h"
#include "ui/UIManager.h"
#include "world/WorldEvents.h"
#include "world/npc/GameUtilsDistances.h"
#include "world/npc/Npc.h"
#include "world/npc/NpcAi.h"
#include "world/npc/NpcManager.h"
#include "world/npc/NpcRelation.h"
#include "world/player/Player.h"

namespace {

// World units in one unit of a skill's attack radius: a radius of 640 is a reach of 5.
constexpr float kServerUnit = 1.0f / 128;

/// The first shortcut, from the last, whose skill may be cast now and is wanted: one that enables a domain, or one
/// switched on for automatic battle. Without one, the normal attack.
int32_t ChooseSkill(Npc& me) {
    constexpr int32_t kLastSlot = 10, kFirstOffSlot = 8;
    FightSkillManager& skills = FightSkillManager::Instance();
    for (int32_t slot = kLastSlot; slot >= 1; --slot) {
        const int32_t skillId = FightSkillShortCut::Instance().GetSkillIdBySlot(slot);
        const Ref<FightSkill> skill = skills.GetSkill(skillId, 1);
        // Slots 8 to 10 count only for a skill that enables a domain; slots 1 to 7 also count when
        // their entry in the automatic battle list is 1.
        const bool isWanted =
            (skill && skill->GetSkillKind() == KE_FIGHTSKILL_KIND::emKNPCFIGHTSKILLKIND_DOMAINENABLE) ||
            (slot < kFirstOffSlot && AutoFightManager::GetSkillList(slot) == 1);
        if (isWanted && me.skillList->CanCastSkill(skillId, GameManagers::gameFrameCount)) return skillId;
    }
    return me.skillList->GetCurNormalSkillId();
}

}  // namespace

void AutoHuBiaoManager::SetBiaoCheMapPos(int32_t npcId, int32_t mapId, int32_t posX, int32_t posY) {
    bcPos = {.npcId = npcId, .mapId = mapId, .posX = posX, .posY = posY};
}

// A second start while the escort is on changes nothing. After StopHuBiao the cart must be set
// again too, because LogicUpdate does nothing while bcPos.npcId is 0.
void AutoHuBiaoManager::StartHuBiao() {
    if (!doStopHuBiao) return;
    doStopHuBiao = false;
    runTime = 0;
}

void AutoHuBiaoManager::StopHuBiao() {
    bHuBiaoState = false;
    ResetBiaoCheMapPos();
    doStopHuBiao = true;
}

void AutoHuBiaoManager::OnLogout() {
    doStopHuBiao = true;
    // The next role starts with no fight of this one's.
    bHuBiaoState = isFightHuBiao = false;
    fightTargetNpc = nullptr;
    ResetBiaoCheMapPos();
}

void AutoHuBiaoManager::DelayCall(float time, std::function<void()> func) {
    totalTime = time;
    DelayFunc = std::move(func);
}

void AutoHuBiaoManager::LogicUpdate() {
    if (doStopHuBiao || bcPos.npcId == 0 || !Player::me()->npc || LevelManager::Instance().isLoadingMap()) return;
    runTime += 1.0f / 18;
    if (runTime >= 1) runTime = 0;
    // A fight stops the walking, otherwise the walk to the cart would pull the player away from
    // the opponent.
    if (isFightHuBiao || bcPos.mapId <= 0) return;
    mapPos.SetValue(bcPos.mapId, static_cast<float>(bcPos.posX), static_cast<float>(bcPos.posY), 0, MapPosType::emNone);
    mapPos.TransferFirst = false;
    // This runs at every tick. The last argument makes GotoPos ignore a place the player is
    // already heading for, so the walk restarts only when the cart's position has changed.
    AutoPathManager::Instance().GotoPos(mapPos, nullptr, true);
}

bool AutoHuBiaoManager::IsProtectBiaoChe() {
    const Ref<Npc> me = Player::me()->npc;
    const Ref<Npc> cart = NpcManager::Instance().GetNpc(static_cast<uint32_t>(bcPos.npcId));
    // With the cart or the player's own NPC not there, nothing can be measured, and the last
    // answer stands.
    if (!cart || !me) return isFightHuBiao;
    // Straying too far from the cart gives up the fight, and with isFightHuBiao off LogicUpdate
    // leads the player back.
    if (GameUtils::GetNpcDistance(me, cart) > protectDistance) {
        ClearFightData();
        bHuBiaoState = false;
        return isFightHuBiao;
    }
    bHuBiaoState = true;
    Messenger<std::string>::Broadcast(MessengerKeyDefine::Key_AutoTweenTips, "autoHuBiao");
    // An opponent is kept until ClearFightData drops him. The search takes the first match in the
    // manager's order, not the nearest.
    if (!isFightHuBiao) {
        for (const auto& [id, npc] : NpcManager::Instance().Npcs()) {
            if (npc == me || npc->kind != NpcKind::Player || npc->camp == me->camp) continue;
            if (npc->fightState != NpcFightState::eNFS_FIGHT) continue;
            fightTargetNpc = npc;
            isFightHuBiao = true;
            break;
        }
    }
    return isFightHuBiao;
}

bool AutoHuBiaoManager::DoFight() {
    constexpr float kLostDistance = 20;
    const Ref<Npc> me = Player::me()->npc;
    if (!fightTargetNpc || !me) return false;
    const Ref<Npc> target = fightTargetNpc;
    // The opponent is dropped when dead, without an actor, more than 20 units away or back at
    // peace. The next IsProtectBiaoChe may then pick another.
    if (target->IsDead() || !target->actor || GameUtils::GetNpcDistance(me, target) > kLostDistance ||
        target->fightState == NpcFightState::eNFS_PEACE) {
        ClearFightData();
        return false;
    }
    SetTargetEff(target->id);

    me->SetNextActiveSkill(ChooseSkill(*me), 0);
    Ref<FightSkill> skill = me->GetNextActiveSkill();
    if (!skill) return true;
    // The target and isFightHuBiao stay as they are here, so a later call tries the same opponent
    // again once he has left the safe area.
    if (target->safeAreaState == 1 || target->safeAreaState == 2) {
        me->SetNextActiveSkill(0, 0);
        UIManager::PushScreenTip(StringsMgr::Get("PlayerInSafeArea"));
        return false;
    }
    // For a normal attack, the player's own skill list supplies the entry whose radius and id are
    // used below.
    if (skill->IsNormal()) skill = me->skillList->GetFightSkill(me->skillList->GetCurNormalSkillId());
    if (!skill || !NpcRelation::IsEnemy(me, target)) return true;

    const float reach = static_cast<float>(skill->GetAttackRadius()) * kServerUnit;
    const float distance = GameUtils::GetNpcDistance(me, target);
    // The player closes in to one unit less than the reach: with a reach of 5 he casts from 4
    // units on. For a reach under 2 that margin would ask for less than one unit, so one unit is
    // always near enough.
    if (distance <= 1 || distance <= reach - 1) {
        ProtocolFuns::StopMove(me->GetPosition());
        me->skillList->UseSkill(target->id, skill->GetID());
        // The choice is dropped after the cast; the next call chooses afresh, by what can be cast
        // then.
        me->SetNextActiveSkill(0, 0);
    } else {
        const Vector3 at = target->GetPosition();
        me->SendCommand(NPC_DOING::do_run, 0, 0, 0, at);
    }
    return true;
}

// Target and flag are cleared together, so that no fight stays on without an opponent. The AI is
// reset only if it has a target.
void AutoHuBiaoManager::ClearFightData() {
    if (fightTargetNpc) {
        fightTargetNpc = nullptr;
        isFightHuBiao = false;
    }
    if (const Ref<Npc> me = Player::me()->npc; me && me->ai->Target()) me->ai->ResetAll();
}

void AutoHuBiaoManager::SetTargetEff(uint32_t targetId) {
    constexpr int32_t kFriendEffect = 5, kEnemyEffect = 6, kLockedEnemyEffect = 23;
    StateEffectManager& effects = StateEffectManager::Instance();
    const Ref<Npc> me = Player::me()->npc;
    if (const Ref<Npc> npc = NpcManager::Instance().GetNpc(targetId)) {
        if (!NpcRelation::IsEnemy(me, npc))
            effects.PlaySelectEffectOn(kFriendEffect, npc, 0);
        else if (PlayerSettings::Instance().isLockTarget)
            effects.PlaySelectEffectOn(kLockedEnemyEffect, npc, 2);
        else
            effects.PlaySelectEffectOn(kEnemyEffect, npc, 1);
    } else {
        effects.RemoveSelectEffect();
    }
    Messenger<>::Broadcast(MessengerKeyDefine::Key_SetNPCTarget);
}
