/*
 * Carries out what a button is configured to do, given either an event type with a text parameter
 * or a number made of bits. Links and windows are handed straight to their managers. An item list
 * is split, each entry is looked up in the main bag, and a use request is sent for those found; if
 * none could be used, a tip names the first item.
 */
#include "activities/UIHelperActions.h"

#include "activities/ActivityEvents.h"
#include "base/Text.h"
#include "core/Messenger.h"
#include "data/StringsMgr.h"
#include "items/Item.h"
#include "items/ItemManager.h"
#include "items/PlayerItem.h"
#include "map/autoplay/AutoTaskManager.h"
#include "map/links/LinkManager.h"
#include "net/ProtocolFuns.h"
#include "ui/UIManager.h"
#include "world/npc/Npc.h"
#include "world/player/Player.h"

namespace {

constexpr int32_t kCloseWindows = 0x01;
constexpr int32_t kStopAutoPlay = 0x02;
constexpr int32_t kShowTopRightButtons = 0x10;

// Checks the whole entry before converting it: "1,2,3,4" passes, while "1,2,3" and "1,2,x,4" give
// nothing.
std::optional<ItemIndex> TryParseItemIndex(std::string_view entry) {
    const List<std::string> numbers = Text::Split(entry, ',');
    if (numbers.Count() != 4 || numbers.Any([](const std::string& text) { return !TryParse<int32_t>(text); }))
        return std::nullopt;
    return UIHelper::Parse2ItemIndex(numbers);
}

std::string ColoredName(const Ref<Item>& item) {
    return item ? ItemManager::GetColorStr(item->info->szName, item->info->mPropQuality, false) : "";
}

// True means that the request was sent, not that the item has been used.
bool UseOne(const Ref<Item>& item) {
    const ItemPos position = PlayerItem::GetItemPos(item->id);
    if (position.room != ITEM_ROOM::MAINBAG) return false;
    ProtocolFuns::UseItem(position, Player::me()->npc->id, 1);
    return true;
}

/// Uses one of each listed item that the bag holds, or else names the first.
void UseListedItems(std::string_view entries) {
    std::string firstName;
    bool hasUsedAny = false;
    for (const std::string& entry : Text::Split(entries, ';')) {
        const std::optional<ItemIndex> index = TryParseItemIndex(entry);
        if (!index) continue;
        const Ref<Item> item = ItemManager::Instance().GetItemByIndex(*index, ITEM_ROOM::MAINBAG);
        // The name is needed even for an item that the bag lacks, so one is created from its index
        // just to read name and quality.
        if (firstName.empty()) firstName = ColoredName(item ? item : Item::CreateItem(*index));
        if (item && UseOne(item)) hasUsedAny = true;
    }
    // Stays silent when no entry could be parsed, since there is no name to show.
    if (!hasUsedAny && !firstName.empty()) UIManager::PushScreenTip(StringsMgr::Get("C_NEEDITEM2", firstName));
}

}  // namespace

void UIHelper::ParseSignAction(eActBtnClickEventType eventType, const std::string& param, const Ref<UIData>& rData) {
    switch (eventType) {
        case eActBtnClickEventType::npcPos: LinkManager::Instance().ProcessLinkClick(param); break;
        case eActBtnClickEventType::openUI: UIManager::Instance().OpenUI(param, rData); break;
        case eActBtnClickEventType::useItem: UseListedItems(param); break;
        // The remaining types, enterMap among them, do nothing here.
        default: break;
    }
}

// The bits are independent and handled in this order: 0x12 stops automatic play and then shows the
// buttons, leaving windows open.
void UIHelper::MainUIOperate(int32_t operateVal) {
    if (operateVal & kCloseWindows) UIManager::Instance().CloseAllUI();
    if (operateVal & kStopAutoPlay) {
        Messenger<>::Broadcast("StopAutoPath");
        Messenger<bool>::Broadcast("StopMainPlayerAI", true);  // for scripts
        AutoTaskManager::Instance().StopTask(true);
    }
    if (operateVal & kShowTopRightButtons)
        Messenger<bool>::Broadcast(MessengerKeyDefine::Key_NewbieGuideShowTopRightFunc, true);
}
