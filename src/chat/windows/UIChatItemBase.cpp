/*
 * Fills one chat line from a record and measures the height by which the list stacks it.
 * SetContent must come before SetLayout: the first stores the record, sets the texts and gets a
 * bubble, the second places the parts from their sizes and ends in CalculateHeight. Release
 * returns the bubble and clears the record, so that the line can be used again. The derived kinds
 * add a plain notice form for two channels and a date stamp.
 */
#include "chat/windows/UIChatItemBase.h"

#include "activities/UIHelperCamps.h"
#include "base/Format.h"
#include "base/Numbers.h"
#include "chat/ChatBubbleMgr.h"
#include "chat/ChatInfo.h"
#include "chat/ChatManager.h"
#include "chat/IChatManager.h"
#include "chat/windows/UIChatBubbleItem.h"
#include "chat/windows/UIChatExpressionItem.h"
#include "engine/scene/Time.h"
#include "hud/portraits/UIPlayerHeadInfoBase.h"
#include "ui/ColorManager.h"
#include "ui/UIHelper.h"
#include "widgets/WidgetSprite.h"
#include "widgets/text/WidgetLabel.h"
#include "world/npc/Npc.h"
#include "world/player/Player.h"

namespace {

constexpr float kShortestBar = 100;
constexpr float kLongestBar = 200;
constexpr float kLongestVoiceSeconds = 30;
constexpr int32_t kMarkInset = 6;
constexpr float kNameRowGap = 8;
constexpr int32_t kNoticeWidth = 400;
constexpr Vector3 kNoticePosition{-190, 0, 0};
constexpr std::string_view kInkOpen = "[5f2b14]";
constexpr std::string_view kInkClose = "[-]";

Vector3 Mirrored(Vector2 position, bool own) { return {own ? -position.x : position.x, position.y, 0}; }

}  // namespace

// The reference points at a buffer that the next call overwrites, so use it at once or copy it.
const std::string& UIChatItemBase::InkText(const std::string& content) {
    mInkText.assign(kInkOpen);
    ColorManager::Instance().AppendReplacedColor(content, false, mInkText);
    mInkText.append(kInkClose);
    return mInkText;
}

std::string UIChatItemBase::TargetName() const { return mChatInfo ? mChatInfo->Target : std::string(); }

DateTime UIChatItemBase::CreateTime() const { return mChatInfo ? mChatInfo->CreateTime : Time::LocalNow(); }

std::string UIChatItemBase::GetDisplayName() const {
    if (!mChatInfo) return "";
    return mIsSelf ? Player::me()->GetPlayerName() : mChatInfo->Target;
}

std::string UIChatItemBase::GetPlayerDescription() const {
    if (!mChatInfo) return "";
    int32_t camp = mChatInfo->Camp;
    int32_t position = mChatInfo->CampPosition;
    // For the player's own lines the live values replace the recorded ones, but a live camp of 0
    // leaves the recorded camp. Camp 2 without a position name gives <camp2>.
    if (mIsSelf) {
        if (const Ref<Npc> own = Player::me()->npc) {
            if (own->camp != 0) camp = own->camp;
            position = own->CampPos;
        }
    }
    const std::string positionName = UIHelper::GetCampPostionName(position);
    return positionName.empty() ? Format("<camp{0}>", camp) : Format("<camp{0}>.{1}", camp, positionName);
}

// Records are pooled, so the pointer alone proves nothing: a record whose index no longer matches
// the one noted in SetBaseInfo is not the one this line was filled from.
bool UIChatItemBase::HoldsReturnedRecord() const { return mChatInfo && mChatInfo->ChatIndex != mChatIndex; }

void UIChatItemBase::SetBaseInfo(const Ref<Chat::ChatInfo>& info) {
    mChatInfo = info;
    mChatIndex = info->ChatIndex;
    mIsSelf = info->IsSelfChat();
}

void UIChatItemBase::SetContent(const Ref<Chat::ChatInfo>& info, bool showChannelTag) {
    SetBaseInfo(info);
    int32_t bubbleId = info->BubbleId;
    if (info->ChatMsgType == Chat::eChatMsgType::Speaker) bubbleId = ChatBubbleMgr::SpeakerBubbleId;
    if (info->ChatMsgType == Chat::eChatMsgType::RedPacket) bubbleId = ChatBubbleMgr::RedPacketBubbleId;
    // A bubble with the wanted id is kept; otherwise the old one goes back before a new one is
    // requested.
    if (!mBubble || mBubble->BubbleId != bubbleId) {
        ReleaseBubble();
        mBubble = ChatBubbleMgr::Instance().RequestBubbleItem(bubbleId, IMSprite->GetTransform()->Parent());
    }
    if (const Ref<IChatManager> script = ChatManager::LuaInstance()) script->SetChatItemTitle(this, showChannelTag);
    if (mBubble) ChatContentLabel->SetWidth(mBubble->ContentWidthLimit);
    if (info->IsExpression) {
        ExpressionItem->SetExpression(info->EmoticonId, info->ExpressionData);
        // Emptied so that text from the line's earlier use is neither shown nor measured.
        ChatContentLabel->SetText("");
    } else {
        ChatContentLabel->SetText(InkText(info->ChatContent));
    }
    if (info->IsIM) IMTimeLengthLabel->SetText(Format("{0}\"", info->IMLength));
}

void UIChatItemBase::LayoutVoice(Vector2& contentSize, bool own) {
    IMSprite->Owner()->SetActive(true);
    const float ext = ContentDisplayAreaExt;
    const Vector3 scale = own ? Vector3(-1, 1, 1) : Vector3(1);
    IMSprite->GetTransform()->SetLocalScale(scale);
    IMTimeLengthLabel->GetTransform()->SetLocalScale(scale);
    if (mBubble) {
        const Vector2 at = own ? mBubble->IMRightPos + Vector2(ext, 0) : mBubble->IMLeftPos - Vector2(ext, 0);
        IMSprite->GetTransform()->SetLocalPosition({at, 0});
    }
    // 15 seconds give a share of 0.5 and a bar of 150; from 30 seconds on it stays at 200.
    const float share = Clamp01(static_cast<float>(mChatInfo->IMLength) / kLongestVoiceSeconds);
    const int32_t barWidth = ToInt(Lerp(kShortestBar, kLongestBar, share));
    IMSprite->SetWidth(barWidth);
    IMTimeLengthLabel->GetTransform()->SetLocalPosition({static_cast<float>(barWidth / 2), 0, 0});
    UnKnowIMSprite->SetActive(!mChatInfo->IsIMRead);
    if (!mChatInfo->IsIMRead) {
        UnKnowIMSprite->GetTransform()->SetLocalPosition(
            {static_cast<float>(barWidth - kMarkInset), static_cast<float>(IMSprite->Height() / 2 - kMarkInset), 0});
    }
    // The bar's height is added to the text's, and the wider of the two sets the width: text of
    // 120 by 40 with a bar of 150 by 30 makes 150 by 70.
    contentSize = {std::max(contentSize.x, static_cast<float>(barWidth)),
                   static_cast<float>(IMSprite->Height()) + std::trunc(contentSize.y)};
}

void UIChatItemBase::LayoutNameRow(bool own) {
    // descWidth runs along the row as the next free x: a description of 60 and a visible plate of
    // 40 put the name at 100.
    float descWidth = PlayerDescLabel->Text().empty() ? 0 : static_cast<float>(PlayerDescLabel->Width());
    if (const Ref<WidgetSprite> plate = PlayerHeadInfo->ABTitleBgSpr; plate && plate->Owner()->ActiveInHierarchy()) {
        const Vector3 at = plate->GetTransform()->LocalPosition();
        plate->GetTransform()->SetLocalPosition({descWidth, at.y, at.z});
        descWidth += static_cast<float>(plate->Width());
    }
    const Ref<WidgetLabel> name = PlayerHeadInfo->NameLabel;
    const Vector3 nameAt = name->GetTransform()->LocalPosition();
    name->GetTransform()->SetLocalPosition({descWidth, nameAt.y, nameAt.z});
    if (!mBubble) return;
    const float ext = ContentDisplayAreaExt;
    // Own lines end at the right: with a bubble edge at 200, no ext, 100 before the name and a
    // name of 80, the row starts at 200 - 180 - 8 = 12.
    const float x =
        own ? mBubble->BubbleRightPos.x + ext - (descWidth + static_cast<float>(name->Width())) - kNameRowGap
            : mBubble->BubbleLeftPos.x - ext;
    const Vector3 rowAt = AbAndNameParent->LocalPosition();
    AbAndNameParent->SetLocalPosition({x, rowAt.y, rowAt.z});
}

void UIChatItemBase::SetLayout() {
    const bool own = mIsSelf;
    const float ext = ContentDisplayAreaExt;
    const Vector2 printed = ChatContentLabel->PrintedSize();
    PlayerHeadInfo->GetTransform()->SetLocalPosition(Mirrored(HeadPortraitPosition, own));
    Vector2 contentSize = printed;
    // LayoutVoice enlarges contentSize, so it has to run before the bubble is sized by it.
    if (mChatInfo->IsIM)
        LayoutVoice(contentSize, own);
    else
        IMSprite->Owner()->SetActive(false);
    if (mChatInfo->IsExpression) {
        ExpressionItem->GetTransform()->SetLocalPosition(Mirrored(ExpressionPosition, own));
        if (mBubble) mBubble->Owner()->SetActive(false);
    } else if (mBubble) {
        Vector2 at = own ? mBubble->ContentRightPos + Vector2(ext, 0) : mBubble->ContentLeftPos - Vector2(ext, 0);
        if (mChatInfo->IsIM) at.y += mBubble->IMContentPositionOffset;
        // Own text moves left by its whole printed width, unless the background has a fixed width:
        // from 180, a width of 95.6 gives 85.
        if (own && !mBubble->IsBgFixedSizeX) at.x -= std::trunc(printed.x);
        ChatContentLabel->GetTransform()->SetLocalPosition({at, 0});
        mBubble->Owner()->SetActive(true);
        mBubble->SetLayout(contentSize, own, ext);
    }
    LayoutNameRow(own);
    CalculateHeight();
}

// Takes the span of the visible, enabled widgets in the item's own space, then shifts OffsetTrans
// to bring the top to 0. A top of 12 and a bottom of -48 give a height of 60 and a shift of 12
// down. The shift adds to the present offset, so this can run again after another part is shown.
void UIChatItemBase::CalculateHeight() {
    float top = -1e9f;
    float bottom = 1e9f;
    const Matrix4 toItem = GetTransform()->WorldToLocal();
    // Measured in place: a line is laid out for every line that arrives while the window is open.
    Owner()->ForEach(Hidden::Skip, [&](SceneObject& object) {
        const Ref<Widget> widget = object.GetComponent<Widget>();
        if (!widget || !widget->Enabled()) return;
        const Rect rect = widget->LocalRect();
        const Matrix4 toLine = toItem * widget->GetTransform()->LocalToWorld();
        top = std::max(top, TransformPoint(toLine, {rect.x, rect.Max().y, 0}).y);
        bottom = std::min(bottom, TransformPoint(toLine, {rect.x, rect.y, 0}).y);
    });
    // With no visible widget the start values remain, top below bottom, and the former height and
    // offset stay.
    if (top < bottom) return;
    mHeight = ToInt(top - bottom);
    OffsetTrans->SetLocalPosition(OffsetTrans->LocalPosition() - Vector3(0, top, 0));
}

void UIChatItemBase::ParaseEvent() {
    if (const Ref<IChatManager> script = ChatManager::LuaInstance()) script->OnChatItemChilck(this);
}

void UIChatItemBase::ReleaseBubble() {
    if (mBubble) ChatBubbleMgr::Instance().ReleaseBubbleItem(std::exchange(mBubble, nullptr));
}

void UIChatItemBase::Release() {
    mChatInfo = nullptr;
    mHeight = 0;
    mChatIndex = -1;
    // CalculateHeight adds to this offset, so it must start from zero for the next record.
    OffsetTrans->SetLocalPosition(Vector3(0));
    if (ExpressionItem) ExpressionItem->Reset();
    if (PlayerHeadInfo) PlayerHeadInfo->Release();
    ReleaseBubble();
}

bool UIChatItem::IsNotice() const {
    const auto channel = static_cast<Chat::eChatChannel>(mChatInfo->ChatChannel);
    return channel == Chat::eChatChannel::System || channel == Chat::eChatChannel::General;
}

void UIChatItem::SetContent(const Ref<Chat::ChatInfo>& info, bool showChannelTag) {
    // IsNotice reads mChatInfo, so the record has to be stored first.
    SetBaseInfo(info);
    const bool notice = IsNotice();
    SystemChatObj->SetActive(notice);
    PlayerChatObj->SetActive(!notice);
    if (!notice) return UIChatItemBase::SetContent(info, showChannelTag);
    ReleaseBubble();
    ChannelLabel->SetText(ChatManager::GetChannelLabelStr(info->ChatChannel));
    ChatContentLabel->SetWidth(kNoticeWidth);
    ChatContentLabel->SetText(InkText(info->ChatContent));
}

void UIChatItem::SetLayout() {
    if (!IsNotice()) return UIChatItemBase::SetLayout();
    ChatContentLabel->GetTransform()->SetLocalPosition(kNoticePosition);
    CalculateHeight();
}

void UIPrivateChatItem::ShowDateTime() {
    const DateTime time = CreateTime();
    DateTimeLabel->Owner()->SetActive(true);
    DateTimeLabel->SetText(
        Format("{0}-{1}-{2} {3:00}:{4:00}", time.Year(), time.Month(), time.Day(), time.Hour(), time.Minute()));
    // The stamp is now visible and counts towards the span, so the height is measured again.
    CalculateHeight();
}

void UIPrivateChatItem::Release() {
    UIChatItemBase::Release();
    // Hidden so that the next record's height does not include an old stamp.
    if (DateTimeLabel) DateTimeLabel->Owner()->SetActive(false);
}
