/*
 * Draws one task that another member asks help with and answers its hand-in button. RefreshUI
 * resolves the task, counts matching items in the bag and keeps the result, and OnPayButton
 * decides from that kept count. The bag is not counted again on a press, so the window has to call
 * RefreshUI when items change.
 */
#include "social/family/windows/bounty/FamilyBountySeekItem.h"

#include "base/Format.h"
#include "base/Log.h"
#include "engine/scene/SceneObject.h"
#include "items/Item.h"
#include "items/ItemManager.h"
#include "items/cells/windows/UIPropItem.h"
#include "items/cells/windows/UIPropItemMgr.h"
#include "items/tables/ItemSetting.h"
#include "social/family/FamilyBountyManager.h"
#include "social/family/FamilyBountySetting.h"
#include "ui/UIBase.h"
#include "ui/UIManager.h"
#include "widgets/text/WidgetLabel.h"

namespace {

constexpr uint32_t kCellShow = 2;
constexpr std::string_view kGetText = "獲  取";
constexpr std::string_view kHandInText = "上  交";
constexpr std::string_view kNoHelpsLeft = "幫助次數已滿";

}  // namespace

void FamilyBountySeekItem::RefreshUI(int32_t memberId, int32_t taskId) {
    memberId_ = memberId;
    taskId_ = taskId;
    const Ref<FamilyBountyTask> row = FamilyBountySetting::Instance().GetTask(taskId);
    if (!row) return Log::Error("The task Id {0} task not exist", taskId);
    // The cell is fetched once and reused by later refreshes; owner has to be set before the first
    // one, since the cell is asked for on its behalf.
    if (!propItem_)
        propItem_ = UIPropItemMgr::Instance().GetPropItem(owner.Lock(), iconPosition->GetTransform(), {}, "Icon", "UI");
    const ItemIndex needed{row->genre, row->detailType, row->particular, row->level};
    myCount_ = ItemManager::Instance().GetItemNumInBag(needed);
    item_ = ItemSetting::CreateItem(needed);
    // The cell shows how many the task needs, which the help request also names.
    if (item_) {
        item_->IsTrak = true;
        // The larger count wins: a created item holding 1 becomes 5 when the task needs 5, and
        // stays 1 when the task needs 0.
        item_->count = std::max(item_->count, row->needItemCount);
    }
    propItem_->Init(item_, 0, kCellShow);
    propItem_->FastSetClickDefault();
    itemName->SetText(item_ && item_->info ? item_->info->szName : "");
    Count->SetText(ToText(myCount_));
    payText->SetText(myCount_ < 1 ? kGetText : kHandInText);
}

void FamilyBountySeekItem::OnPayButton() {
    if (FamilyBountyManager::Instance().GetPayCount() < 1) return UIManager::PushScreenTip(std::string(kNoHelpsLeft));
    // With no piece in the bag the press shows the item's tips instead of sending a hand-in.
    if (myCount_ < 1) return UIManager::ShowTips(item_);
    FamilyBountyManager::ForHelp(memberId_, taskId_);
}
