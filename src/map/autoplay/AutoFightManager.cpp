/*
 * Runs the own player's automatic battle from LogicUpdate, which also picks up drops. While
 * autoFight is set, each update may revive the player, walk back to the starting place, or start a
 * transformation or a skill, in that order. A pause is autoFight off with mStopFightTime above 0;
 * when that time has passed, the battle starts again. StartFight and StopFight are the two ends of
 * a battle, and other methods go through them so that target, queued skill and interface stay in
 * step.
 */
#include "map/autoplay/AutoFightManager.h"

#include "base/Text.h"
#include "combat/skills/FightSkill.h"
#include "combat/skills/FightSkillManager.h"
#include "combat/skills/FightSkillShortCut.h"
#include "combat/skills/casting/NpcSkill.h"
#include "core/managers/GameManagers.h"
#include "core/settings/PlayerSettings.h"
#include "data/StringsMgr.h"
#include "engine/storage/Preferences.h"
#include "items/PlayerItem.h"
#include "map/LevelManager.h"
#include "map/MapEvents.h"
#include "map/MapManager.h"
#include "map/autoplay/AutoFightSkillDataMgr.h"
#include "map/autoplay/AutoPathManager.h"
#include "map/autoplay/AutoTaskManager.h"
#include "net/ProtocolFuns.h"
#include "net/RemoteProcedureCall.h"
#include "social/team/TeamFollowBattle.h"
#include "tasks/guide/NewbieGuideManager.h"
#include "ui/UIManager.h"
#include "world/npc/Npc.h"
#include "world/npc/NpcAi.h"
#include "world/npc/NpcRelation.h"
#include "world/objects/ObjManager.h"
#include "world/player/Player.h"
#include "world/player/PlayerAnger.h"

namespace {

constexpr int32_t kAngerSkill = 100;
constexpr int32_t kAngerToTransform = 3000;
constexpr float kSecondsBetweenRevives = 3;

// The role's id is part of the key, so roles on one device keep separate choices.
std::string SlotChoiceKey() { return "AutoFightPlayerData" + Player::me()->GetGuidString(); }

bool IsTransformed(const Npc& npc) { return npc.isInAngerChangeState || npc.isInDomainChangeState; }

// The target is kept just when both hold: this is an end of a pause, and the player has target
// locking on.
void ReleaseTarget(Npc& me, bool isStopForSeconds) {
    if (!isStopForSeconds || !PlayerSettings::Instance().isLockTarget) me.ai->SetTargetId(0);
}

// Returns true once the transformation has been requested, which makes DoFight skip the skill for
// that update. It needs a target that the skill's relation setting accepts, at least 3000 anger
// and a FightId above 0.
bool StartAnger(Npc& me) {
    const Ref<Npc> target = me.ai->Target();
    if (IsTransformed(me) || !target) return false;
    const Ref<FightSkill> skill = FightSkillManager::Instance().GetSkill(kAngerSkill, 1);
    if (!skill || !NpcRelation::CheckRelationSet(&me, target, skill->GetTargetRelation())) return false;
    const Ref<Player>& player = Player::me();
    if (player->GetAnger() < kAngerToTransform || player->mAnger->FightId <= 0) return false;
    player->mAnger->ApplyStartAnger(0);
    return true;
}

/// The faction's order lists the most preferred slot last.
int32_t ChooseSkill(Npc& me) {
    FightSkillManager& skills = FightSkillManager::Instance();
    const List<int32_t> order = skills.SkillOrder.GetOr(me.factionId);
    // With an order of 3, 1, 2 the slots are tried as 2, 1, 3. While transformed, the order gives
    // just the count, and the slots are tried as 3, 2, 1. A faction without an order falls through
    // to the normal skill.
    for (int32_t place = order.Count(); place >= 1; --place) {
        const int32_t slot = IsTransformed(me) ? place : order[place - 1];
        const int32_t skillId = FightSkillShortCut::Instance().GetSkillIdBySlot(slot);
        const Ref<FightSkill> skill = skills.GetSkill(skillId, 1);
        // A skill of the DOMAINENABLE kind is used whether or not the player has chosen its slot.
        const bool isWanted =
            (skill && skill->GetSkillKind() == KE_FIGHTSKILL_KIND::emKNPCFIGHTSKILLKIND_DOMAINENABLE) ||
            AutoFightManager::GetSkillList(slot) == 1;
        if (isWanted && me.skillList->CanCastSkill(skillId, GameManagers::gameFrameCount, false)) return skillId;
    }
    return me.skillList->GetCurNormalSkillId();
}

}  // namespace

void AutoFightManager::OnLoginEnd() {
    mIsReady = true;
    InitSkillList();
}

void AutoFightManager::OnLogout() {
    mIsReady = autoFight = HadMessageActionBox = false;
    mStopFightTime = 0;
}

void AutoFightManager::InitSkillList() {
    const Ref<Npc>& me = Player::me()->npc;
    // Without a character or a faction, the defaults of faction 1 are used.
    const Ref<AutoFightSkillData> defaults =
        AutoFightSkillDataMgr::Get(me && me->factionId != 0 ? static_cast<int32_t>(me->factionId) : 1);
    if (!defaults) return;
    const std::string key = SlotChoiceKey();
    // The saved choice is split at '$', the table's default at '_'. A saved "1$0$1" turns on slots
    // 1 and 3; slot 2 and the absent slots 4 to 7 are turned off.
    const List<std::string> flags =
        Preferences::Has(key) ? Text::Split(Preferences::GetString(key), '$') : Text::Split(defaults->szSkillid, '_');
    for (int32_t slot = 1; slot <= m_nMaxSkill; ++slot)
        SetSkillList(slot, slot <= flags.Count() && flags[slot - 1] == "1");
}

void AutoFightManager::SaveSkillList() {
    std::string flags;
    // Writes the form that InitSkillList reads: with slots 1 and 3 in use, "1$0$1$0$0$0$0".
    for (int32_t slot = 1; slot <= m_nMaxSkill; ++slot) flags += Format(slot == 1 ? "{0}" : "${0}", GetSkillList(slot));
    Preferences::SetString(SlotChoiceKey(), flags);
}

void AutoFightManager::StartFight(EnemyFilter filter, bool isStopForSeconds, bool NotCheckStates) {
    // While the question is open, further starts are ignored, so it is not shown twice.
    if (HadMessageActionBox) return;
    const Ref<Npc> me = Player::me()->npc;
    if (me && !NotCheckStates && me->dicStates.ContainsKey(NoFightSkillId)) return AskToLeaveNoFight();

    filterEnemy = std::move(filter);
    autoFight = true;
    if (me) {
        // The battle is tied to the place where it starts, and this holds after a pause too:
        // ReturnIfStrayed then measures from the new position.
        SetFightPos(me->GetPosition(), LevelManager::Instance().currentMapId);
        ReleaseTarget(*me, isStopForSeconds);
    }
    Messenger<bool>::Broadcast(MessengerKeyDefine::Key_SwitchFightUI, true);
}

void AutoFightManager::AskToLeaveNoFight() {
    StopFight();
    AutoTaskManager& tasks = AutoTaskManager::Instance();
    std::optional<AutoTaskInfo> task;
    if (tasks.autoTask) {
        // Read before the task is stopped and captured by value, because the answer comes later.
        // If the player declines, the task is not started again.
        task = tasks.GetAutoTaskInfo();
        tasks.StopTask(false);
    }
    const auto confirm = [this, task] {
        RemoteProcedureCall::CallServerScript("PlayerCmd", "onc2s_CancelMianZhanState");
        if (const Ref<Npc> me = Player::me()->npc) me->RemoveStateSkillEffect(NoFightSkillId);
        if (task) AutoTaskManager::Instance().StartTask(*task, false);
        // Must be cleared before StartFight, which returns at once while it is set. The last
        // argument skips the state check, so the question is not asked again.
        HadMessageActionBox = false;
        StartFight({}, false, true);
    };
    UIManager::ShowMessageActionBox(StringsMgr::Get("AUTOFIGHTASKDES"), confirm,
                                    [this] { HadMessageActionBox = false; });
    HadMessageActionBox = true;
}

// Ends a pause as well, so a caller that wants one must set mStopFightTime afterwards, as
// StopFightForSeconds does. The skill queued by CastSkill is dropped too.
void AutoFightManager::StopFight(bool broadCastMsg, bool isStopForSeconds) {
    autoFight = false;
    mStopFightTime = 0;
    if (const Ref<Npc> me = Player::me()->npc) {
        ReleaseTarget(*me, isStopForSeconds);
        me->SetNextActiveSkill(0, 0);
    }
    if (broadCastMsg) Messenger<bool>::Broadcast(MessengerKeyDefine::Key_SwitchFightUI, false);
}

void AutoFightManager::SwitchFight() {
    // During a pause autoFight is false, so switching then starts the battle.
    autoFight ? StopFight() : StartFight();
    if (!autoFight) mStopFightTime = 0;
}

void AutoFightManager::StopFightForSeconds(float fSecond) {
    // With neither a battle nor a running pause there is nothing to hold back, and setting a time
    // would start a battle later. Otherwise the end is counted from now and replaces the old one:
    // 5 seconds asked for at 100 and again at 103 end at 108. The interface is not told of the
    // pause.
    if (autoFight)
        StopFight(false, true);
    else if (mStopFightTime <= Time::Now())
        return;
    mStopFightTime = Time::Now() + fSecond;
}

void AutoFightManager::SetFightPos(Vector3 fightPos, int32_t mapId) {
    mFightPos = fightPos;
    m_nFightMapId = mapId;
}

bool AutoFightManager::CheckFightFirst() const {
    const MapManager& maps = MapManager::Instance();
    const Ref<MapSettingInfo> map = maps.GetMapSettingInfo(LevelManager::Instance().currentMapId);
    return map && maps.IsDngMap(map->nMapId) && maps.CheckCanBattleFirst(map->mapType);
}

void AutoFightManager::LogicUpdate() {
    const Ref<Npc> me = Player::me()->npc;
    if (!mIsReady || !me) return;
    if (LevelManager::Instance().isLoadingMap() || NewbieGuideManager::Instance().IsPauseAuto) return;
    if (PlayerItem::GetCountFreeBagCell() > 0) ObjManager::Instance().PickAll(me->GetPosition());

    // The check for a time above 0 tells a pause from a plain stop, after which the battle must
    // not resume by itself.
    if (autoFight)
        FightOn(*me);
    else if (mStopFightTime > 0 && Time::Now() > mStopFightTime)
        StartFight({}, true);
}

void AutoFightManager::FightOn(Npc& me) {
    if (LevelManager::Instance().currentMapId != m_nFightMapId) return StopFight();
    const PlayerSettings& settings = PlayerSettings::Instance();
    // Comes before the check for death, since a dead player is the one who needs it.
    if (settings.isAutoRevive) Revive(me);
    if (me.IsDead()) return;
    if (!CheckFightFirst() && settings.isAutoKeepFightPos && ReturnIfStrayed(me)) return;
    DoFight();
}

void AutoFightManager::Revive(const Npc& me) {
    if (!me.IsDead() && me.currentLife() >= 1) {
        // Closes the revive window if it is still open once the player lives again.
        if (UIManager& windows = UIManager::Instance(); windows.IsOpen("UIRevivePanel"))
            windows.CloseUI("UIRevivePanel");
    } else if (Time::Now() - mAutoResurgenceTime > kSecondsBetweenRevives) {
        // Limits the requests: after one at 10, the next goes out once the clock is past 13.
        mAutoResurgenceTime = Time::Now();
        ProtocolFuns::SendClientCmdRevive(0);
    }
}

bool AutoFightManager::ReturnIfStrayed(const Npc& me) {
    if (const Ref<Npc> target = me.ai->Target(); target && target->IsYabiaoCarNpc()) return false;
    const Vector3 away = me.GetPosition() - mFightPos;
    AutoPathManager& walker = AutoPathManager::Instance();
    // Height is left out. With a limit of 25, an offset of 15 and 20 is exactly 25 and still
    // allowed, while 16 and 20 give about 25.6 and send the player back.
    if (std::hypot(away.x, away.z) <= static_cast<float>(m_nFightLen) || walker.isRiding) return false;

    const auto resume = New<AutoPathCallBack>([this](int32_t param) { AutoPathCB(param); }, 0);
    // The battle stops for the walk, and AutoPathCB starts it again. If GotoPos returns false, the
    // battle stays on and the next update tries again; nothing is cast in this one.
    if (walker.GotoPos(MapPos().SetValue(m_nFightMapId, mFightPos.x, mFightPos.z), resume)) StopFight();
    return true;
}

bool AutoFightManager::DoFight() {
    const Ref<Npc> me = Player::me()->npc;
    if (!me) return false;
    const bool mayTransform = PlayerSettings::Instance().isAutoAnger &&
                              !MapManager::Instance().IsForbitChangeBody(LevelManager::Instance().currentMapId);
    return (mayTransform && StartAnger(*me)) || CastSkill(*me);
}

bool AutoFightManager::CastSkill(Npc& me) {
    constexpr float kServerUnit = 1.0f / 128;
    if (me.safeAreaState == 1 || me.safeAreaState == 2) return StopInSafeArea(), false;
    if (me.flypath >= 1 || me.IsInBiaoCheState()) return false;

    const int32_t skillId = ChooseSkill(me);
    const Ref<FightSkill> skill = FightSkillManager::Instance().GetSkill(skillId, 1);
    if (!skill) return false;
    if (skill->IsRunToTarget()) {
        // Such a skill needs a target. It is queued as the next active skill, not used on the
        // spot.
        if (!me.ai->Target()) return false;
        me.SetNextActiveSkill(skillId, 0);
    } else {
        // The attack radius counts in 128ths: 640 gives a reach of 5. The aim is a point that far
        // ahead in the direction the player faces.
        const float reach = static_cast<float>(skill->GetAttackRadius()) * kServerUnit;
        me.skillList->UseSkill(skillId, me.GetPosition() + me.GetDirection() * Vector3(0, 0, reach));
    }
    return true;
}

void AutoFightManager::StopInSafeArea() {
    StopFight();
    if (TeamFollowBattle& following = TeamFollowBattle::Instance(); following.IsFollowBattle()) following.StopFollow();
    const int32_t mapId = LevelManager::Instance().currentMapId;
    // In a dungeon not marked as having a safe area, the battle and the following still end, but
    // the dungeon task goes on and no tip is shown.
    if (MapManager::Instance().IsDngMap(mapId) && !MapManager::Instance().IsHadSafeArea(mapId)) return;
    if (AutoTaskManager& tasks = AutoTaskManager::Instance(); tasks.dngAutoTask) tasks.StopDngTask(true);
    UIManager::PushScreenTip(StringsMgr::Get("CanNotAutoFight"));
}
