#pragma once

#include "core/values/ItemDefine.h"

namespace Kprotocol {
class ITEM_STATE_SYNC;
class KITEM_COUNT_SYNC;
class KITEM_REMOVE_SYNC;
class KITEM_S2C_SWITCH_SYNC;
class KITEM_SYNC;
class KPLAYER_USEITEM_RESULT;
class QuickUpgradePriceResponseGemProtocol;
class S2C_ITEM_DURABILITY_CHANGE;
}  // namespace Kprotocol

/// The item stream: the records that keep the registry and the rooms in step with the server, and the requests to it.
/// A request changes nothing by itself.
class REFLECTED ItemProtocol {
public:
    NOT_REFLECTED static void OnSyncItem(const Kprotocol::KITEM_SYNC& sync);
    NOT_REFLECTED static void OnSyncItemCount(const Kprotocol::KITEM_COUNT_SYNC& sync);
    NOT_REFLECTED static void OnRemoveItem(const Kprotocol::KITEM_REMOVE_SYNC& sync);
    NOT_REFLECTED static void OnItemSwitch(const Kprotocol::KITEM_S2C_SWITCH_SYNC& sync);
    NOT_REFLECTED static void OnUseItemResult(const Kprotocol::KPLAYER_USEITEM_RESULT& answer);
    NOT_REFLECTED static void OnSyncItemState(const Kprotocol::ITEM_STATE_SYNC& sync);
    /// Of the own player's equipment.
    NOT_REFLECTED static void OnItemChangeDurability(const Kprotocol::S2C_ITEM_DURABILITY_CHANGE& change);
    /// Announces a gem's price of a quick upgrade; other answers are not read.
    NOT_REFLECTED static void OnGemMsg(const Kprotocol::QuickUpgradePriceResponseGemProtocol& answer);

    static void UseItem(const ItemPos& pos, uint32_t target = 0, uint8_t useCnt = 1);
    static void ItemSwitch(const ItemPos& from, const ItemPos& to);
    static void SellItemToNpc(uint32_t id, uint16_t count);
};
