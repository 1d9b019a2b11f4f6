/*
 * Shows one family bounty task and carries out its buttons. RefreshUI looks up the task's settings
 * and fills the row in one of two ways: a hand-in task shows an item cell and the number owned, a
 * progress task an icon and a counter. It then picks the buttons that fit the task's state. The
 * click handlers work from what the last refresh stored, namely taskConfig_, item_ and myCount_.
 */
#include "social/family/windows/bounty/FamilyBountyItem.h"

#include "base/Format.h"
#include "base/Log.h"
#include "chat/ChatInfo.h"
#include "chat/ChatLinkProcess.h"
#include "chat/ChatManager.h"
#include "core/Messenger.h"
#include "data/StringsMgr.h"
#include "engine/scene/SceneObject.h"
#include "items/Item.h"
#include "items/ItemManager.h"
#include "items/cells/windows/UIPropItem.h"
#include "items/cells/windows/UIPropItemMgr.h"
#include "items/tables/ItemSetting.h"
#include "social/SocialEvents.h"
#include "social/family/FamilyBountyManager.h"
#include "social/family/FamilyBountySetting.h"
#include "social/family/FamilyManager.h"
#include "ui/UIBase.h"
#include "ui/UIManager.h"
#include "ui/icons/DynamicAtlasMgr.h"
#include "widgets/WidgetSprite.h"
#include "widgets/controls/WidgetButton.h"
#include "widgets/text/WidgetLabel.h"

namespace {

constexpr uint32_t kRowCellShow = 0;
constexpr std::string_view kAskedText = "已求助";
constexpr std::string_view kAskText = "求  助";

// Both overloads skip a null reference, so a row may lack some of these parts.
void Show(const Ref<SceneObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

void Show(const Ref<Component>& part, bool shown) {
    if (part) part->Owner()->SetActive(shown);
}

}  // namespace

void FamilyBountyItem::RefreshUI(const Ref<FamilyBountyTaskData>& task) {
    if (!task) {
        // Without a task the help, go and pay handlers return early, because they test taskConfig_
        // first.
        taskConfig_ = nullptr;
        return;
    }
    taskConfig_ = FamilyBountySetting::Instance().GetTask(task->id);
    if (!taskConfig_) return Log::Error("The task Id {0} task not exist", task->id);
    if (taskConfig_->taskType == FamilyBountyTask::HandIn)
        ShowHandIn();
    else if (taskConfig_->taskType == FamilyBountyTask::Progress)
        ShowProgress(*task);
    description->SetText(taskConfig_->taskName);
    UpdateButton(*task);
    // Has to come after UpdateButton, as it hides buttons which that call may just have shown.
    UpdateGetRewardState();
}

void FamilyBountyItem::ShowHandIn() {
    // The cell is made once and used again by later refreshes; ShowProgress merely hides it.
    if (!propItem_)
        propItem_ = UIPropItemMgr::Instance().GetPropItem(owner.Lock(), itemPosition->GetTransform(), {}, "Icon", "UI");
    const ItemIndex needed{taskConfig_->genre, taskConfig_->detailType, taskConfig_->particular, taskConfig_->level};
    item_ = ItemSetting::CreateItem(needed);
    // The cell shows how many the task needs, which the help request also names.
    if (item_) {
        item_->IsTrak = true;
        // Raises the count but never lowers it: an item created with 1 for a task that needs 5
        // shows 5.
        item_->count = std::max(item_->count, taskConfig_->needItemCount);
    }
    propItem_->Init(item_, 0, kRowCellShow);
    propItem_->FastSetClickDefault();
    Show(frame, false);
    Show(propItem_, true);
    // Counts the same item index that the cell was made from. Pay relies on this number, so it is
    // as fresh as the last refresh.
    myCount_ = ItemManager::Instance().GetItemNumInBag(needed);
    process->SetText(StringsMgr::Get("Key_FamilyHasNum", myCount_));
    // With none in the bag the button offers to get the item, which matches the branch in Pay.
    payText->SetText(StringsMgr::Get(myCount_ < 1 ? "Key_Get" : "Key_FamilySHangJiao"));
}

void FamilyBountyItem::ShowProgress(const FamilyBountyTaskData& task) {
    Show(propItem_, false);
    Show(frame, true);
    DynamicAtlasMgr::Instance().SetUISprite(icon, taskConfig_->iconName);
    process->SetText(Format("({0}/{1})", task.curValue, task.maxValue));
    // Clearing the item keeps SendSeekInfoToFamily from sending a link for a task that has no item
    // to ask for.
    item_ = nullptr;
}

void FamilyBountyItem::UpdateButton(const FamilyBountyTaskData& task) {
    // Completion is tested before the task type, so a finished task shows the finish mark and no
    // buttons whatever its type.
    if (task.IsComplete()) {
        Show(finishSprite, true);
        Show(helpButton, false);
        Show(payButton, false);
        Show(goButton, false);
        return;
    }
    Show(finishSprite, false);
    if (taskConfig_->taskType == FamilyBountyTask::HandIn) {
        const bool asked = task.seekHelp == 1;
        Show(helpButton, true);
        // After help has been asked for, the button stays visible but disabled, with its text
        // changed to say so.
        helpButton->SetIsEnabled(!asked);
        helpText->SetText(asked ? kAskedText : kAskText);
        Show(payButton, true);
        Show(goButton, false);
    } else if (taskConfig_->taskType == FamilyBountyTask::Progress) {
        Show(helpButton, false);
        Show(payButton, false);
        Show(goButton, true);
    }
}

void FamilyBountyItem::UpdateGetRewardState() {
    // Once IsPosted is true the three buttons are hidden, even for tasks that are not complete;
    // the finish mark is left as it was.
    if (!FamilyBountyManager::Instance().IsPosted()) return;
    Show(helpButton, false);
    Show(payButton, false);
    Show(goButton, false);
}

void FamilyBountyItem::OnClickEvent(const Ref<SceneObject>& button) {
    // The part before the first underscore names the action, so "PayBtn_3" gives "PayBtn". A name
    // without an underscore is taken whole, because find then returns npos.
    const std::string_view kind = std::string_view(button->Name()).substr(0, button->Name().find('_'));
    if (kind == "HelpBtn")
        SeekHelp();
    else if (kind == "GoBtn")
        OnGoButton();
    else if (kind == "PayBtn")
        Pay();
}

void FamilyBountyItem::SeekHelp() {
    if (taskConfig_) FamilyBountyManager::SeekHelp(taskConfig_->taskId);
}

void FamilyBountyItem::OnGoButton() {
    if (!taskConfig_) return;
    // A copy of the name, taken before the bounty window closes, so opening the next window does
    // not depend on the row's settings.
    const std::string window = taskConfig_->openUI;
    Messenger<std::string>::Broadcast(MessengerKeyDefine::Key_Msg_NotifyUIClosedByTrack, window);
    UIManager& windows = UIManager::Instance();
    windows.CloseUI("UIFamilyBounty");
    windows.OpenUI(window);
}

void FamilyBountyItem::Pay() {
    if (!taskConfig_) return;
    // With none owned, a click shows the item's tips and sends nothing. Any owned number from 1 up
    // sends the request, without comparing it with needItemCount here.
    if (myCount_ < 1) return UIManager::ShowTips(item_);
    FamilyBountyManager::PayItem(taskConfig_->taskId);
}

void FamilyBountyItem::SendSeekInfoToFamily() {
    // Both are set together by ShowHandIn, and the link takes its count from the cell and its
    // index from the item.
    if (!item_ || !propItem_) return;
    ChatManager::Instance().SendChatLink(
        static_cast<int32_t>(Chat::eChatChannel::Family), "",
        SeekHelpLink(FamilyManager::Instance().FamilyMemberId, propItem_->ItemCount(), item_->index));
}

Ref<Chat::ChatInputLinkInfo> FamilyBountyItem::SeekHelpLink(int64_t memberId, int32_t count, const ItemIndex& index) {
    const auto value = [](int64_t number) { return Any(static_cast<int16_t>(number)); };
    const List<Any> fields = {value(memberId),          value(count),
                              value(index.nGenre),      value(index.nDetailType),
                              value(index.nParticular), value(index.nLevel)};
    return Chat::ChatLinkProcess::Instance().MakeLinkInfo(static_cast<int32_t>(Chat::eChatLinkType::familySeekHelp),
                                                          fields);
}
