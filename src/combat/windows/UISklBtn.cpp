/*
 * Casts the skill of a shortcut slot on a click, and repeats normal attacks while the button of
 * slot 1 is held. Both ways first pass CheckMianZhanStates, which may ask the player to leave the
 * no-fight state and stores the method to run after consent. HadMessageActionBox holds back
 * further casts until that is settled, and NotCheckStates lets the retried cast through once.
 */
#include "combat/windows/UISklBtn.h"

#include "combat/skills/FightSkillShortCut.h"
#include "combat/skills/casting/NpcSkill.h"
#include "data/StringsMgr.h"
#include "engine/input/Input.h"
#include "map/autoplay/AutoFightManager.h"
#include "net/RemoteProcedureCall.h"
#include "ui/UIManager.h"
#include "widgets/WidgetSprite.h"
#include "world/WorldEvents.h"
#include "world/npc/Npc.h"
#include "world/player/Player.h"

namespace {

/// The time that the server is given to lift the no-fight state.
constexpr float kRetrySeconds = 0.3f;

/// Also while a transformation that the server has sent waits for the entity's next tick.
bool IsTransformedOrAboutTo(const Npc& npc) {
    return npc.nChangeSelf > 0 || npc.nAngerChangeSelf > 0 || npc.isInDomainChangeState || npc.isInAngerChangeState;
}

}  // namespace

void UISklBtn::OnCreate() {
    SkillCooldownView::OnCreate();
    mSubscriptions.Add<int32_t>(MessengerKeyDefine::Key_SafeAreaStateChange, {this, &UISklBtn::SetSafeAreaState});
}

int32_t UISklBtn::WatchedSkill() const { return FightSkillShortCut::Instance().GetSkillIdBySlot(mCurSklIdx); }

void UISklBtn::RefreshSkl() {
    const Ref<Npc> me = Player::me()->npc;
    if (!me) return;
    const NpcSkill& skills = *me->skillList;
    int32_t skillId = WatchedSkill();
    // The button of slot 1 shows the first normal attack, or its transformed counterpart, instead
    // of the skill in the slot. With an empty list of normal attacks, the slot's skill remains.
    if (mCurSklIdx == kNormalAttackSlot && !skills.listNormalSkill.IsEmpty())
        skillId = IsTransformedOrAboutTo(*me) ? skills.normalDomainSkills().First() : skills.listNormalSkill.First();

    curSklId = ShowSkill(skillId) ? skillId : -1;
    if (curSklId != -1 || !SkillIcon) return;
    // With its name left, the icon would be looked up in the default atlas.
    SkillIcon->SetSpriteName("");
    SkillIcon->SetAtlas(nullptr);
}

void UISklBtn::SetSafeAreaState(int32_t state) {
    if (LockObj) LockObj->SetActive(state > 0);
}

void UISklBtn::PlayOnClickEfx() {
    // All three effects must be set, although the first two are the ones restarted here.
    if (!CanUseEffect()) return;
    for (const Ref<SceneObject>& effect : {mUI_ji_neng1, mUI_ji_neng2}) {
        effect->SetActive(false);
        effect->SetActive(true);
    }
}

void UISklBtn::OnClick() {
    // Passing OnClick itself makes the retry repeat the whole click, so it reads the slot's skill
    // again.
    if (CheckMianZhanStates(&UISklBtn::OnClick)) return;
    if (mCurSklIdx == kNormalAttackSlot)
        Player::me()->ClientUseNormalSkill();
    else if (const int32_t skillId = WatchedSkill(); skillId > 0)
        Player::me()->ClientUseSkill(skillId);
    // The exemption from the question ends with this cast.
    NotCheckStates = false;
}

void UISklBtn::OnFrame() {
    SkillCooldownView::OnFrame();
    // Ends the hold from the raw input as well, so it does not depend on the button being told of
    // the release.
    if (!Input::IsMouseHeld() && Input::Touches().empty()) mIsPressing = false;
    if (mIsPressing && mCurSklIdx == kNormalAttackSlot && !CheckMianZhanStates(&UISklBtn::CheckCallBack))
        Player::me()->ClientUseNormalSkill();
}

bool UISklBtn::CheckMianZhanStates(void (UISklBtn::*retry)()) {
    const Ref<Npc> me = Player::me()->npc;
    // The flag is the right answer for each of these cases: true while a question is pending, so
    // the cast waits without a second box, and false when nothing stands in the way.
    if (!me || NotCheckStates || HadMessageActionBox || !me->dicStates.ContainsKey(AutoFightManager::NoFightSkillId))
        return HadMessageActionBox;

    mRetry = retry;
    UIManager::ShowMessageBox(New<MsgBoxInfo>(StringsMgr::Get("AUTOFIGHTASKDES"), eMsgBtnType::Both,
                                              Callback<>(this, &UISklBtn::LeaveNoFightState),
                                              Callback<>(this, &UISklBtn::KeepNoFightState)));
    // The assignment is intended: it marks the question as pending and returns true.
    return HadMessageActionBox = true;
}

void UISklBtn::LeaveNoFightState() {
    RemoteProcedureCall::CallServerScript("PlayerCmd", "onc2s_CancelMianZhanState");
    // HadMessageActionBox stays set during the delay, so a held button neither attacks nor asks
    // again meanwhile.
    CallAfter(kRetrySeconds, {this, &UISklBtn::Retry});
}

void UISklBtn::Retry() {
    // Both flags must change before the call, because OnClick runs the check again and would
    // otherwise stop there.
    HadMessageActionBox = false;
    NotCheckStates = true;
    (this->*mRetry)();
}

// The retry for a held button: it attacks once without a check and then ends the exemption.
void UISklBtn::CheckCallBack() {
    Player::me()->ClientUseNormalSkill();
    NotCheckStates = false;
}
