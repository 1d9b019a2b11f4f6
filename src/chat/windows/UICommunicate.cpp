/*
 * Carries one private conversation on a shared input module. SetTarget stores the peer and
 * redraws, messenger events bring in new messages, links and recent inputs while the component is
 * active, and button clicks are told apart by object name. Each refresh fetches the message list
 * from ChatManager again and passes it to the module. Fetching also clears the peer's unread
 * count, so the order of reading the count, refreshing and broadcasting matters.
 */
#include "chat/windows/UICommunicate.h"

#include "base/Numbers.h"
#include "base/Text.h"
#include "chat/ChatEvents.h"
#include "chat/ChatInfo.h"
#include "chat/ChatLinkProcess.h"
#include "chat/ChatManager.h"
#include "chat/windows/UIChat.h"
#include "chat/windows/UIChatInputModule.h"
#include "chat/windows/UIIMChat.h"
#include "ui/UIHelper.h"
#include "widgets/Panel.h"
#include "widgets/controls/WidgetButton.h"

using namespace MessengerKeyDefine;

namespace {

constexpr int32_t kSendButton = 1;

}  // namespace

void UICommunicate::OnCreate() {
    for (const Ref<WidgetButton>& button : Buttons)
        UIHelper::AddBtnClickEvent(button->Owner(), this, "OnClickEvent", button->Owner());
    UIChatInputModule& module = *ChatInputModule;
    module.SetTimeLabelDes(0);
    const float softness = module.ChatContentPanel->clipSoftness.y;
    // The soft edge is taken off the visible height: a clip 400 high with a softness of 10 gives
    // 390.
    module.SetDisplayAreaHeight(ToInt(module.ChatContentPanel->clipRegion.w - softness));
    const Vector3 origin = module.ChatItemOffsetTrans->LocalPosition();
    // Half the area height is an integer division, and the softness comes off once more. A height
    // of 390 and a softness of 10 put the items at 195 - 10 = 185, with x and z kept.
    module.ChatItemOffsetTrans->SetLocalPosition(
        {origin.x, static_cast<float>(module.DisplayAreaHeight() / 2) - softness, origin.z});
}

void UICommunicate::OnActivate() {
    mSubscriptions.Add<int32_t, std::string>(Key_UpdateChatChannel, {this, &UICommunicate::OnNewChatMsg});
    mSubscriptions.Add<Ref<Chat::ChatInputLinkInfo>>(Key_AddChatLink, {this, &UICommunicate::OnAddLinkInfo});
    mSubscriptions.Add<Ref<Chat::ChatInputHistory>>(Key_AddChatHistoryInput, {this, &UICommunicate::OnAddHistory});
}

void UICommunicate::OnDeactivate() {
    mSubscriptions.RemoveAll();
    // A link panel that this conversation brought up goes with it, or the one of the main screen would stay up there
    // with nothing to take it down.
    if (ChatCloseBtn && ChatCloseBtn->Active()) {
        // The button's active state doubles as the record that this conversation opened the panel,
        // so it is switched off together with the broadcast.
        ChatCloseBtn->SetActive(false);
        Messenger<bool>::Broadcast(Key_HideChatLink, true);
    }
}

void UICommunicate::SetTarget(const std::string& target) {
    mChatTarget = target;
    // The voice button keeps its own copy of the channel and partner, so it has to be told of
    // every switch, or a recording would still go to the previous peer.
    if (ChatInputModule->IMChat) ChatInputModule->IMChat->SetChannel(mCurSelChannel, mChatTarget);
    RefreshChannelChatInfo();
    // Reading the conversation cleared its unread count.
    Messenger<>::Broadcast(Key_PrivateChatNumChange);
    RefreshSendBtnState();
}

void UICommunicate::RefreshChannelChatInfo() {
    mDisplayMsgList = ChatManager::Instance().GetPrivateChatData(mChatTarget);
    ChatInputModule->Refresh(mDisplayMsgList, false, false);
}

void UICommunicate::SetBtnState(const Ref<WidgetButton>& btn, bool isEnabled) { UIChat::SetBtnState(btn, isEnabled); }

void UICommunicate::RefreshSendBtnState() {
    const bool possible = ChatInputModule->SetChatBtnState(mCurSelChannel, mChatTarget);
    // The module decides whether sending is possible; the index check lets a layout with fewer
    // than two buttons pass.
    if (Buttons.HasIndex(kSendButton)) SetBtnState(Buttons[kSendButton], possible);
}

void UICommunicate::OnNewChatMsg(int32_t channel, std::string) {
    if (channel != mCurSelChannel) return;
    // The count has to be read before the refresh, which resets it. The message's own target is
    // not looked at, so a line from another peer also redraws this conversation, but broadcasts
    // nothing unless this peer had unread lines.
    const bool unread = ChatManager::Instance().GetPrivateChatReviewNum(mChatTarget) > 0;
    RefreshChannelChatInfo();
    // The peer's new line is read here, as it comes: the friends button is not to go on saying that one waits.
    if (unread) Messenger<>::Broadcast(Key_PrivateChatNumChange);
}

void UICommunicate::OnAddLinkInfo(Ref<Chat::ChatInputLinkInfo> linkInfo) {
    const auto kind = static_cast<Chat::eChatLinkType>(linkInfo->linkType);
    // Expressions and team links go out at once as messages of their own; the other kinds are put
    // into the input for the player to send.
    if (kind == Chat::eChatLinkType::expression || kind == Chat::eChatLinkType::teamInfo)
        return ChatInputModule->SendChatLink(mCurSelChannel, mChatTarget, linkInfo);
    ChatInputModule->SetLinkToContent(linkInfo);
}

void UICommunicate::OnAddHistory(Ref<Chat::ChatInputHistory> history) { ChatInputModule->SetHistoryInput(history); }

void UICommunicate::OnClickEvent(const Ref<SceneObject>& obj) {
    // What follows the first underscore is ignored, so "sendChatBtn_2" acts as "sendChatBtn". A
    // name that matches no branch does nothing.
    const std::string first = Text::Split(obj->Name(), '_').First();
    if (first == "switchChatMode") {
        ChatInputModule->SwitchChatMode();
    } else if (first == "showChatLinkBtn") {
        Messenger<bool>::Broadcast(Key_HideChatLink, false);
        if (ChatCloseBtn) ChatCloseBtn->SetActive(true);
    } else if (first == "sendChatBtn") {
        ChatInputModule->DoSendChat(mCurSelChannel, mChatTarget);
    } else if (first == "dragObject") {
        ChatInputModule->ChatItemEventParse();
    } else if (first == "ChatCloseBtn") {
        Messenger<bool>::Broadcast(Key_HideChatLink, true);
        if (ChatCloseBtn) ChatCloseBtn->SetActive(false);
    }
}
