/*
 * Runs the chat window: it slides the area in and out, builds the channel tabs, fills the message
 * list for the selected channel and keeps the send button and its countdown current. Messenger
 * events drive most of it, and clicks arrive at OnClickEvent, which tells them apart by the
 * object's name. While the window is hidden, changes to tabs or messages are only noted in
 * mChannelDirty and mMsgDirty, and Open catches up on them. mIsMainChatDisplay changes when a move
 * ends, in OnTweenOver, not when it starts.
 */
#include "chat/windows/UIChat.h"

#include "base/Numbers.h"
#include "base/Text.h"
#include "chat/ChatEvents.h"
#include "chat/ChatInfo.h"
#include "chat/ChatLinkProcess.h"
#include "chat/ChatManager.h"
#include "chat/windows/UIChatInputModule.h"
#include "chat/windows/UIIMChat.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Time.h"
#include "ui/ScreenInfo.h"
#include "ui/UIHelper.h"
#include "ui/UIManager.h"
#include "ui/controls/UIGeneralItem.h"
#include "widgets/Panel.h"
#include "widgets/WidgetSprite.h"
#include "widgets/controls/WidgetButton.h"
#include "widgets/layout/ScrollView.h"
#include "widgets/layout/WidgetGrid.h"
#include "widgets/text/WidgetLabel.h"
#include "widgets/tween/WidgetTweens.h"
#include "world/WorldEvents.h"

using namespace MessengerKeyDefine;
using Chat::eChatChannel;

namespace {

constexpr int32_t kAnchor = static_cast<int32_t>(eChatChannel::Anchor);
/// Also what a clear of every channel announces.
constexpr int32_t kNoChannel = static_cast<int32_t>(eChatChannel::Count);
constexpr int32_t kSendButton = 5;
constexpr float kMoveSeconds = 0.3f;
// OnTweenOver takes an area left of this x as hidden, so MoveAreaTweenPosition.x must be below it
// for a slide out to end hidden.
constexpr float kShownBeyond = -10;
constexpr float kButtonTweenSeconds = 0.2f;
constexpr std::string_view kSelectedColour = "FFF8E8";
constexpr std::string_view kUnselectedColour = "5F2B14";

/// Rows kept below the list for the input, more with the anchor channel's controls.
int32_t ReservedHeight(bool anchor) { return anchor ? 218 : 104; }

// Keeps the speed even when a move starts part of the way: with a whole of -600, a distance of
// -300 takes 0.15 of a second. A whole of 0 gives 0 instead of a division by zero.
float SlideSeconds(float distance, float whole) {
    return whole == 0 ? 0 : std::abs(distance) / std::abs(whole) * kMoveSeconds;
}

}  // namespace

void UIChat::OnCreate() {
    mSubscriptions.Add<>(Key_ChangeChatChannel, {this, &UIChat::OnChannelChange});
    mSubscriptions.Add<bool>(Key_HideMainChat, {this, &UIChat::OnHideMainChat});
    mSubscriptions.Add<bool>(Key_HideChatLink, {this, &UIChat::OnHideChatLink});
    mSubscriptions.Add<>(Key_PlayerLevelUp, {this, &UIChat::OnLevelUp});
    mSubscriptions.Add<int32_t>(Key_VIPLevelChange, {this, &UIChat::OnVipLevelChange});
    mSubscriptions.Add<int32_t>(Key_UpdateChatChannelCdTime, {this, &UIChat::OnChannelCdTimeChange});
    mSubscriptions.Add<int32_t, std::string>(Key_UpdateChatChannel, {this, &UIChat::OnNewChatMsg});
    mSubscriptions.Add<Ref<Chat::ChatInfo>, Ref<Chat::ChatChannelInfo>, bool>(Key_NewChatInfo,
                                                                              {this, &UIChat::OnNewChatInfo});
    mSubscriptions.Add<Ref<Chat::ChatInputLinkInfo>>(Key_AddChatLink, {this, &UIChat::OnAddLinkInfo});
    mSubscriptions.Add<Ref<Chat::ChatInputHistory>>(Key_AddChatHistoryInput, {this, &UIChat::OnAddHistory});
    mSubscriptions.Add<bool>(Key_ShowChatSpeaker, {this, &UIChat::OnShowSpeaker});
    mSubscriptions.Add<int32_t>(Key_OnSelectChannel, {this, &UIChat::SelectChannel});
    // Each button passes its own object, whose name decides in OnClickEvent what the click does.
    for (const Ref<WidgetButton>& button : Buttons)
        UIHelper::AddBtnClickEvent(button->Owner(), this, "OnClickEvent", button->Owner());
    UIHelper::AddTweenerFinishEvent(MoveAreaTweener, this, "OnTweenOver");
    // With fewer than six buttons the label stays null, which RefreshSendBtnState allows for.
    if (Buttons.HasIndex(kSendButton)) lbSendBtn = Buttons[kSendButton]->Owner()->GetComponentInChildren<WidgetLabel>();
    Layout();
}

void UIChat::Layout() {
    const auto height = static_cast<float>(ScreenInfo::Instance().GetUIFullScreenHeight());
    const Vector3 column = ChannelGrid->GetTransform()->LocalPosition();
    // At a full height of 1280 the tab column sits at 1240, the backgrounds are 1580 and 1186
    // high, and the arrow is 588 above the content background's origin.
    ChannelGrid->GetTransform()->SetLocalPosition({column.x, height - 40, column.z});
    ChatBgSpr->SetHeight(ToInt(height) + 300);
    ChatContentBgSpr->SetHeight(ToInt(height) - 94);
    const Vector3 arrow = CloseArrowObj->GetTransform()->LocalPosition();
    const float contentY = ChatContentBgSpr->GetTransform()->LocalPosition().y;
    CloseArrowObj->GetTransform()->SetLocalPosition(
        {arrow.x, contentY + static_cast<float>((ToInt(height) - 104) / 2), arrow.z});
    RefreshChatContentRect();
}

void UIChat::RefreshChatContentRect() {
    // A height of 1280 leaves 1176 for the list, or 1062 with the anchor channel selected.
    // mCurSelChannel must therefore be up to date before this is called.
    const int32_t area = ScreenInfo::Instance().GetUIFullScreenHeight() - ReservedHeight(mCurSelChannel == kAnchor);
    UIChatInputModule& module = *ChatInputModule;
    module.SetDisplayAreaHeight(area);
    const Ref<Transform> drag = module.ChatContentViewDrag->GetTransform();
    const Vector3 dragAt = drag->LocalPosition();
    const float contentY = ChatContentBgSpr->GetTransform()->LocalPosition().y;
    drag->SetLocalPosition({dragAt.x, contentY + static_cast<float>(area / 2 + 5), dragAt.z});
    float width = 0;
    // The collider is stretched to the list's height and also gives the clip region its width,
    // which stays 0 without one.
    if (const Ref<BoxCollider> box = drag->Owner()->GetComponent<BoxCollider>()) {
        box->SetSize({box->Size().x, static_cast<float>(area), box->Size().z});
        width = box->Size().x;
    }
    module.ChatContentPanel->clipRegion = {0, 0, width, static_cast<float>(area)};
    const Vector3 origin = module.ChatItemOffsetTrans->LocalPosition();
    // The lines start half the area above the middle, which is the top edge, less the clip's soft
    // border so that the first line is not faded.
    module.ChatItemOffsetTrans->SetLocalPosition(
        {origin.x, static_cast<float>(area / 2) - module.ChatContentPanel->clipSoftness.y, origin.z});
}

void UIChat::Open() {
    RootObj->SetActive(true);
    // Rebuilding the tabs also deals with stale messages, either by selecting a channel or through
    // mMsgDirty.
    if (mChannelDirty) return RefreshChannel();
    if (mMsgDirty) RefreshChannelChatInfo();
    RefreshSendBtnState();
}

void UIChat::RefreshChannel() {
    mChannelDirty = false;
    mChannelInfoList.Clear();
    mChannelItemDic.Clear();
    ChatManager& chat = ChatManager::Instance();
    List<int32_t> replaced;
    // An open dynamic channel takes the place of the one it names: if channel 9 is open and
    // replaces 4, the tab of 9 is kept and that of 4 is dropped. Dynamic channels that are not
    // open get no tab.
    for (const int32_t open : chat.DynChannelList)
        if (const Ref<Chat::ChatChannelInfo> info = chat.GetChatChannelInfo(open)) replaced.Add(info->ReplaceChannel);
    bool selectedKept = false;
    for (const Ref<Chat::ChatChannelInfo>& info : chat.GetChatChannelInfoList()) {
        const bool kept = info->IsDynChannel ? chat.DynChannelList.Contains(info->ChatChannel)
                                             : !replaced.Contains(info->ChatChannel);
        if (!kept) continue;
        mChannelInfoList.Add(info);
        selectedKept = selectedKept || info->ChatChannel == mCurSelChannel;
    }
    // OnChannelBtnInit reads mChannelInfoList by index and fills mChannelItemDic, so the list must
    // be complete and the dictionary emptied before this call.
    UIHelper::InitItem<UIGeneralItem>(ChannelGrid->GetTransform(), ChannelItem, mChannelInfoList.Count(),
                                      {this, &UIChat::OnChannelBtnInit});
    ChannelGrid->Arrange();
    // The selected channel still has a tab, so its lines are left alone unless messages were
    // missed.
    if (selectedKept) {
        if (mMsgDirty) RefreshChannelChatInfo();
        return;
    }
    if (mChannelInfoList.IsEmpty()) return;
    // The channel picked here has a tab and the current one has none, so they differ and
    // SelectChannel does not return early.
    SelectChannel(mChannelItemDic.ContainsKey(mDefaultSelChannel) ? mDefaultSelChannel
                                                                  : mChannelInfoList.First()->ChatChannel);
}

void UIChat::OnChannelBtnInit(const Ref<UIGeneralItem>& item, int32_t index) {
    const Ref<Chat::ChatChannelInfo>& info = mChannelInfoList[index];
    // The name carries the channel to OnClickEvent: channel_3 is split at the underscore and
    // selects channel 3.
    item->Owner()->SetName(Format("channel_{0}", info->ChatChannel));
    item->Description->SetText(info->ChannelDisplayName);
    mChannelItemDic.Set(info->ChatChannel, item);
    if (const Ref<WidgetButton> button = item->ExtObj ? item->ExtObj->GetComponent<WidgetButton>() : nullptr) {
        // Cleared first, so that setting up the same tab again does not leave it with two
        // handlers. The click passes the item's object, not the button's, because the item bears
        // the name.
        button->onClick.Clear();
        UIHelper::AddBtnClickEvent(button->Owner(), this, "OnClickEvent", item->Owner());
    }
    SetChannelBtnSelectState(item, info, info->ChatChannel == mCurSelChannel);
}

void UIChat::SetChannelBtnSelectState(const Ref<UIGeneralItem>& uiItem, const Ref<Chat::ChatChannelInfo>& channelInfo,
                                      bool sel) {
    // Null is expected here: before the first selection there is no channel description, and a
    // selected channel may have no tab.
    if (!uiItem || !channelInfo) return;
    if (const Ref<WidgetButton> button = uiItem->ExtObj ? uiItem->ExtObj->GetComponent<WidgetButton>() : nullptr)
        button->SetNormalSprite(sel ? channelInfo->SelSpriteName : channelInfo->UnSelSpriteName);
    uiItem->Description->SetColor(UIHelper::HexToColor(sel ? kSelectedColour : kUnselectedColour, true));
}

void UIChat::SelectChannel(int32_t channel) {
    if (channel == mCurSelChannel) return;
    ChatManager& chat = ChatManager::Instance();
    // The scripts may tell the player something; the tab is selected whatever they answer.
    chat.CheckChannelCanUse(channel, "");
    // The old tab is reset while mCurSelChannel and mCurSelChannelInfo still describe it; both are
    // overwritten just below.
    SetChannelBtnSelectState(mChannelItemDic.GetOr(mCurSelChannel), mCurSelChannelInfo, false);
    const int32_t previous = std::exchange(mCurSelChannel, channel);
    // Only the anchor channel reserves a different height, so other switches keep the layout. This
    // comes after the exchange because the height is worked out from the new selection.
    if (channel == kAnchor || previous == kAnchor) RefreshChatContentRect();
    mCurSelChannelInfo = chat.GetChatChannelInfo(channel);
    SetChannelBtnSelectState(mChannelItemDic.GetOr(channel), mCurSelChannelInfo, true);
    // A channel without a description counts as one that takes no input.
    const bool input = mCurSelChannelInfo && mCurSelChannelInfo->IsInputAllowed;
    ChatInputObj->SetActive(input);
    CantInputTips->SetActive(!input);
    if (input) RefreshSendBtnState();
    mDisplayMsgList.Clear();
    chat.GetChat(channel, mDisplayMsgList);
    // The list has just been read in full, so nothing missed earlier is left to catch up on.
    mMsgDirty = false;
    ChatInputModule->Refresh(mDisplayMsgList, true, mCurSelChannelInfo && mCurSelChannelInfo->ShowChannelTag);
    if (ChatInputModule->IMChat) ChatInputModule->IMChat->SetChannel(channel, "");
    if (AnchorObj) AnchorObj->SetActive(channel == kAnchor);
}

void UIChat::RefreshChannelChatInfo() {
    // Reads the selected channel's list anew without changing the selection, which settles
    // whatever was marked as missed.
    mMsgDirty = false;
    mDisplayMsgList.Clear();
    ChatManager::Instance().GetChat(mCurSelChannel, mDisplayMsgList);
    ChatInputModule->Refresh(mDisplayMsgList, false, mCurSelChannelInfo && mCurSelChannelInfo->ShowChannelTag);
}

void UIChat::SetBtnState(const Ref<WidgetButton>& btn, bool isEnabled) {
    // The colour changes at once, not over the button's own tween.
    btn->duration = 0;
    btn->SetIsEnabled(isEnabled);
    btn->duration = kButtonTweenSeconds;
}

void UIChat::RefreshSendBtnState() {
    // The input module decides whether sending is possible; the button, its label and the
    // countdown then follow.
    const bool possible = ChatInputModule->SetChatBtnState(mCurSelChannel, "");
    if (Buttons.HasIndex(kSendButton)) SetBtnState(Buttons[kSendButton], possible);
    if (lbSendBtn) lbSendBtn->Owner()->SetActive(possible);
    RefreshSendCdTime();
}

void UIChat::RefreshSendCdTime() {
    if (!mCurSelChannelInfo) {
        mRefreshLeftTime = false;
        return ChatInputModule->SetTimeLabelDes(0);
    }
    // Sent at 100 with a wait of 10, at 103.4 there are 6.6 seconds left and the label gets 7.
    // Rounding up this way keeps it at 1 or more until the wait is over.
    const float left = std::max(0.0f, mCurSelChannelInfo->LastSendTime + mCurSelChannelInfo->SendCdTime - Time::Now());
    // Keeps OnFixedStep calling this until the time runs out, after which the steps cost nothing.
    mRefreshLeftTime = left > 0;
    ChatInputModule->SetTimeLabelDes(left > 0 ? std::trunc(left + 1) : 0);
}

void UIChat::OnFixedStep() {
    if (mRefreshLeftTime && mIsMainChatDisplay) RefreshSendCdTime();
}

// Above 0 the area is making room for the link panel, or is still on its way up or down.
bool UIChat::IsRaised() const { return MoveAreaTweener->GetTransform()->LocalPosition().y > 0; }

void UIChat::MoveArea(Vector3 target, float seconds) {
    // A move that is over at once leaves the flag false. SlideOut and SlideIn then call
    // OnTweenOver themselves.
    mIsAnimPlaying = TweenPosition::Begin(MoveAreaTweener->Owner(), seconds, target)->IsPlaying();
}

void UIChat::SlideOut() {
    const Vector3 at = MoveAreaTweener->GetTransform()->LocalPosition();
    const Vector3 target(MoveAreaTweenPosition.x, 0, MoveAreaTweenPosition.z);
    // The time depends on the sideways distance alone, though y goes to 0 in the same move.
    MoveArea(target, SlideSeconds(target.x - at.x, target.x));
    if (!mIsAnimPlaying) return OnTweenOver();
    Messenger<bool>::Broadcast(Key_HideQuickChat, false);
    Messenger<bool>::Broadcast(Key_ShowChatSpeaker, false);
}

void UIChat::SlideIn() {
    const Vector3 at = MoveAreaTweener->GetTransform()->LocalPosition();
    MoveArea({0, 0, MoveAreaTweenPosition.z}, SlideSeconds(at.x, MoveAreaTweenPosition.x));
    if (!mIsAnimPlaying) return OnTweenOver();
    // Opened as the slide starts, so that the tabs and lines are in place while the area comes in.
    Open();
    Messenger<bool>::Broadcast(Key_HideQuickChat, true);
}

void UIChat::OnHideMainChat(bool hide) {
    // Passes only a hide while shown or a show while hidden; a request for the present state does
    // nothing.
    if (hide != mIsMainChatDisplay) return;
    // A raised area first goes down with the link panel, and mDelayMove has OnTweenOver slide it
    // out afterwards. If a move is already running, its end is simply awaited.
    if (IsRaised()) {
        if (!mIsAnimPlaying) Messenger<bool>::Broadcast(Key_HideChatLink, true);
        mDelayMove = true;
        return;
    }
    hide ? SlideOut() : SlideIn();
}

void UIChat::OnTweenOver() {
    mIsAnimPlaying = false;
    // The same handler ends sideways and vertical moves, so the resting x tells whether the window
    // is now shown or hidden.
    if (MoveAreaTweener->GetTransform()->LocalPosition().x < kShownBeyond) {
        RootObj->SetActive(false);
        mIsMainChatDisplay = false;
        return;
    }
    mIsMainChatDisplay = true;
    // The flag is cleared as it is read. Left set, it would send the area out again at the end of
    // the next slide in.
    if (std::exchange(mDelayMove, false)) SlideOut();
}

void UIChat::OnHideChatLink(bool hide) {
    if (!mIsMainChatDisplay) return;
    // The time follows the height still to go: rising to 400 from 100 covers 300 and takes 0.225
    // of a second.
    const Vector3 at = MoveAreaTweener->GetTransform()->LocalPosition();
    if (hide)
        MoveArea({0, 0, MoveAreaTweenPosition.z}, SlideSeconds(at.y, MoveAreaTweenPosition.y));
    else
        MoveArea({0, MoveAreaTweenPosition.y, MoveAreaTweenPosition.z},
                 SlideSeconds(MoveAreaTweenPosition.y - at.y, MoveAreaTweenPosition.y));
}

void UIChat::OnClickEvent(const Ref<SceneObject>& obj) {
    const List<std::string> pieces = Text::Split(obj->Name(), '_');
    const std::string& first = pieces.First();
    if (first == "channel") {
        // A channel name without a number, or with one that does not parse, is ignored.
        if (const std::optional<int32_t> channel = pieces.Count() > 1 ? TryParse<int32_t>(pieces[1]) : std::nullopt)
            SelectChannel(*channel);
    } else if (first == "showChatLinkBtn") {
        Messenger<bool>::Broadcast(Key_HideChatLink, false);
    } else if (first == "sendChatBtn") {
        ChatInputModule->DoSendChat(mCurSelChannel, "");
    } else if (first == "chatArrowBtn") {
        OnHideMainChat(true);
    } else if (first == "chatCloseBtn") {
        // With the link panel up, the first click only lowers it and a second one closes the
        // window. The arrow button above asks for both at once.
        IsRaised() ? Messenger<bool>::Broadcast(Key_HideChatLink, true) : OnHideMainChat(true);
    } else if (first == "chatSetBtn") {
        UIManager::Instance().OpenUI("UIChatSet");
        Messenger<bool>::Broadcast(Key_ShowChatSpeaker, false);
    } else if (first == "dragObject") {
        IsRaised() ? Messenger<bool>::Broadcast(Key_HideChatLink, true) : ChatInputModule->ChatItemEventParse();
    } else if (first == "chatContentDrag") {
        ChatInputModule->ChatItemEventParse();
    } else if (first == "speakerBtn") {
        Messenger<bool>::Broadcast(Key_ShowChatSpeaker, true);
    } else if (first == "switchChatMode") {
        ChatInputModule->SwitchChatMode();
    }
}

void UIChat::OnChannelChange() {
    // A hidden window leaves its tabs alone until Open sees the flag.
    if (mIsMainChatDisplay)
        RefreshChannel();
    else
        mChannelDirty = true;
}

void UIChat::OnLevelUp() {
    if (mIsMainChatDisplay) RefreshSendBtnState();
}

void UIChat::OnVipLevelChange(int32_t) {
    if (mIsMainChatDisplay) RefreshSendBtnState();
}

void UIChat::OnChannelCdTimeChange(int32_t channel) {
    // The countdown label belongs to the selected channel; others have theirs worked out when they
    // are selected.
    if (channel == mCurSelChannel) RefreshSendCdTime();
}

void UIChat::OnNewChatMsg(int32_t channel, std::string) {
    // Clearing every channel gave their records back to the pool: the lines must go at once.
    if (channel == kNoChannel) {
        mDisplayMsgList.Clear();
        ChatManager::Instance().GetChat(mCurSelChannel, mDisplayMsgList);
        return ChatInputModule->Refresh(mDisplayMsgList, true,
                                        mCurSelChannelInfo && mCurSelChannelInfo->ShowChannelTag);
    }
    // Rebuilt tabs keep the selection and rebuild only dirty lines, so what came meanwhile must mark them.
    if (mChannelDirty) {
        mMsgDirty = true;
        return;
    }
    if (!SelectedLists(channel)) return;
    if (!mIsMainChatDisplay) {
        mMsgDirty = true;
        return;
    }
    // A new line came with its record just before; what is left is a channel cleared, whose lines must go.
    if (ChatInputModule->HoldsReturnedRecord()) RefreshChannelChatInfo();
}

bool UIChat::SelectedLists(int32_t channel) const {
    // The selected channel's description is the manager's own, so this is its rule of which records a view lists.
    return mCurSelChannelInfo && mCurSelChannelInfo->Lists(channel);
}

void UIChat::OnNewChatInfo(Ref<Chat::ChatInfo> info, Ref<Chat::ChatChannelInfo>, bool) {
    // Tested before the channel, as in OnNewChatMsg, because the pending rebuild of the tabs may
    // change which channel is selected.
    if (mChannelDirty) {
        mMsgDirty = true;
        return;
    }
    if (!SelectedLists(info->ChatChannel)) return;
    if (!mIsMainChatDisplay) {
        mMsgDirty = true;
        return;
    }
    // Earlier records were missed, so adding this one alone would leave a gap; the whole list is
    // read again instead.
    if (mMsgDirty) return RefreshChannelChatInfo();
    ChatInputModule->AddChatInfo(info, mCurSelChannelInfo && mCurSelChannelInfo->ShowChannelTag);
}

void UIChat::OnAddLinkInfo(Ref<Chat::ChatInputLinkInfo> linkInfo) {
    // Links are taken only while the input row is really visible and the UIRelations window is not
    // open.
    if (!mIsMainChatDisplay || !ChatInputObj->ActiveInHierarchy() || UIManager::Instance().IsOpen("UIRelations"))
        return;
    const auto kind = static_cast<Chat::eChatLinkType>(linkInfo->linkType);
    // Expressions and team links are sent at once as messages of their own; other kinds are put
    // into the text being written, unless the speaker is shown.
    if (kind == Chat::eChatLinkType::expression || kind == Chat::eChatLinkType::teamInfo)
        return ChatInputModule->SendChatLink(mCurSelChannel, "", linkInfo);
    if (!mIsSpeakerDisplay) ChatInputModule->SetLinkToContent(linkInfo);
}

void UIChat::OnAddHistory(Ref<Chat::ChatInputHistory> history) {
    if (mIsMainChatDisplay && ChatInputObj->ActiveInHierarchy()) ChatInputModule->SetHistoryInput(history);
}

// SlideOut and the settings button broadcast false on the same key, so this flag is reset by the
// window's own messages too.
void UIChat::OnShowSpeaker(bool show) { mIsSpeakerDisplay = show; }
