/*
 * Fills and highlights the rows of the family's member list, and copies profile cards. The list
 * page hands a member to UpdateShow, which keeps it in _mMember; the handlers for help and
 * transfer act on that member later, so they need a row that has been filled. The highlight takes
 * a second path: while active, a row listens to TongMemberListAll and compares the broadcast index
 * with its own.
 */
#include "social/family/windows/members/UIFamilyMemberInfo.h"

#include <cstdlib>

#include "activities/titles/UIHelperTitles.h"
#include "core/GameUtils.h"
#include "core/Messenger.h"
#include "data/GameUtilsTexts.h"
#include "data/StringsMgr.h"
#include "social/SocialEvents.h"
#include "social/family/FamilyManager.h"
#include "social/family/FamilySettingMgr.h"
#include "social/family/windows/bounty/UIFamilyBountySeekHelp.h"
#include "ui/UIHelper.h"
#include "ui/UIManager.h"
#include "ui/controls/UIMainGeneralItem.h"
#include "widgets/WidgetSprite.h"
#include "widgets/controls/WidgetButton.h"
#include "widgets/text/WidgetLabel.h"
#include "world/player/Player.h"

namespace Key = MessengerKeyDefine;

void UIFamilyMemberBaseInfo::UpdateABTitle(int32_t abLv) {
    if (!mABTitle) return;
    // A level for which SetABTitle returns false hides the whole title, so a reused row does not
    // go on showing the title of its former member.
    if (!UIHelper::SetABTitle(mABTitle, abLv)) {
        mABTitle->Owner()->SetActive(false);
        return;
    }
    if (mABTitle->ExtLabel)
        mABTitle->GetTransform()->SetLocalPosition(mABTitle->ExtLabel->GetTransform()->LocalPosition());
    mABTitle->Owner()->SetActive(true);
}

void UIFamilyMemberInfo::OnActivate() {
    UIFamilyMemberBaseInfo::OnActivate();
    Messenger<int32_t>::AddListener(Key::TongMemberListAll, {this, &UIFamilyMemberInfo::OnSelectMember});
    SelectBGChange(index == -1);
    // The handler is bound by its name as text, so renaming CallRequestTrans means changing this
    // string too.
    if (_mTransmitButton) UIHelper::AddBtnClickEvent(_mTransmitButton, this, "CallRequestTrans");
}

void UIFamilyMemberInfo::OnDeactivate() {
    UIFamilyMemberBaseInfo::OnDeactivate();
    Messenger<int32_t>::RemoveListener(Key::TongMemberListAll, {this, &UIFamilyMemberInfo::OnSelectMember});
    SelectBGChange(false);
    // Clear drops all handlers of the button, not just the one bound here. Without it, each new
    // activation would add another handler and one click would send several requests.
    if (_mTransmitButton) _mTransmitButton->onClick.Clear();
}

// One broadcast serves both sides: the row with this index lights up and the former one goes dark.
void UIFamilyMemberInfo::OnSelectMember(int32_t idx) { SelectBGChange(idx == index); }

void UIFamilyMemberInfo::SelectBGChange(bool isSel) {
    if (!_mSelectObj) return;
    if (_mSelectObj->ExtSpr) _mSelectObj->ExtSpr->SetEnabled(isSel);
    if (_mSelectObj->Icon) _mSelectObj->Icon->SetEnabled(!isSel);
}

void UIFamilyMemberInfo::UpdateShow(const Ref<FamilyMember>& member) {
    _mMember = member;
    _mJobSpr->SetSpriteName(UIHelper::GetJobSmallIcon(member->Faction));
    _mPlayerName->SetText(member->Name);
    _mPlayerLv->SetText(std::to_string(member->Level));
    _mPosition->SetText(FamilyManager::GetFamilyPostionDesc(static_cast<int32_t>(member->Position)));
    _mPoint->SetText(std::to_string(member->WeeklyContributionSum));
    // Only the captain and the vice-captains see how long a member has been away; for others the
    // offline text is filled with an empty string.
    const bool seesTimes = FamilyManager::CheckSelfPosition(FamilyPosition::Captain) ||
                           FamilyManager::CheckSelfPosition(FamilyPosition::ViceCaptain);
    const std::string offline =
        seesTimes ? GameUtils::GetFixedTime(static_cast<int32_t>(GameUtils::GetTime() - member->LastLogoutTime)) : "";
    _mOnline->SetText(member->Online >= 1 ? StringsMgr::Get("G_UIGAME_40") : StringsMgr::Get("G_UIGAME_41", offline));
    if (_mSeekHelp)
        _mSeekHelp->Owner()->SetActive(member->Name != Player::me()->GetPlayerName() && member->seekInfo != 0);
    if (_mHelpObj) {
        _mHelpObj->SetActive(false);
        // The help object is hidden on all rows, but on the player's own row it also gets a name
        // with the row's index, for example "Help_4".
        if (member->Name == Player::me()->GetPlayerName()) _mHelpObj->SetName(Format("Help_{0}", index));
    }
    UpdateABTitle(member->ABTitleLevel);
}

void UIFamilyMemberInfo::OnSeekHelpButton() {
    const Ref<UIFamilyBountySeekHelpData> data = New<UIFamilyBountySeekHelpData>();
    data->memberId = _mMember->Id;
    UIManager::Instance().OpenUI("UIFamilyBountySeekHelp", data);
}

void UIFamilyMemberInfo::CallRequestTrans() {
    FamilyManager::Instance().CallRequestTrans(_mMember->Level, _mMember->PlayerId);
}

// Three conditions on the two levels, whichever side is higher. With a minimum difference of 10, a
// transmit level of 70 and a transmitted level of 50, levels 80 and 60 pass: 20 >= 10, 80 >= 70,
// 60 >= 50. Levels 75 and 70 fail on the difference alone.
bool UIFamilyMemberInfo::CheckMemberCanTransmit(const Ref<FamilyMember>& rMember) const {
    const FamilyTransmitInfo& rule = FamilySettingMgr::Instance().mFamilyTransmitInfo;
    const int32_t own = Player::me()->GetLevel();
    if (std::abs(own - rMember->Level) < rule.mLevelDifference) return false;
    return std::max(own, rMember->Level) >= rule.mTransmitLevel &&
           std::min(own, rMember->Level) >= rule.mTransmitedLevel;
}

// Overwrites this card in place, so holders of a reference to it see the new values. A field added
// to the class must be added here as well. `fromData` must not be null.
void ProfileCardData::CopyFrom(const Ref<ProfileCardData>& fromData) {
    hasProfileData = fromData->hasProfileData;
    playerName = fromData->playerName;
    descContent = fromData->descContent;
    year = fromData->year;
    month = fromData->month;
    day = fromData->day;
    sex = fromData->sex;
    cityCode = fromData->cityCode;
    provinceId = fromData->provinceId;
    cityId = fromData->cityId;
    customTitle = fromData->customTitle;
}
