#pragma once

#include <string>

#include "base/List.h"
#include "core/Messenger.h"
#include "engine/scene/Component.h"

class Panel;
class WidgetLabel;
namespace Chat {
struct ChatChannelInfo;
class ChatInfo;
}  // namespace Chat

/// The strip on the main screen that shows the last few chat lines while the chat window is closed. It slides away
/// when the window comes in, and a tap on it brings the window.
class UIQuickChat final : public Component {
public:
    static constexpr int32_t MaxDisplayChatInfoCount = 3;

    /// A line shown: a copy of its record, and the description of its channel as the record came with it (none for a
    /// channel that the list does not describe).
    struct REFLECTED Line {
        Ref<Chat::ChatInfo> info;
        Ref<Chat::ChatChannelInfo> channel;
    };

    /// Carries a button and a position tween.
    Ref<SceneObject> QuickChatObj;
    /// Carries an alpha tween.
    Ref<WidgetLabel> QuickChatLabel;
    bool OnlyShowLastChat = false;

    /// A record just filed, with what the strip needs to show it.
    void OnNewChatMsg(Ref<Chat::ChatInfo> info, Ref<Chat::ChatChannelInfo> channel, bool onMainScreen);
    void RefreshQuickChat();
    void HideUI(bool hide);
    void PlayAnim(bool hide);
    void OnQuickChatTweenOver();
    void OnQuickChatClick();
    void SetOnlyShowLastChat(bool onlyLast);
    static std::string RelaceColor(const std::string& content);

    /// The lines shown, oldest first.
    const List<Line>& DisplayList() const { return mChatDisplayList; }
    bool IsDisplayed() const { return mIsQuickChatDisplay; }

private:
    void OnCreate() override;
    void OnDispose() override;
    void AppendLine(const Line& line);
    void PlaceLabel();

    List<Line> mChatDisplayList;
    bool mIsAnimPlaying = false;
    bool mIsQuickChatDisplay = true;
    Ref<Panel> mPanel;
    std::string mContentBuilder;
    Subscriptions mSubscriptions;
};
