/*
 * Keeps copies of the latest chat lines and renders them into one label on a strip that slides in
 * and out. New records enter through OnNewChatMsg, which trims the list and redraws if the strip
 * is displayed. HideUI and PlayAnim start the slides, and OnQuickChatTweenOver completes them. The
 * display flag changes when a slide ends, not when it starts, so it has to be read together with
 * the playing flag. Copies come from ChatManager's pool and go back to it when dropped or on
 * disposal.
 */
#include "chat/windows/UIQuickChat.h"

#include "activities/UIHelperCamps.h"
#include "base/Format.h"
#include "chat/ChatEvents.h"
#include "chat/ChatInfo.h"
#include "chat/ChatManager.h"
#include "data/StringsMgr.h"
#include "ui/ColorManager.h"
#include "ui/UIHelper.h"
#include "widgets/Panel.h"
#include "widgets/controls/WidgetButton.h"
#include "widgets/text/WidgetLabel.h"
#include "widgets/tween/WidgetTweens.h"

using namespace MessengerKeyDefine;
using Chat::eChatChannel;

namespace {

constexpr float kHiddenY = -150;
// The time for the full distance; PlayAnim shortens it for a partial slide.
constexpr float kSlideSeconds = 0.5f;
constexpr float kFadeSeconds = 0.3f;
constexpr float kLabelX = -146;
constexpr size_t kBuilderCapacity = 200;

constexpr int32_t ChannelOf(eChatChannel channel) { return static_cast<int32_t>(channel); }

/// A channel's colour as the tables give it, bare hexadecimal digits or a whole code.
std::string OpenColour(const std::string& colour) { return colour.starts_with('[') ? colour : "[" + colour + "]"; }

/// What stands before the sender: a position in the team, the country or the family, a sworn rank, or a camp badge.
std::string SenderMark(const Chat::ChatInfo& info) {
    switch (static_cast<eChatChannel>(info.ChatChannel)) {
        case eChatChannel::Team:
        case eChatChannel::Country: {
            const std::string position = UIHelper::GetCampPostionName(info.CampPosition);
            return position.empty() ? "" : "[" + position + "]";
        }
        case eChatChannel::Family: return info.FamilyPostion.empty() ? "" : "[" + info.FamilyPostion + "]";
        case eChatChannel::Brother: return Format("<bro_{0}>", info.SwornPosition);
        default: return info.Camp != 0 ? Format("<camp{0}>", info.Camp) : "";
    }
}

}  // namespace

void UIQuickChat::OnCreate() {
    mContentBuilder.reserve(kBuilderCapacity);
    // The subscriptions last from creation to disposal, so lines are still collected, and the call
    // to come back still heard, while the strip is hidden.
    mSubscriptions.Add<Ref<Chat::ChatInfo>, Ref<Chat::ChatChannelInfo>, bool>(Key_NewChatInfo,
                                                                              {this, &UIQuickChat::OnNewChatMsg});
    mSubscriptions.Add<bool>(Key_HideQuickChat, {this, &UIQuickChat::HideUI});
    mSubscriptions.Add<bool>(Key_SetOnlyShowLastChat, {this, &UIQuickChat::SetOnlyShowLastChat});
    mSubscriptions.Add<>(Key_OnQuickChatClick, {this, &UIQuickChat::OnQuickChatClick});
    UIHelper::AddBtnClickEvent(QuickChatObj->GetComponent<WidgetButton>(), this, "OnQuickChatClick");
    // PlayAnim starts its slides on this same object, and this event is how their end reaches the
    // display flag.
    UIHelper::AddTweenerFinishEvent(QuickChatObj->GetOrAddComponent<TweenPosition>(), this, "OnQuickChatTweenOver");
    mPanel = QuickChatLabel->Owner()->GetComponentInParent<Panel>();
    RefreshQuickChat();
}

void UIQuickChat::OnDispose() {
    mSubscriptions.RemoveAll();
    for (const Line& line : mChatDisplayList) ChatManager::Instance().ReleaseChatInfo(line.info);
    mChatDisplayList.Clear();
}

void UIQuickChat::OnNewChatMsg(Ref<Chat::ChatInfo> info, Ref<Chat::ChatChannelInfo> channel, bool onMainScreen) {
    if (info->ChatChannel == ChannelOf(eChatChannel::Private) || !onMainScreen) return;
    // The record goes back to the pool when its channel drops it, so the strip keeps a copy of its own.
    ChatManager& chat = ChatManager::Instance();
    // Each copy taken from the pool here is owned by the list and must be released exactly once,
    // on eviction below or in OnDispose.
    const Ref<Chat::ChatInfo> copy = chat.GetChatInfo();
    info->Clone(*copy);
    mChatDisplayList.Add({copy, std::move(channel)});
    // The fourth line pushes out the one at index 0, the oldest, and its copy returns to the pool.
    if (mChatDisplayList.Count() > MaxDisplayChatInfoCount) chat.ReleaseChatInfo(mChatDisplayList.TakeAt(0).info);
    // A hidden strip skips the work; the list is drawn when the strip has slid back in.
    if (mIsQuickChatDisplay) RefreshQuickChat();
}

std::string UIQuickChat::RelaceColor(const std::string& content) {
    return ColorManager::Instance().ReplaceColor(content, true);
}

void UIQuickChat::AppendLine(const Line& line) {
    const Chat::ChatInfo& info = *line.info;
    mContentBuilder += ChatManager::GetChannelLabelStr(info.ChatChannel);
    mContentBuilder += SenderMark(info);
    // Records without a sender get neither name nor colon. With the colour "ffcc00", the sender
    // Ann is written as "[ffcc00]Ann[-]:".
    if (!info.Target.empty()) mContentBuilder += OpenColour(Chat::RoleNameColorOf(line.channel)) + info.Target + "[-]:";
    mContentBuilder += OpenColour(Chat::ChannelColorOf(line.channel));
    // A red packet's line shows its wish, not its clickable markup.
    mContentBuilder += info.ChatMsgType == Chat::eChatMsgType::RedPacket ? RelaceColor("<redp>" + info.Param)
                                                                         : RelaceColor(info.ChatContent);
    mContentBuilder += "[-]";
}

void UIQuickChat::RefreshQuickChat() {
    mContentBuilder.clear();
    if (mChatDisplayList.IsEmpty()) {
        mContentBuilder += OpenColour(ChatManager::Instance().GetChannelColor(ChannelOf(eChatChannel::System)));
        mContentBuilder += StringsMgr::Get("G_UiChat_NoBody") + "[-]";
    } else if (OnlyShowLastChat) {
        AppendLine(mChatDisplayList.Last());
    } else {
        for (const Line& line : mChatDisplayList) {
            // The break goes between lines, not before the first. The test is enough because
            // AppendLine always adds at least its colour codes.
            if (!mContentBuilder.empty()) mContentBuilder += '\n';
            AppendLine(line);
        }
    }
    QuickChatLabel->SetText(mContentBuilder);
    // Placement comes after the text is set, since it depends on the label's new height.
    PlaceLabel();
}

void UIQuickChat::PlaceLabel() {
    if (!mPanel) return;
    const Vector4 clip = mPanel->FinalClipRegion();
    const float centreY = clip.y;
    const float height = clip.w;
    const auto spacing = static_cast<float>(QuickChatLabel->SpacingY());
    // Text that fits hangs from the top; taller text stands on the bottom, so that the newest line shows.
    const bool taller = height < static_cast<float>(QuickChatLabel->Height());
    const Pivot pivot = taller ? Pivot::BottomLeft : Pivot::TopLeft;
    // The clip region gives its centre and height. With centre 10 and height 100 the top edge is
    // 60 and the bottom edge -40; a spacing of 4 then places the label at 56 or -44.
    const float edge = taller ? centreY - height * 0.5f : centreY + height * 0.5f;
    const Pivot before = QuickChatLabel->GetPivot();
    QuickChatLabel->SetPivot(pivot);
    QuickChatLabel->GetTransform()->SetLocalPosition({kLabelX, std::trunc(edge) - spacing, 0});
    if (before != pivot) {
        const TextAlignment alignment = QuickChatLabel->Alignment();
        // For the values 0 to 3 this picks a different alignment, 3 wrapping round to 0, so
        // setting the old one again on the next line is a real change. The label ends with the
        // alignment it had after the pivot was set.
        QuickChatLabel->SetAlignment(static_cast<TextAlignment>((static_cast<int32_t>(alignment) + 1) % 4));
        QuickChatLabel->SetAlignment(alignment);
    }
}

void UIQuickChat::HideUI(bool hide) {
    if (hide) {
        // During a slide the display flag still holds the state from before it. Displayed false
        // while playing therefore means the strip is sliding in, and displayed true means it is
        // sliding out. To turn back, the flag is first set to the state the slide was heading for,
        // so that the flip at the end of the new slide comes out right. A request for the
        // direction already under way, or for the state already reached, matches no branch and is
        // ignored.
        if (!mIsQuickChatDisplay && mIsAnimPlaying) {
            mIsQuickChatDisplay = true;
            PlayAnim(true);
        } else if (mIsQuickChatDisplay && !mIsAnimPlaying) {
            PlayAnim(true);
        }
    } else {
        if (mIsQuickChatDisplay && mIsAnimPlaying) {
            mIsQuickChatDisplay = false;
            PlayAnim(false);
        } else if (!mIsQuickChatDisplay && !mIsAnimPlaying) {
            PlayAnim(false);
        }
    }
}

void UIQuickChat::PlayAnim(bool hide) {
    const Vector3 from = QuickChatObj->GetTransform()->LocalPosition();
    const Vector3 target(from.x, hide ? kHiddenY : 0, from.z);
    // The speed stays the same when a slide turns round midway: from y = -75 either way is 75 /
    // 150 * 0.5 = 0.25 seconds.
    const float seconds = std::abs(target.y - from.y) / std::abs(kHiddenY) * kSlideSeconds;
    mIsAnimPlaying = TweenPosition::Begin(QuickChatObj, seconds, target)->IsPlaying();
    // If no tween is playing after Begin, the closing step is run directly, so the display flag
    // still flips.
    if (!mIsAnimPlaying) return OnQuickChatTweenOver();
    if (!hide) {
        // A fade still running would overwrite the zero alpha set next. The text stays invisible
        // during the slide in and is faded in at its end.
        if (const Ref<TweenAlpha> fade = QuickChatLabel->GetComponent<TweenAlpha>()) fade->SetEnabled(false);
        QuickChatLabel->SetAlpha(0);
        QuickChatObj->SetActive(true);
    }
}

void UIQuickChat::OnQuickChatTweenOver() {
    mIsAnimPlaying = false;
    mIsQuickChatDisplay = !mIsQuickChatDisplay;
    if (!mIsQuickChatDisplay) return QuickChatObj->SetActive(false);
    // Lines that arrived while the strip was away were stored without a redraw, so the label is
    // rebuilt before it fades in.
    RefreshQuickChat();
    TweenAlpha::Begin(QuickChatLabel->Owner(), kFadeSeconds, 1);
}

void UIQuickChat::OnQuickChatClick() {
    HideUI(true);
    // The chat window is asked for only if a slide is running after HideUI, which therefore has to
    // be called first.
    if (mIsAnimPlaying) Messenger<bool>::Broadcast(Key_HideMainChat, false);
}

void UIQuickChat::SetOnlyShowLastChat(bool onlyLast) {
    if (onlyLast == OnlyShowLastChat) return;
    OnlyShowLastChat = onlyLast;
    RefreshQuickChat();
}
