#pragma once

#include <string>

#include "base/DateTime.h"
#include "base/Math.h"
#include "engine/scene/Component.h"

class UIChatBubbleItem;
class UIChatExpressionItem;
class UIPlayerHeadInfoBase;
class WidgetLabel;
class WidgetSprite;
namespace Chat {
class ChatInfo;
}

/// One chat line: the sender's card and name row, a bubble, and the text, an expression or a voice message's bar.
/// It keeps its record only while it shows it; the record belongs to the chat manager.
class UIChatItemBase : public Component {
public:
    Ref<UIPlayerHeadInfoBase> PlayerHeadInfo;
    Ref<WidgetLabel> PlayerDescLabel;
    Ref<Transform> AbAndNameParent;
    Ref<WidgetLabel> ChatContentLabel;
    /// Its parent also holds the bubble.
    Ref<WidgetSprite> IMSprite;
    Ref<SceneObject> UnKnowIMSprite;
    Ref<WidgetLabel> IMTimeLengthLabel;
    /// Moved so that the top of the line's content is at the item's origin.
    Ref<Transform> OffsetTrans;
    Ref<UIChatExpressionItem> ExpressionItem;
    /// Filled by the scripts.
    Ref<WidgetLabel> VipLabel;
    /// For other players' lines; mirrored for the player's own.
    Vector2 HeadPortraitPosition{0};
    Vector2 ExpressionPosition{0};
    /// Widens the text and the bar, and is handed to the bubble.
    float ContentDisplayAreaExt = 0;

    Ref<UIChatBubbleItem> CurBubbleItem() const { return mBubble; }
    int32_t Height() const { return mHeight; }
    /// The record's; -1 while empty.
    int32_t ChatIndex() const { return mChatIndex; }
    bool IsSelf() const { return mIsSelf; }
    Ref<Chat::ChatInfo> CurChatInfo() const { return mChatInfo; }
    /// The record went back to the pool since the line showed it: records are pooled.
    bool HoldsReturnedRecord() const;
    std::string TargetName() const;
    DateTime CreateTime() const;

    virtual std::string GetDisplayName() const;
    virtual std::string GetPlayerDescription() const;
    virtual void SetContent(const Ref<Chat::ChatInfo>& info, bool showChannelTag);
    virtual void ShowDateTime() {}
    virtual void SetLayout();
    /// A tap on the line, which the scripts handle.
    virtual void ParaseEvent();
    virtual void CalculateHeight();
    virtual void Release();

    void SetBaseInfo(const Ref<Chat::ChatInfo>& info);
    void ReleaseBubble();

protected:
    /// "[5f2b14]text[-]", with the text's colour codes turned dark for the parchment, in a buffer of the item's that
    /// keeps its room: lines are set again for every line that arrives while the window is open.
    const std::string& InkText(const std::string& content);

    Ref<Chat::ChatInfo> mChatInfo;

private:
    void OnCreate() override { Release(); }
    void LayoutVoice(Vector2& contentSize, bool own);
    void LayoutNameRow(bool own);

    Ref<UIChatBubbleItem> mBubble;
    std::string mInkText;
    int32_t mHeight = 0;
    int32_t mChatIndex = -1;
    bool mIsSelf = false;
};

/// A line of the channel panel, which also draws the system's notices.
class UIChatItem final : public UIChatItemBase {
public:
    static inline int32_t ServerIndexRemainder = 10000;
    Ref<SceneObject> SystemChatObj;
    Ref<SceneObject> PlayerChatObj;
    Ref<WidgetLabel> ChannelLabel;

    void SetContent(const Ref<Chat::ChatInfo>& info, bool showChannelTag) override;
    void SetLayout() override;

private:
    bool IsNotice() const;
};

/// A line of a private conversation, which may carry a date line above it.
class UIPrivateChatItem final : public UIChatItemBase {
public:
    Ref<WidgetLabel> DateTimeLabel;

    void ShowDateTime() override;
    void Release() override;
};
