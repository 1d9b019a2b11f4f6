#include "base/Log.h"
#include "base/Text.h"
#include "core/Messenger.h"
#include "data/StringsMgr.h"
#include "items/CurrencyMgr.h"
#include "items/Item.h"
#include "items/ItemManager.h"
#include "items/PlayerItem.h"
#include "lua/LuaScriptMgr.h"
#include "map/autoplay/AutoTaskManager.h"
#include "map/links/LinkManager.h"
#include "net/ProtocolFuns.h"
#include "tasks/TaskAward.h"
#include "tasks/TaskEvents.h"
#include "ui/IUIHelper.h"
#include "ui/UIHelper.h"
#include "ui/UIManager.h"
#include "world/npc/Npc.h"
#include "world/player/Player.h"

namespace {

constexpr int32_t kCloseWindows = 0x01;
constexpr int32_t kStopAutoPlay = 0x02;
constexpr int32_t kShowTopRightButtons = 0x10;

struct Resource {
    std::string_view symbol;
    eCurrencyType currency;
};

Resource ResourceOf(std::string_view awardType) {
    if (awardType == "exp") return {"<exp>", eCurrencyType::EC_TYPE_Exp};
    if (awardType == "money") return {"<bs>", eCurrencyType::EC_TYPE_TONGQIAN};
    return {"<s>", eCurrencyType::EC_TYPE_YINDING};
}

std::optional<ItemIndex> TryParseItemIndex(std::string_view entry) {
    const List<std::string> numbers = Text::Split(entry, ',');
    if (numbers.Count() != 4 || numbers.Any([](const std::string& text) { return !TryParse<int32_t>(text); }))
        return std::nullopt;
    return UIHelper::Parse2ItemIndex(numbers);
}

std::string ColoredName(const Ref<Item>& item) {
    return item ? ItemManager::GetColorStr(item->info->szName, item->info->mPropQuality, false) : "";
}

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
        if (firstName.empty()) firstName = ColoredName(item ? item : Item::CreateItem(*index));
        if (item && UseOne(item)) hasUsedAny = true;
    }
    if (!hasUsedAny && !firstName.empty()) UIManager::PushScreenTip(StringsMgr::Get("C_NEEDITEM2", firstName));
}

}  // namespace

void UIHelper::ParseTaskAward(const List<TaskAward>& awards, List<CommonMaterialData>& itemList,
                              std::string& resourceAward, std::string_view strSep) {
    resourceAward.clear();
    itemList.Clear();
    for (const TaskAward& award : awards) {
        if (!std::ranges::all_of(award.conditions.Span(), TaskAward::CheckCondition)) continue;
        if (award.type == "item") {
            itemList.Add({award.values[0], award.values[1], award.values[2], award.values[3], award.itemCnt});
            continue;
        }
        if (!resourceAward.empty()) resourceAward += strSep;
        resourceAward += TaskAwardType2EmotionName(award.type) + ToText(award.values.First());
        if (const auto cell = TaskReourceAward2CommonMaterialData(award)) itemList.Add(*cell);
    }
}

std::string UIHelper::TaskAwardType2EmotionName(std::string_view awardType) {
    return std::string(ResourceOf(awardType).symbol);
}

std::optional<CommonMaterialData> UIHelper::TaskReourceAward2CommonMaterialData(const TaskAward& award) {
    std::optional<CommonMaterialData> cell;
    Guarded("Task award", [&] {
        cell.emplace(CurrencyMgr::Instance().GetCurrencyItemIndex(ResourceOf(award.type).currency),
                     award.values.First());
    });
    return cell;
}

bool UIHelper::CheckMoneyEnough(eCurrencyType currencyType, int32_t need, bool openExchangeui,
                                const Ref<UIBase>& requestTrackUIBase) {
    return LuaInstance()->CheckMoneyEnough(Underlying(currencyType), need, openExchangeui, requestTrackUIBase);
}

bool UIHelper::IsMaterialEnough(const std::optional<CommonMaterialData>& materialData, bool handleNotEnough) {
    if (!materialData) return false;
    if (ItemManager::Instance().GetItemNumInBag(materialData->itemIndex) >= materialData->materialNum) return true;
    if (handleNotEnough) UIManager::ShowSearchItemTip(materialData->itemIndex);
    return false;
}

bool UIHelper::IsMaterialEnough(const CurrencyData& materialData, bool handleNotEnough) {
    return CheckMoneyEnough(materialData.currencyType, materialData.materialNum, handleNotEnough);
}

bool UIHelper::IsItemEnough(const List<CommonMaterialData>& commonMaterialDatas, bool trackNotEnoughItem) {
    return !commonMaterialDatas.Any([&](const auto& cost) { return !IsMaterialEnough(cost, trackNotEnoughItem); });
}

bool UIHelper::IsMoneyEnough(const List<CurrencyData>& currencyDatas, bool exchangeNotEnoughMoney) {
    return !currencyDatas.Any([&](const auto& cost) { return !IsMaterialEnough(cost, exchangeNotEnoughMoney); });
}

Ref<LuaTable> UIHelper::GetStarInfo(int32_t enhance) { return LuaInstance()->GetStarInfo2Table(enhance); }

void UIHelper::ParseSignAction(eActBtnClickEventType eventType, const std::string& param, const Ref<UIData>& rData) {
    switch (eventType) {
        case eActBtnClickEventType::npcPos: LinkManager::Instance().ProcessLinkClick(param); break;
        case eActBtnClickEventType::openUI: UIManager::Instance().OpenUI(param, rData); break;
        case eActBtnClickEventType::useItem: UseListedItems(param); break;
        default: break;
    }
}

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
