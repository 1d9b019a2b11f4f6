/*
 * Puts one pending team vote at a time before the player and sends the answer through
 * TeamProtocol. The vote on display is mCurVoteInfo, and its index is mirrored in TeamMgr's
 * ShownVoteIndex, where -1 stands for none. A button click and the timeout both end in DoEvent,
 * which replies according to the vote's type, removes the vote and moves on to the next valid one.
 * When none is left, the box deactivates its owner.
 */
#include "social/team/windows/UITeamMsgBox.h"

#include "data/StringsMgr.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "social/SocialEvents.h"
#include "social/team/TeamMgr.h"
#include "social/team/TeamProtocol.h"
#include "ui/UIHelper.h"
#include "widgets/text/WidgetLabel.h"

namespace {

/// Seconds after which an unanswered question is refused.
constexpr float kInvitationWait = 30;
constexpr float kOtherWait = 10;

std::string_view TextKey(eTeamOptionType type) {
    switch (type) {
        case eTeamOptionType::Invitation: return "TeamVote_Invite";
        case eTeamOptionType::MoveCaptain: return "TeamVote_TransferCaptain";
        case eTeamOptionType::ChangeCaptain: return "TeamVote_ApplyCaptain";
        case eTeamOptionType::apply: return "TeamVote_Apply";
    }
    // Reached only by a value outside the cases above; Show then leaves the label's text as it is.
    return {};
}

}  // namespace

void UITeamMsgBox::OnCreate() {
    UIHelper::AddBtnClickEvent(AgreeBtn, this, "AgreeClick");
    UIHelper::AddBtnClickEvent(RefuseBtn, this, "RefuseClick");
}

void UITeamMsgBox::Init(const Ref<UIInfo>&) {
    Messenger<>::AddListener(MessengerKeyDefine::Key_RefreshTeamVoteInfo, {this, &UITeamMsgBox::RefreshTeamVoteInfo});
}

void UITeamMsgBox::Deinit() {
    Messenger<>::RemoveListener(MessengerKeyDefine::Key_RefreshTeamVoteInfo,
                                {this, &UITeamMsgBox::RefreshTeamVoteInfo});
}

void UITeamMsgBox::RefreshTeamVoteInfo() {
    TeamMgr& team = TeamMgr::Instance();
    // A vote that is still valid keeps its place, so a refresh does not interrupt the question
    // being read.
    if (mCurVoteInfo && team.IsValidVoteInfo(mCurVoteInfo->Index)) return;
    mCurVoteInfo = nullptr;
    team.ShownVoteIndex = -1;
    const Ref<TeamVoteInfo> next = team.NextValidVoteInfo();
    if (!next) return Close();
    Show(next);
}

void UITeamMsgBox::Show(const Ref<TeamVoteInfo>& info) {
    mCurVoteInfo = info;
    TeamMgr::Instance().ShownVoteIndex = info->Index;
    Owner()->SetActive(true);
    if (const std::string_view key = TextKey(info->OpType); !key.empty())
        VoteInfoLabel->SetText(StringsMgr::Get(key, info->PlayerName));
}

void UITeamMsgBox::DoEvent(bool isOk) {
    if (!mCurVoteInfo) return;
    const TeamVoteInfo& info = *mCurVoteInfo;
    switch (info.OpType) {
        case eTeamOptionType::Invitation: TeamProtocol::ReplyInvite(info.PlayerId, isOk); break;
        case eTeamOptionType::MoveCaptain: TeamProtocol::C2SReplyChangeCaptainApplication(isOk); break;
        case eTeamOptionType::ChangeCaptain: TeamProtocol::C2SReplyCaptainApplication(info.PlayerId, isOk); break;
        case eTeamOptionType::apply: TeamProtocol::AcceptMember(static_cast<uint32_t>(info.PlayerId), isOk); break;
    }
    // The answered vote has to go before the refresh, which would otherwise find it still valid
    // and keep it on display. `info` refers to that vote, so it must not be used from here on.
    Clear();
    RefreshTeamVoteInfo();
}

void UITeamMsgBox::Clear() {
    if (!mCurVoteInfo) return;
    TeamMgr& team = TeamMgr::Instance();
    team.RemoveVoteInfo(mCurVoteInfo->Index);
    team.ShownVoteIndex = -1;
    mCurVoteInfo = nullptr;
}

void UITeamMsgBox::Close() {
    Clear();
    Owner()->SetActive(false);
}

void UITeamMsgBox::OnFixedStep() {
    if (!mCurVoteInfo) return;
    // An invitation with StartTime 100 is refused at the first step where the clock reads 130 or
    // more, any other vote from 110 on.
    const float wait = mCurVoteInfo->OpType == eTeamOptionType::Invitation ? kInvitationWait : kOtherWait;
    if (Time::Real() - mCurVoteInfo->StartTime >= wait) DoEvent(false);
}
