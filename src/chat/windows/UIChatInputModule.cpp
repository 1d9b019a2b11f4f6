/*
 * Runs the input row of a chat panel and its column of lines. Typed text passes OnInputChange,
 * which drops links whose text is gone and undoes an edit that gets too long; DoSendChat then
 * sends link text directly, or files the message in _chatSendDic until OnFilterTextBack gets the
 * checked text. Records come in through Refresh or AddChatInfo, which take line items from a queue
 * or copy the template, fill them and call Arrange. Arrange sorts, stamps dates and stacks the
 * lines, in that order, as stacking needs the final heights.
 */
#include "chat/windows/UIChatInputModule.h"

#include <algorithm>
#include <limits>

#include "base/Format.h"
#include "base/Numbers.h"
#include "base/Text.h"
#include "chat/ChatInfo.h"
#include "chat/ChatLinkProcess.h"
#include "chat/ChatManager.h"
#include "chat/TextFilterManager.h"
#include "chat/windows/UIChatItemBase.h"
#include "core/CSPool.h"
#include "core/defines/ClientHooks.h"
#include "data/StringsMgr.h"
#include "engine/scene/Time.h"
#include "lua/LuaScriptMgr.h"
#include "ui/UIBase.h"
#include "ui/UIManager.h"
#include "widgets/Panel.h"
#include "widgets/WidgetSprite.h"
#include "widgets/controls/TextInput.h"
#include "widgets/controls/WidgetButton.h"
#include "widgets/layout/ScrollView.h"
#include "widgets/text/WidgetLabel.h"
#include "widgets/touch/TouchRouter.h"
#include "widgets/tween/Springs.h"

using Chat::ChatInfo;

namespace {

constexpr char32_t kLineFeed = 10;
constexpr char32_t kCarriageReturn = 13;
constexpr int32_t kNearBottomGaps = 3;

/// How many times `needle` stands in `text`, each find starting after the previous one.
int32_t Occurrences(std::string_view text, std::string_view needle, int32_t enough) {
    // The cap saves needless finds and also ends the loop for an empty needle, which would be
    // found at the same place every time.
    int32_t found = 0;
    for (size_t at = text.find(needle); at != std::string_view::npos && found < enough;
         at = text.find(needle, at + needle.size()))
        ++found;
    return found;
}

bool SameMinute(const DateTime& first, const DateTime& second) {
    return first.Year() == second.Year() && first.Month() == second.Month() && first.Day() == second.Day() &&
           first.Hour() == second.Hour() && first.Minute() == second.Minute();
}

}  // namespace

void UIChatInputModule::OnCreate() {
    TempChatItem->Release();
    if (ChatContentPanel) mSpringPanel = ChatContentPanel->GetComponent<PanelSpring>();
    TextInput->SetPlaceholder(StringsMgr::Get("ChatMsg_ClickInput"));
    TextInput->validator = {this, &UIChatInputModule::OnInputValidate};
    TextInput->onChange.Add(Handler(Delegate<void()>{this, &UIChatInputModule::OnInputChange}));
    // Only kinds listed in this script table get an entry, and SendChatLink makes only those wait;
    // without the table no kind is held back.
    if (const Ref<LuaTable> direct = LuaScriptMgr::GetLuaMemberInPath<LuaTable>("ChatManager.tbDirectSendLink")) {
        // A kind that was never sent goes out at once, however early in the run.
        for (const int32_t kind : direct->As<List<int32_t>>())
            mDirectSendLinkLastSendTime.Set(kind, -std::numeric_limits<float>::infinity());
    }
}

char32_t UIChatInputModule::OnInputValidate(std::string, int32_t, char32_t addedChar) {
    return addedChar == kLineFeed || addedChar == kCarriageReturn ? 0 : addedChar;
}

// OnInputChange returns at once when it finds no validator, so taking it out for the call keeps
// text set here from being measured or reconciled. It has to go back afterwards, or typed text
// would no longer be limited either.
void UIChatInputModule::SetTextFromCode(const std::string& text) {
    const auto check = std::exchange(TextInput->validator, {});
    TextInput->SetValue(text);
    TextInput->validator = check;
}

// Each held link must have its own copy of its description in the text. With two links reading
// [Sword] and one [Sword] left in the text, count is 2, one is found, missing is 1, and the later
// link goes.
void UIChatInputModule::ReconcileLinks(const std::string& text) {
    mLinkDesCount.Clear();
    for (const Ref<Chat::ChatInputLinkInfo>& link : mChatLinkList) ++mLinkDesCount.GetOrAdd(link->ToString());
    for (const auto& [description, count] : mLinkDesCount) {
        int32_t missing = count - Occurrences(text, description, count);
        // The later links of one text go first.
        for (int32_t index = mChatLinkList.Count() - 1; index >= 0 && missing > 0; --index) {
            if (mChatLinkList[index]->ToString() != description) continue;
            mChatLinkList.RemoveAt(index);
            --missing;
        }
    }
}

void UIChatInputModule::OnInputChange() {
    if (TextInput->validator.Count() == 0) return;
    const std::string text = TextInput->Value();
    // Links go first, since the length is measured from the text together with the list that
    // remains.
    if (!mChatLinkList.IsEmpty()) ReconcileLinks(text);
    if (Chat::ChatLinkProcess::Instance().GetChatDataLength(text, mChatLinkList) < ContentMaxBytesLength)
        mLastInputString = text;
    else
        TextInput->SetValue(mLastInputString);
}

void UIChatInputModule::SetLinkToContent(const Ref<Chat::ChatInputLinkInfo>& linkInfo) {
    const std::string description = linkInfo->ToString();
    if (description.empty()) return;
    // The link joins the list before the measuring, which takes text and links together, and is
    // taken off again when the two are too long.
    mChatLinkList.Add(linkInfo);
    const std::string text = TextInput->Value() + description;
    if (Chat::ChatLinkProcess::Instance().GetChatDataLength(text, mChatLinkList) > ContentMaxBytesLength) {
        mChatLinkList.RemoveAt(mChatLinkList.Count() - 1);
        UIManager::PushScreenTip(StringsMgr::Get("ChatMsg_CantAddMoreLink"));
        return;
    }
    SetTextFromCode(text);
}

void UIChatInputModule::SetHistoryInput(const Ref<Chat::ChatInputHistory>& info) {
    TextInput->SetValue(info->mDisplayStr);
    mChatLinkList = info->mData;
}

void UIChatInputModule::SetContent(const std::string& content, const LinkList& chatLinks) {
    SetTextFromCode(content);
    mChatLinkList = LinkList(chatLinks);
}

void UIChatInputModule::ResetInput() {
    TextInput->SetValue("");
    mChatLinkList.Clear();
}

void UIChatInputModule::DoSendChat(int32_t chatChannel, const std::string& target) {
    const std::string text(Text::TrimEnd(TextInput->Value()));
    if (text.empty()) return UIManager::PushScreenTip(StringsMgr::Get("ChatMsg_PleaseInput"));
    const LinkList links = mChatLinkList;
    ChatManager& chat = ChatManager::Instance();
    // Text that TextIsLink accepts goes out without the text check. On either path a refusal
    // returns before ResetInput, so the player keeps what was typed.
    if (Chat::ChatLinkProcess::Instance().TextIsLink(text, links)) {
        if (!chat.SendChat(chatChannel, target, text, links)) return;
    } else {
        if (!chat.CanSend(chatChannel, target)) return;
        const Ref<Chat::ChatSendInfo> send = CSPool<Chat::ChatSendInfo>::GetInstance().Spawn();
        send->Init(chatChannel, target, text, links);
        send->RequestId = TextFilterManager::Instance().RequestFilterSelf(text, &UIChatInputModule::OnFilterTextBack);
        // Filed under the id the filter returned, which is the key OnFilterTextBack looks the send
        // up by.
        _chatSendDic.Set(send->RequestId, send);
    }
    ResetInput();
}

// Static, with the waiting sends shared, so an answer is not tied to the module that asked. An id
// that is not on file, such as one already answered, is ignored.
void UIChatInputModule::OnFilterTextBack(int32_t requestId, std::string filterText) {
    Dictionary<int32_t, Ref<Chat::ChatSendInfo>>& pending = _chatSendDic;
    const std::optional<Ref<Chat::ChatSendInfo>> found = pending.TryGet(requestId);
    if (!found) return;
    pending.Remove(requestId);
    const Ref<Chat::ChatSendInfo> send = *found;
    CSPool<Chat::ChatSendInfo>& pool = CSPool<Chat::ChatSendInfo>::GetInstance();
    if (Hooks().hasLoginEnded()) {
        ChatManager::Instance().SendChat(send->ChatChannel, send->Target, std::move(filterText), send->ChatLinkArray);
        pool.Despawn(send);
        return;
    }
    // After a logout nothing that still waits is sent.
    pool.Despawn(send);
    for (const auto& [id, waiting] : Dictionary(pending)) {
        TextFilterManager::Instance().CancelRequestFilter(id);
        pool.Despawn(waiting);
    }
    pending.Clear();
}

void UIChatInputModule::SendChatLink(int32_t channel, const std::string& target,
                                     const Ref<Chat::ChatInputLinkInfo>& linkInfo) {
    ChatManager& chat = ChatManager::Instance();
    if (!chat.CanSend(channel, target)) return;
    // A kind with no entry is sent without any wait. For the others the time is noted only after a
    // send that succeeded, so a refused one does not start the interval.
    float* last = mDirectSendLinkLastSendTime.Find(linkInfo->linkType);
    if (!last) {
        chat.SendChatLink(channel, target, linkInfo);
        return;
    }
    const float now = Time::Real();
    if (now - *last >= DirectSendLinkSendInterval) {
        if (chat.SendChatLink(channel, target, linkInfo)) *last = now;
        return;
    }
    // Sent at 100 s and tried again at 108.4 s with an interval of 15, this gives 6; the lower
    // bound of 1 keeps the last fraction of a second from reading as 0.
    const int32_t wait = std::max(1, static_cast<int32_t>(*last + DirectSendLinkSendInterval - now));
    UIManager::PushScreenTip(StringsMgr::Get(Format("ChatMsg_LinkSendWait_{0}", linkInfo->linkType), wait));
}

Ref<UIChatItemBase> UIChatInputModule::GetChatItem() {
    if (!mChatItems.IsEmpty()) {
        const Ref<UIChatItemBase> item = mChatItems.Dequeue();
        item->Owner()->SetActive(true);
        return item;
    }
    const Ref<SceneObject> copy =
        UIBase::Instantiate(TempChatItem->Owner(), TempChatItem->GetTransform()->Parent(), TempChatItem->Name());
    const Ref<UIChatItemBase> item = copy->GetComponent<UIChatItemBase>();
    item->Release();
    return item;
}

void UIChatInputModule::ReleaseChatItem(const Ref<UIChatItemBase>& item) {
    item->Owner()->SetActive(false);
    item->Release();
    mChatItems.Enqueue(item);
}

// Without force, lines are matched to records by ChatIndex: a match leaves the line as it is and
// strikes the record off the list, so what remains in the list are the records that need a line.
void UIChatInputModule::Refresh(List<Ref<ChatInfo>>& list, bool forceRefresh, bool showChannelTag) {
    if (forceRefresh) {
        for (const Ref<UIChatItemBase>& item : mUseItems) ReleaseChatItem(item);
        mUseItems.Clear();
        // Where the player had scrolled the lines that went means nothing for these: they show from the newest, or
        // a short page would stay out of view until its next line.
        mChatContentBottomOffset = 0;
    } else {
        mReleaseItems.Clear();
        for (int32_t index = 0; index < mUseItems.Count(); ++index) {
            const int32_t chatIndex = mUseItems[index]->ChatIndex();
            const int32_t found =
                list.FindIndex([&](const Ref<ChatInfo>& info) { return info->ChatIndex == chatIndex; });
            if (found >= 0)
                list.RemoveAt(found);
            else
                mReleaseItems.Add(index);
        }
        // Positions were gathered in rising order and are removed from the back: with 1 and 3 to
        // go, taking 3 first leaves 1 pointing at the right line.
        for (int32_t position = mReleaseItems.Count() - 1; position >= 0; --position)
            ReleaseChatItem(mUseItems.TakeAt(mReleaseItems[position]));
    }
    for (const Ref<ChatInfo>& info : list) {
        const Ref<UIChatItemBase> item = GetChatItem();
        item->SetContent(info, showChannelTag);
        item->SetLayout();
        mUseItems.Add(item);
    }
    Arrange();
}

// Counts on the order left by the last Arrange, since the line at index 0 is dropped as the oldest
// when there are too many.
void UIChatInputModule::AddChatInfo(const Ref<ChatInfo>& info, bool showChannelTag) {
    // Filing the record may have given the oldest of its channel back to the pool.
    ReleaseReturned();
    const Ref<UIChatItemBase> item = GetChatItem();
    item->SetContent(info, showChannelTag);
    item->SetLayout();
    mUseItems.Add(item);
    // The newest lines stay, as a channel's view keeps its newest records.
    while (mUseItems.Count() > ChatManager::ChannelChatMaxCount) ReleaseChatItem(mUseItems.TakeAt(0));
    Arrange();
}

bool UIChatInputModule::HoldsReturnedRecord() const {
    return std::ranges::any_of(mUseItems, [](const Ref<UIChatItemBase>& item) { return item->HoldsReturnedRecord(); });
}

void UIChatInputModule::ReleaseReturned() {
    // Goes backwards, so taking a line out does not shift those still to be looked at.
    for (int32_t index = mUseItems.Count() - 1; index >= 0; --index)
        if (mUseItems[index]->HoldsReturnedRecord()) ReleaseChatItem(mUseItems.TakeAt(index));
}

void UIChatInputModule::Arrange() {
    // New lines come last, so the items are mostly in order already, and sorting would allocate.
    const auto earlier = [](const Ref<UIChatItemBase>& left, const Ref<UIChatItemBase>& right) {
        return left->ChatIndex() < right->ChatIndex();
    };
    if (!std::is_sorted(mUseItems.begin(), mUseItems.end(), earlier)) mUseItems.Sort(earlier);
    // Showing a date can change a line's height, so the dates come before the layout that stacks
    // by height.
    if (NeedDisplayDateTime) ShowDates();
    RefreshChatContentLayout();
}

// A line gets a stamp when its minute differs from the last one stamped, starting from the
// present. At 10:05, lines of 10:03, 10:03, 10:04 and 10:05 put stamps on the first, third and
// fourth.
void UIChatInputModule::ShowDates() {
    DateTime shown = Time::LocalNow();
    for (const Ref<UIChatItemBase>& item : mUseItems) {
        const DateTime created = item->CreateTime();
        if (SameMinute(created, shown)) continue;
        item->ShowDateTime();
        shown = created;
    }
}

void UIChatInputModule::RefreshChatContentLayout() {
    const Vector3 panelAt = ChatContentPanel->GetTransform()->LocalPosition();
    const auto interval = static_cast<float>(ChatContentInterval);
    const float softness = ChatContentPanel->clipSoftness.y;
    // Judged against the offset of the previous layout, before it is overwritten below, to learn
    // whether the view was at the bottom before the content changed. With an offset of 500, a
    // panel at 480, softness 10 and gaps of 10, 20 - 10 is below 30, so the view follows.
    mIsChatContentBottomNow =
        mChatContentBottomOffset == 0 ||
        std::abs(static_cast<float>(mChatContentBottomOffset) - panelAt.y) - softness < kNearBottomGaps * interval;
    float y = 0;
    int32_t total = 0;
    for (int32_t index = 0; index < mUseItems.Count(); ++index) {
        const Ref<UIChatItemBase>& item = mUseItems[index];
        item->GetTransform()->SetLocalPosition({0, -y, 0});
        y += static_cast<float>(item->Height()) + interval;
        // Gaps count between lines only, while y adds one after each. Three lines of 40 with gaps
        // of 10 stand at 0, -50 and -100 and total 140; a display height of 100 then gives an
        // offset of 40 and a scroll target of 45.
        total += item->Height() + (index > 0 ? ChatContentInterval : 0);
    }
    mChatContentBottomOffset = total > mDisplayAreaHeight ? total - mDisplayAreaHeight : 0;
    if (!mIsChatContentBottomNow) return;
    if (mChatContentBottomOffset == 0 && panelAt.y <= interval) return;
    if (!mSpringPanel) return;
    const Vector3 target = mChatContentBottomOffset > 0
                               ? Vector3(0, static_cast<float>(mChatContentBottomOffset + ChatContentInterval / 2), 0)
                               : Vector3(0);
    mSpringPanel->target = target;
    if (const Ref<ScrollView> view = ChatContentPanel->GetComponent<ScrollView>()) view->MoveBy(target - panelAt);
}

void UIChatInputModule::ChatItemEventParse() {
    const Vector3 touch = ChatItemOffsetTrans->InverseTransformPoint(TouchRouter::LastWorldPosition());
    for (const Ref<UIChatItemBase>& item : mUseItems) {
        // Items hang down from their position: one at -110 with a height of 40 takes touches from
        // -110 to -150. A touch in the gap between lines reaches none.
        const auto top = static_cast<float>(ToInt(item->GetTransform()->LocalPosition().y));
        if (touch.y <= top && touch.y >= top - static_cast<float>(item->Height())) return item->ParaseEvent();
    }
}

void UIChatInputModule::SwitchChatMode() {
    mIMMode = !mIMMode;
    IMInputObj->SetActive(mIMMode);
    KeyBoardInputObj->SetActive(!mIMMode);
    ChatModeBtn->SetNormalSprite(mIMMode ? "icon_jianpan" : "zjm_70");
    if (const Ref<WidgetSprite> sprite = ChatModeBtn->GetComponent<WidgetSprite>()) sprite->FitToContent();
    AdjustLimitLabelPosition();
}

void UIChatInputModule::SetTimeLabelDes(float leftTime) {
    // Both labels are restored, since a mode switch during the countdown may have left a time on
    // the one now hidden.
    if (leftTime <= 0) {
        IMInputSendBtnLabel->SetText(StringsMgr::Get("ChatMsg_IMTips"));
        KeyBoardSendBtnLabel->SetText(StringsMgr::Get("ChatMsg_Send"));
        return;
    }
    const Ref<WidgetLabel>& label = mIMMode ? IMInputSendBtnLabel : KeyBoardSendBtnLabel;
    label->SetText(StringsMgr::Get("C_STR_TIMEDESC_ONE", leftTime));
}

bool UIChatInputModule::SetChatBtnState(int32_t chatChannel, const std::string& target) {
    std::string reason;
    if (ChatManager::Instance().CheckChatLimit(chatChannel, target, reason)) {
        SendLimitLabel->SetText(reason);
        AdjustLimitLabelPosition();
        return false;
    }
    SendLimitLabel->SetText("");
    return true;
}

void UIChatInputModule::AdjustLimitLabelPosition() {
    // Saved on the first call, before voice mode can paint the label red; later it could store the
    // red.
    if (!SendLimitLabelOrgColor) SendLimitLabelOrgColor = SendLimitLabel->GetColor();
    const float z = SendLimitLabel->GetTransform()->LocalPosition().z;
    if (mIMMode) {
        SendLimitLabel->GetTransform()->SetLocalPosition({LimitLabelXPos.y, LimitLabelYPos.y, z});
        SendLimitLabel->SetColor(Color{1, 0, 0, 1});
    } else {
        SendLimitLabel->GetTransform()->SetLocalPosition({LimitLabelXPos.x, LimitLabelYPos.x, z});
        SendLimitLabel->SetColor(*SendLimitLabelOrgColor);
    }
}
