/*
 * Shows one catalogue entry with its remaining allowance and price, and asks the server to
 * exchange the chosen amount. Show must run first, because it sets curData, which both the price
 * update and the request read.
 */
#include "social/family/warehouse/FamilyExchangeItemTips.h"

#include "items/Item.h"
#include "items/ItemManager.h"
#include "items/cells/windows/UIPropItem.h"
#include "items/tables/ItemTemplates.h"
#include "net/RemoteProcedureCall.h"
#include "social/family/warehouse/FamilyWareHouseMgr.h"
#include "ui/numbers/UIKeyboardInput.h"
#include "widgets/text/WidgetLabel.h"

void FamilyExchangeItemTips::OnCreate() {
    // Ties the price label to the amount, so RefeashScore runs whenever the input reports a
    // change.
    keyBoardInput->OnValueChange += {this, &FamilyExchangeItemTips::RefeashScore};
}

void FamilyExchangeItemTips::Show(const Ref<Item>& item) {
    // Every mark of the cell would cover the icon with a lock and corner marks that a catalogue entry does not have.
    mItem->Init(item, 0, static_cast<uint32_t>(ePropShowItem::ShowNum));
    mName->SetText(ItemManager::GetColorStr(item->info->szName, item->info->mPropQuality, false));
    mIntro->SetText(item->info->szIntro);
    // Set before the amount is touched below, since RefeashScore reads curData when the amount
    // changes.
    curData = FamilyWareHouseMgr::Instance().PermanentitemsDatas[item->index];
    // With a limit of 5 and 2 already taken, 3 are left and the label reads "3/5".
    const int32_t left = curData->nExChangUpLimit - FamilyWareHouseMgr::Instance().GetAlreadyBuy(curData->taskId);
    mExchangLimit->SetText(Format("{0}/{1}", left, curData->nExChangUpLimit));
    keyBoardInput->SetVal(1, 1, left, 1);
    mNeedSocre->SetText(Format("{0}", curData->nCost));
    Owner()->SetActive(true);
}

void FamilyExchangeItemTips::OnClickEvent(const Ref<SceneObject>& object) {
    const std::string_view name = object->Name();
    const std::string_view action = name.substr(0, name.find('_'));
    if (action == "confirm") return ExChangeItem();
    if (action == "cancel") Owner()->SetActive(false);
}

void FamilyExchangeItemTips::RefeashScore(const Ref<UIKeyboardInput>& input) {
    // The total for the chosen amount: 3 pieces at 200 each show 600.
    mNeedSocre->SetText(Format("{0}", input->CurValue() * curData->nCost));
}

void FamilyExchangeItemTips::ExChangeItem() {
    // Sends the exchange id and the amount, not the item itself. The tip stays open afterwards.
    RemoteProcedureCall::CallServerScript("FamilyCmd", "ApplyFamilyExChange", curData->ExChangeId,
                                          keyBoardInput->CurValue());
}
