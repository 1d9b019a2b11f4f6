/*
 * Turns input and interface requests for the own player into orders to its entity and into
 * requests to the server. The entry points that use `npc` check it first, while CastAhead relies
 * on its callers for that. A skill passes its checks in ClientUseSkill and then goes either to the
 * skill list with a position or to the entity's AI as the next active skill. Steering by the stick
 * withdraws such a pending skill. Walking to an entity is left to AutoPathManager, and dialog
 * answers leave through DovNetAgent.
 */
#include "actors/GameActor.h"
#include "chat/ChatLinkProcess.h"
#include "chat/ChatManager.h"
#include "combat/skills/FightSkill.h"
#include "combat/skills/FightSkillManager.h"
#include "combat/skills/casting/NpcSkill.h"
#include "core/GameUtils.h"
#include "core/Messenger.h"
#include "core/defines/GameDefine.h"
#include "core/managers/GameManagers.h"
#include "data/StringsMgr.h"
#include "engine/scene/Time.h"
#include "map/LevelManager.h"
#include "map/autoplay/AutoFightManager.h"
#include "map/autoplay/AutoPathManager.h"
#include "net/DovNetAgent.h"
#include "net/records/WorldRecords.h"
#include "proto/kprotocol.pb.h"
#include "social/team/TeamMgr.h"
#include "ui/UIManager.h"
#include "world/WorldEvents.h"
#include "world/npc/GameUtilsDistances.h"
#include "world/npc/Npc.h"
#include "world/npc/NpcAi.h"
#include "world/npc/NpcManager.h"
#include "world/player/Player.h"

namespace {

using UiScript = Kprotocol::PLAYER_UISCRIPT_SYNC;

// Added to and compared with `gameFrameCount`, so the waits below run in game frames, not in real
// time.
constexpr uint32_t kTicksPerSecond = GameUtils::TicksPerSecondInServer;
/// How far ahead of the player the stick aims.
constexpr float kLeadFrames = 4;

// The radius is held in server units and must be converted before it meets engine positions and
// distances.
float ReachOf(const FightSkill& skill) { return GameUtils::ServerToEnginePosition(skill.GetAttackRadius()); }
void AnnounceCast() { Messenger<>::Broadcast(MessengerKeyDefine::Key_MainPlayerUseSkill); }

}  // namespace

// Matters only in the cart state, where a cart that can no longer be found counts as lost just
// like a dead one.
bool Player::HasLostCart() const {
    if (!npc->IsInBiaoCheState()) return false;
    const Ref<Npc> cart = NpcManager::Instance().GetNpc(npc->mBiaoCheData.CallBiaoCheId);
    return !cart || cart->IsDead();
}

void Player::ClientMove(Vector3 move) {
    if (!npc || !npc->CheckCanMove()) return;
    // The stick is ignored until this frame has come. The frame itself already lets the move
    // through.
    if (npc->breakByMoveTimeFrame > GameManagers::gameFrameCount) return;
    if (npc->GetRideMode() == emRIDEMODE::RM_MULTI_PASSENGER) return;
    // Sent before the AI and cart checks, so listeners also hear of a move that is then refused.
    Messenger<>::Broadcast(MessengerKeyDefine::Key_MainPlayerMove);

    const float speed = GameUtils::ServerToEngineSpeed(npc->currentRunSpeed, true);
    // The target is set anew by each call. At a speed of 5 and a frame of 0.02 s it lies 4 * 5 *
    // 0.02 = 0.4 ahead, so the entity does not reach it before the next stick message.
    const Vector3 target = npc->GetPosition() + Normalized(move) * kLeadFrames * speed * Time::Delta();
    // With the AI off, a moving attack is steered without being broken off. Anything else goes on
    // to a normal run only if `isBreakAI` allows it.
    if (!npc->isProcessAI) {
        if (npc->doing == NPC_DOING::do_moveattack) return npc->MovePos(target, false);
        if (!npc->isBreakAI) return;
    }
    if (HasLostCart()) return;

    // The run replaces a cast that is being prepared or that ClientUseSkill left with the AI.
    // Without the reset to 0 that skill would stay pending during the run.
    npc->StopPreCastEffect(npc->activeSkillId, true);
    npc->SetNextActiveSkill(0, 0);
    if (!npc->actor->isPlayerCtrl) npc->actor->SetPlayerControl(true);
    npc->DoRun(target, false);
    // Only a waiting run is dropped, since the new one replaces it. Commands of other kinds stay.
    if (npc->commond.CmdKind == NPC_DOING::do_run) npc->ClearCommand();
}

// Hands control back from the stick to the entity before it runs. Unlike ClientMove, it needs the
// AI to be on and does not announce the move.
void Player::ClientMove2Pos(Vector3 pos, bool bPath) {
    if (!npc || !npc->isProcessAI || !npc->CheckCanMove() || HasLostCart()) return;
    if (npc->actor->isPlayerCtrl) npc->actor->SetPlayerControl(false);
    npc->DoRun(pos, bPath);
}

// A forced stand takes effect directly, while the other is sent as a command. PlayerController
// uses the latter when the stick is let go.
void Player::ClientStand(bool force) {
    if (!npc || !npc->isProcessAI) return;
    if (force)
        npc->DoStand(true);
    else
        npc->SendCommand(NPC_DOING::do_stand);
}

// An id of 0 means no target, which is how ClientUseSkill reads it.
void Player::SetTarget(uint32_t npcId) {
    if (npc) npc->ai->SetTargetId(npcId);
}

bool Player::DoRideHorse(emRIDEMODE eRideMode) {
    using enum emRIDEMODE;
    if (!npc) return false;
    const emRIDEMODE present = npc->GetRideMode();
    // Relies on the riding modes lying together in the enumeration, from RM_SINGLE to
    // RM_MULTI_PASSENGER.
    const bool isRiding = present >= RM_SINGLE && present <= RM_MULTI_PASSENGER;
    // A rider must dismount before taking another mode: from RM_SINGLE only RM_NULL is accepted.
    // Asking for the present mode is refused too.
    if (present == eRideMode || (isRiding && eRideMode != RM_NULL)) return false;

    npc->SetRideHorse(eRideMode);
    if (eRideMode == RM_SINGLE || eRideMode == RM_MULTI_DRIVER)
        Messenger<>::Broadcast(MessengerKeyDefine::Key_RideHorseSucess);
    return true;
}

// Aims at the farthest point that the skill reaches in the direction the entity faces. With a
// reach of 6, that is 6 units in front of it.
void Player::CastAhead(int32_t skillId, const FightSkill& skill) {
    npc->skillList->UseSkill(skillId, npc->GetPosition() + npc->GetDirection() * kForward * ReachOf(skill));
}

// True means that the cast was handed on, not that it took place: the entity may still have to
// close in.
bool Player::ClientUseSkill(int32_t skillID, std::optional<Vector3> selectPos) {
    if (!npc || !npc->IsCanSkill(skillID)) return false;
    const Ref<FightSkill> skill = FightSkillManager::Instance().GetSkill(skillID, 1);
    if (!skill) return false;
    // Relation skills are tested first and so may be used in a safe area, without raising the tip.
    if (skill->GetSkillType() != KE_SKILL_TYPE::emKSKILL_TYPE_RELATION && !CheckSafeArea(true)) return false;

    if (selectPos) {
        npc->skillList->UseSkill(skillID, *selectPos);
    } else {
        if (skill->IsRunToTarget()) {
            // The entity's own AI casts it: at once, or after closing in, for which the stick yields a second.
            const bool isInReach = CheckSkillDistance(skill);
            npc->SetNextActiveSkill(skillID, isInReach ? 0 : GameManagers::gameFrameCount + kTicksPerSecond);
            if (isInReach) npc->ai->Update();
        }
        // Without a target CheckSkillDistance says yes, so the AI gets the skill and one update
        // first. If the id is still 0 after that, the skill is cast straight ahead and taken back
        // from the AI, so that it is not left pending as well.
        if (npc->ai->targetId == 0 || !skill->IsRunToTarget()) {
            CastAhead(skillID, *skill);
            npc->SetNextActiveSkill(0, 0);
        }
    }
    AnnounceCast();
    return true;
}

bool Player::ClientUseNormalSkill() { return npc && ClientUseSkill(npc->skillList->GetCurNormalSkillId()); }

bool Player::ClientUseDodgeSkill() {
    // InterruptSkill comes last because it acts: a running skill is not broken off for a dodge
    // that is impossible anyway.
    if (!npc || !npc->CheckCanJump() || npc->IsDead() || !npc->InterruptSkill()) return false;
    const Ref<FightSkill> skill = FightSkillManager::Instance().GetSkill(GameDefine::SKILL_ID_JUMP, 1);
    if (!skill) return false;
    CastAhead(GameDefine::SKILL_ID_JUMP, *skill);
    AnnounceCast();
    return true;
}

// `isBreak` decides only whether the cast is announced. The safe area is not asked about here.
bool Player::ClientUseAngerSkill(bool isBreak) {
    if (!npc || !npc->IsCanSkill(GameDefine::SKILL_ID_ANGER)) return false;
    const Ref<FightSkill> skill = FightSkillManager::Instance().GetSkill(GameDefine::SKILL_ID_ANGER, 1);
    if (!skill) return false;
    CastAhead(GameDefine::SKILL_ID_ANGER, *skill);
    if (isBreak) AnnounceCast();
    return true;
}

// Having no target counts as being in reach, and so does standing exactly at the edge.
bool Player::CheckSkillDistance(const Ref<FightSkill>& fightSkill) const {
    if (!npc) return false;
    const Ref<Npc> target = npc->ai->Target();
    return !target || GameUtils::GetNpcDistance(npc, target) <= ReachOf(*fightSkill);
}

bool Player::CheckSafeArea(bool bMsg) {
    if (!npc) return false;
    if (npc->safeAreaState != 1 && npc->safeAreaState != 2) return true;
    // Limits the tip, not the refusal. If a second had 15 frames, a tip in frame 100 would hold
    // back the next until frame 116.
    if (bMsg && GameManagers::gameFrameCount - lastCheckSafeAreaFrame > kTicksPerSecond) {
        UIManager::PushScreenTip(StringsMgr::Get("PlayerInSafeArea"));
        lastCheckSafeAreaFrame = GameManagers::gameFrameCount;
    }
    return false;
}

void Player::TalkTo(const Ref<Npc>& other) {
    if (!npc) return;
    // Automatic fighting is stopped first, so that it does not compete with the walk.
    AutoFightManager::Instance().StopFight(true, false);

    MapPos place;
    place.mapId = LevelManager::Instance().currentMapId;
    place.posX = other->GetPosition().x;
    // The map's y is the engine's z, as height plays no part in the path.
    place.posY = other->GetPosition().z;
    const auto onArrival =
        New<AutoPathCallBack>(&AutoPathManager::CBNpc, other->tempID, AutoPathCallBack::eAutoPathTargetType::npc);
    AutoPathManager::Instance().GotoPos(place, onArrival, true);
}

void Player::DialogNpc(int32_t nId) {
    PLAYER_DIALOG_NPC_COMMAND request;
    request.nNpcId = nId;
    DovNetAgent::Instance()->Send(request);
}

void Player::SelectFromUi(PLAYER_SELECTUI_COMMAND& refSelect, int32_t eUiInfo) {
    // Selections from other kinds of windows are dropped without a message.
    if (eUiInfo == UiScript::ui_selectdialog || eUiInfo == UiScript::ui_facetalk)
        DovNetAgent::Instance()->Send(refSelect);
}

void Player::AnswerQuestion(int32_t nIndex) {
    PLAYER_SELECTUI_COMMAND answer;
    answer.nSelectIndex = nIndex;
    SelectFromUi(answer, UiScript::ui_selectdialog);
}

void Player::EndTalk() {
    constexpr int32_t kNoOption = -1;
    // Ending a talk takes the same way as an answer, with -1 in place of an option's index.
    AnswerQuestion(kNoOption);
}

void Player::GuessGameHelp(int32_t channelType, int32_t questionId) {
    using enum Chat::eChatChannel;
    const auto channel = static_cast<Chat::eChatChannel>(channelType);
    // Both bounds are excluded, so neither System nor Count itself is accepted as a channel.
    if (!npc || channel <= System || channel >= Count) return;
    if (channel == Family && npc->FamilyId == 0)
        return UIManager::PushScreenTip(StringsMgr::Get("ChatMsg_NotInFamily"));
    if (channel == Team && !TeamMgr::Instance().IsInTheTeam())
        return UIManager::PushScreenTip(StringsMgr::Get("ChatMsg_NotInTeam"));

    ChatManager& chat = ChatManager::Instance();
    if (const float wait = chat.GetLeftSendCdTime(channelType); wait > 0)
        return UIManager::PushScreenTip(StringsMgr::Get("GuessGame_HelpCant", ToInt(wait)));
    constexpr int32_t kQuizLink = 8;
    // The link carries the question as a 16-bit number, so ids must not exceed 32767.
    chat.SendChatLink(
        channelType, "",
        Chat::ChatLinkProcess::Instance().MakeLinkInfo(kQuizLink, {Any(static_cast<int16_t>(questionId))}));
}
