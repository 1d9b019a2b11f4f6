#pragma once

#include "core/EventName.h"

/// Items, equipment, the wardrobe, currencies and the markets. A remark gives the arguments with which compiled code
/// uses the event; one without is used with none, or only by scripts.
namespace REFLECTED MessengerKeyDefine {

EVENT(Key_AddItem);        // Item
EVENT(Key_SyncItemCount);  // Item
EVENT(Key_RemoveItem);     // ITEM_ROOM, Item
EVENT(Key_SwitchItem);     // ItemPos, ItemPos
EVENT(Key_SyncItem);       // Item

EVENT(Key_CDTypeTimeBegin);  // int32_t
EVENT(Key_CDTypeTimeOver);   // int32_t

EVENT(Key_ProduceResult);

EVENT(Key_WardrobeActive);        // int32_t, int32_t
EVENT(Key_WardrobeUnActive);      // int32_t, int32_t
EVENT(Key_WardrobeEquip);         // int32_t
EVENT(Key_WardrobeUnequip);       // int32_t
EVENT(Key_WardrobeContinueTime);  // int32_t
EVENT(Key_WardrobeSetLevel);      // int32_t, int32_t
EVENT(Key_WardrobeLevelChange);
EVENT(Key_UpdateSuitRuneAttrib);
EVENT(Key_EquipDevelop);  // int32_t, int32_t
EVENT(GemOption);         // int32_t, the gem action
EVENT(Key_EquipItemGC);
EVENT(Key_EquipDevelopTips);
EVENT(Key_GemQuickUpgradePrice);  // ItemIndex

EVENT(Key_IBShop_SYNWARELIST);  // KPROTO_IBSHOP_S2C_SYNWARELIST
EVENT(Key_IBShop_BUYSUCCESS);
EVENT(IBShopMsg_GetWareItemData);
EVENT(IBShopMsg_OnServerWareData);
EVENT(IBShopMsg_OnGetServerWareData);

EVENT(Key_TaskPropSel);  // List<uint32_t>
EVENT(Key_CheckBagIsFilled);
EVENT(Key_EquipBreakUpResult);  // int32_t
EVENT(Key_EquipInheritOpt);

EVENT(Key_ExchangeQuerySelfCommodities);
EVENT(Key_ExchangeQueryPublishCommodityInfo);
EVENT(Key_ExchangeQuerySelfFavorite);  // int32_t
EVENT(Key_ExchangeQueryCommodities);   // int32_t
EVENT(Key_ExchangeQueryCommodity);     // eCommodityStatus
EVENT(Key_ExchangeFavoriteOperation);  // int32_t
EVENT(Key_ExchangePublishCommodity);
EVENT(Key_ExchangeRevokeCommodity);  // bool
EVENT(Key_ExchangeBuyCommodity);     // int32_t, bool
EVENT(Key_ExchangeCallBuyTips);
EVENT(Key_ExchangeQuerySelfTransactions);
EVENT(Key_ExchangeUpdateSearchHistoryList);
EVENT(Key_ChamberPriceChange);
EVENT(Key_ChamberBuyResult);   // int32_t commodity, int32_t result
EVENT(Key_ChamberSellResult);  // int32_t commodity, int32_t result
EVENT(Key_MoneyExchangeSuccess);
EVENT(Key_ECNumNotEnough);
EVENT(Key_ProductListChange);  // a product list has come, with products in it

EVENT(Key_AuctionNewGoodNotify);
EVENT(Key_AuctionGroupRedTip);
EVENT(Key_AuctionGoodList);       // int32_t, int32_t
EVENT(Key_AuctionCompeteResult);  // std::string
EVENT(Key_AuctionOneTimeResult);  // std::string

EVENT(Key_RefreshRideWashData);
EVENT(Key_RideEquipRefineRet);
EVENT(Key_RideEquipRefineSaveRet);
EVENT(Key_RideEquipSoulBindWearRet);    // int32_t
EVENT(Key_RideEquipSoulBindActiveRet);  // int32_t
EVENT(Key_RideEquipSoulBindUplevelRet);
EVENT(Key_PlayerWardrobeHideChanged);  // int32_t, bool

}  // namespace REFLECTED MessengerKeyDefine
