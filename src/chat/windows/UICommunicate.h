#pragma once

#include <string>

#include "base/List.h"
#include "core/Messenger.h"
#include "engine/scene/Component.h"

class TweenPosition;
class UIChatInputModule;
class WidgetButton;
namespace Chat {
class ChatInfo;
class ChatInputHistory;
class ChatInputLinkInfo;
}  // namespace Chat

/// The private conversation with one other player, in the relations window. It shares the chat window's input module,
/// always on the private channel.
class UICommunicate final : public Component {
public:
    Ref<UIChatInputModule> ChatInputModule;
    /// Each bound to the click handler; the second sends.
    List<Ref<WidgetButton>> Buttons;
    /// The panel has it, and never moves it.
    Ref<TweenPosition> MoveAreaTweener;
    /// Closes the link panel; shown while that is up.
    Ref<SceneObject> ChatCloseBtn;

    /// The peer's role name.
    const std::string& ChatTarget() const { return mChatTarget; }
    void SetChatTarget(const std::string& target) { mChatTarget = target; }

    /// Starts or switches the conversation.
    void SetTarget(const std::string& target);
    void RefreshChannelChatInfo();
    void RefreshSendBtnState();
    void OnClickEvent(const Ref<SceneObject>& obj);
    static void SetBtnState(const Ref<WidgetButton>& btn, bool isEnabled);

    void OnNewChatMsg(int32_t channel, std::string target);
    void OnAddLinkInfo(Ref<Chat::ChatInputLinkInfo> linkInfo);
    void OnAddHistory(Ref<Chat::ChatInputHistory> history);

private:
    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override;

    std::string mChatTarget;
    int32_t mCurSelChannel = -1;
    List<Ref<Chat::ChatInfo>> mDisplayMsgList;
    Subscriptions mSubscriptions;
};
