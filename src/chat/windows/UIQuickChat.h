#pragma once

#include <string>

#include "base/List.h"
#include "core/Messenger.h"
#include "engine/scene/Component.h"

class Panel;
class WidgetLabel;
namespace Chat {
class ChatInfo;
}

/// The strip on the main screen that shows the last few chat lines while the chat window is closed. It slides away
/// when the window comes in, and a tap on it brings the window.
class UIQuickChat final : public Component {
public:
    static constexpr int32_t MaxDisplayChatInfoCount = 3;

    /// Carries a button and a position tween.
    Ref<SceneObject> QuickChatObj;
    /// Carries an alpha tween.
    Ref<WidgetLabel> QuickChatLabel;
    bool OnlyShowLastChat = false;

    /// A record just filed.
    void OnNewChatMsg(Ref<Chat::ChatInfo> info);
    void RefreshQuickChat();
    void HideUI(bool hide);
    void PlayAnim(bool hide);
    void OnQuickChatTweenOver();
    void OnQuickChatClick();
    void SetOnlyShowLastChat(bool onlyLast);
    static std::string RelaceColor(const std::string& content);

    /// Copies of the records shown, oldest first.
    const List<Ref<Chat::ChatInfo>>& DisplayList() const { return mChatDisplayList; }
    bool IsDisplayed() const { return mIsQuickChatDisplay; }

private:
    void OnCreate() override;
    void OnDispose() override;
    void AppendLine(const Chat::ChatInfo& info);
    void PlaceLabel();

    List<Ref<Chat::ChatInfo>> mChatDisplayList;
    bool mIsAnimPlaying = false;
    bool mIsQuickChatDisplay = true;
    Ref<Panel> mPanel;
    std::string mContentBuilder;
    Subscriptions mSubscriptions;
};
