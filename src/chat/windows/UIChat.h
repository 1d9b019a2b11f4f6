#pragma once

#include <string>

#include "base/Dictionary.h"
#include "base/List.h"
#include "base/Math.h"
#include "core/Messenger.h"
#include "engine/scene/Component.h"

class TweenPosition;
class UIChatInputModule;
class UIGeneralItem;
class WidgetButton;
class WidgetGrid;
class WidgetLabel;
class WidgetSprite;
namespace Chat {
struct ChatChannelInfo;
class ChatInfo;
class ChatInputHistory;
class ChatInputLinkInfo;
}  // namespace Chat

/// The chat window of the main screen: a column of channel tabs beside the list and the input row, which slides in
/// from the left when asked and out again. It lives as long as the main screen.
class UIChat final : public Component {
public:
    Ref<SceneObject> RootObj;
    /// Moves the whole area: sideways to slide, up to make room for the link panel.
    Ref<TweenPosition> MoveAreaTweener;
    /// x: where it waits off screen; y: how far it rises for the link panel; z: kept for every move.
    Vector3 MoveAreaTweenPosition{0};
    Ref<UIChatInputModule> ChatInputModule;
    Ref<WidgetGrid> ChannelGrid;
    Ref<UIGeneralItem> ChannelItem;
    Ref<WidgetSprite> ChatBgSpr;
    Ref<WidgetSprite> ChatContentBgSpr;
    Ref<SceneObject> CloseArrowObj;
    Ref<SceneObject> ChatInputObj;
    Ref<SceneObject> CantInputTips;
    /// Each bound to the click handler; the sixth sends.
    List<Ref<WidgetButton>> Buttons;
    Ref<SceneObject> AnchorObj;

    void Open();
    void SelectChannel(int32_t channel);
    void RefreshChannel();
    void RefreshChannelChatInfo();
    void RefreshSendBtnState();
    void RefreshSendCdTime();
    void RefreshChatContentRect();
    void OnClickEvent(const Ref<SceneObject>& obj);
    static void SetBtnState(const Ref<WidgetButton>& btn, bool isEnabled);

    void OnChannelChange();
    void OnHideMainChat(bool hide);
    void OnHideChatLink(bool hide);
    void OnLevelUp();
    void OnVipLevelChange(int32_t vipLevel);
    void OnChannelCdTimeChange(int32_t channel);
    void OnNewChatMsg(int32_t channel, std::string target);
    void OnNewChatInfo(Ref<Chat::ChatInfo> info, Ref<Chat::ChatChannelInfo> channel, bool onMainScreen);
    void OnAddLinkInfo(Ref<Chat::ChatInputLinkInfo> linkInfo);
    void OnAddHistory(Ref<Chat::ChatInputHistory> history);
    void OnShowSpeaker(bool show);
    void OnTweenOver();
    void OnChannelBtnInit(const Ref<UIGeneralItem>& item, int32_t index);
    void SetChannelBtnSelectState(const Ref<UIGeneralItem>& uiItem, const Ref<Chat::ChatChannelInfo>& channelInfo,
                                  bool sel);

    int32_t SelectedChannel() const { return mCurSelChannel; }
    bool IsShown() const { return mIsMainChatDisplay; }

private:
    void OnCreate() override;
    void OnDispose() override { mSubscriptions.RemoveAll(); }
    void OnFixedStep() override;
    void Layout();
    bool IsRaised() const;
    /// Whether the selected channel's view lists the records of `channel`.
    bool SelectedLists(int32_t channel) const;
    void MoveArea(Vector3 target, float seconds);
    void SlideOut();
    void SlideIn();

    Dictionary<int32_t, Ref<UIGeneralItem>> mChannelItemDic;
    int32_t mCurSelChannel = 16;
    int32_t mDefaultSelChannel = 3;
    List<Ref<Chat::ChatChannelInfo>> mChannelInfoList;
    Ref<Chat::ChatChannelInfo> mCurSelChannelInfo;
    bool mChannelDirty = true;
    bool mMsgDirty = true;
    bool mIsMainChatDisplay = false;
    bool mDelayMove = false;
    bool mIsAnimPlaying = false;
    bool mRefreshLeftTime = false;
    bool mIsSpeakerDisplay = false;
    List<Ref<Chat::ChatInfo>> mDisplayMsgList;
    Ref<WidgetLabel> lbSendBtn;
    Subscriptions mSubscriptions;
};
