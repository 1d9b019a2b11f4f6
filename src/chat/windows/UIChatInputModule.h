#pragma once

#include <string>

#include "base/Dictionary.h"
#include "base/List.h"
#include "base/Math.h"
#include "base/Queue.h"
#include "chat/ChatInfo.h"
#include "engine/scene/Component.h"

class Panel;
class PanelSpring;
class TextInput;
class UIChatItemBase;
class UIIMChat;
class WidgetButton;
class WidgetLabel;
class DragScrollView;
namespace Chat {
class ChatInfo;
class ChatInputHistory;
class ChatInputLinkInfo;
}  // namespace Chat

/// The part that both chat panels share: the list of lines, kept so that the newest shows, and the input row, which
/// keeps the text within the content limit and sends it through the outside text check.
class UIChatInputModule final : public Component {
public:
    using LinkList = List<Ref<Chat::ChatInputLinkInfo>>;

    /// Bytes of content, links included, that a message may not reach.
    static inline int32_t ContentMaxBytesLength = 150;
    /// Seconds between two links of one kind that are sent on their own.
    static inline float DirectSendLinkSendInterval = 15;

    Ref<TextInput> TextInput;
    /// Its kind is the kind of the lines.
    Ref<UIChatItemBase> TempChatItem;
    Ref<Transform> ChatItemOffsetTrans;
    Ref<DragScrollView> ChatContentViewDrag;
    Ref<Panel> ChatContentPanel;
    Ref<WidgetButton> ChatModeBtn;
    Ref<SceneObject> KeyBoardInputObj;
    Ref<SceneObject> IMInputObj;
    Ref<WidgetLabel> KeyBoardSendBtnLabel;
    Ref<WidgetLabel> IMInputSendBtnLabel;
    /// The voice messages' button, where there is one.
    Ref<UIIMChat> IMChat;
    bool NeedDisplayDateTime = false;
    int32_t ChatContentInterval = 10;
    Ref<WidgetLabel> SendLimitLabel;
    /// Keyboard mode's, then voice mode's.
    Vector2 LimitLabelXPos{0};
    Vector2 LimitLabelYPos{0};

    int32_t DisplayAreaHeight() const { return mDisplayAreaHeight; }
    void SetDisplayAreaHeight(int32_t height) { mDisplayAreaHeight = height; }

    /// Shows the records of `list`, which it consumes: those that have a line keep it.
    void Refresh(List<Ref<Chat::ChatInfo>>& list, bool forceRefresh, bool showChannelTag);
    /// Adds the line of a record just filed after the others, which keep theirs, as many as a channel keeps.
    void AddChatInfo(const Ref<Chat::ChatInfo>& info, bool showChannelTag);
    /// Whether a line shows a record that went back to the pool, as those of a cleared channel do.
    bool HoldsReturnedRecord() const;
    void RefreshChatContentLayout();
    Ref<UIChatItemBase> GetChatItem();
    void ReleaseChatItem(const Ref<UIChatItemBase>& item);

    void DoSendChat(int32_t chatChannel, const std::string& target);
    static void OnFilterTextBack(int32_t requestId, std::string filterText);
    void SendChatLink(int32_t channel, const std::string& target, const Ref<Chat::ChatInputLinkInfo>& linkInfo);
    void SetLinkToContent(const Ref<Chat::ChatInputLinkInfo>& linkInfo);
    void SetHistoryInput(const Ref<Chat::ChatInputHistory>& info);
    /// For the scripts.
    void SetContent(const std::string& content, const LinkList& chatLinks);
    void ResetInput();
    void OnInputChange();
    char32_t OnInputValidate(std::string text, int32_t charIndex, char32_t addedChar);

    void SwitchChatMode();
    void SetTimeLabelDes(float leftTime);
    /// True when sending is possible; otherwise the label tells why not.
    bool SetChatBtnState(int32_t chatChannel, const std::string& target);
    void AdjustLimitLabelPosition();
    /// Passes the last touch to the line under it.
    void ChatItemEventParse();

    const List<Ref<UIChatItemBase>>& UseItems() const { return mUseItems; }
    const LinkList& HeldLinks() const { return mChatLinkList; }
    bool IsIMMode() const { return mIMMode; }

private:
    void OnCreate() override;
    /// Sets the text without measuring it.
    void SetTextFromCode(const std::string& text);
    void ReconcileLinks(const std::string& text);
    void ShowDates();
    void ReleaseReturned();
    /// Orders the lines as their records, and lays them out.
    void Arrange();

    int32_t mDisplayAreaHeight = 0;
    Ref<PanelSpring> mSpringPanel;
    Queue<Ref<UIChatItemBase>> mChatItems;
    List<Ref<UIChatItemBase>> mUseItems;
    int32_t mChatContentBottomOffset = 0;
    bool mIsChatContentBottomNow = true;
    LinkList mChatLinkList;
    bool mIMMode = false;
    std::string mLastInputString;
    Dictionary<int32_t, float> mDirectSendLinkLastSendTime;
    std::optional<Color> SendLimitLabelOrgColor;
    List<int32_t> mReleaseItems;
    Dictionary<std::string, int32_t> mLinkDesCount;
    /// Sends that wait for the text check, by request id; shared by every module.
    [[clang::no_destroy]] static inline Dictionary<int32_t, Ref<Chat::ChatSendInfo>> _chatSendDic;
};
