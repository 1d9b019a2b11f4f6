#pragma once

#include <string>

#include "base/Bytes.h"
#include "base/Dictionary.h"
#include "base/List.h"
#include "base/Marks.h"
#include "core/Singleton.h"
#include "core/values/ItemIndex.h"

class Item;
class LuaTable;

/// One entry of the family's exchange catalogue.
struct REFLECTED PermanentitemsData final : Object {
    /// Its place, from 1, in the catalogue it came in: the id an exchange names.
    int32_t ExChangeId = 0;
    ItemIndex itemIndex;
    /// Score per piece.
    int32_t nCost = 0;
    int32_t nExChangUpLimit = 0;
    /// The number, in the warehouse's task-value group, that counts the pieces already taken.
    int32_t taskId = 0;
};

/// The family warehouse: the pieces members donated, the exchange catalogue and the donation history. The pieces
/// travel in their own records; the catalogue and the history come from the scripts.
class REFLECTED FamilyWareHouseMgr final : public Singleton<FamilyWareHouseMgr> {
public:
    /// The score is number 1; the catalogue's counts are their entries' numbers.
    static constexpr int32_t TASKGROUP = 4476;
    static constexpr int32_t kScoreTask = 1;
    /// The whole warehouse comes in one list reply, whose record holds at most 65,535 bytes, at least 4 of them for
    /// each piece: no warehouse has more pieces than this, and a reply that would make more is cut.
    static constexpr int32_t kMostPieces = 65535 / 4;

    /// In the server's order; each item's id is its commodity id.
    List<Ref<Item>> FamilyWareHouseItems;
    Dictionary<ItemIndex, Ref<PermanentitemsData>> PermanentitemsDatas;
    /// In the order received.
    List<std::string> Records;

    void SendRequest();
    void SendWareHouseDonateRequest(const List<uint32_t>& list);
    void SendWareHouseExChangeRequest(int32_t commodityId);
    void SendFamilyClearWareHouseRequest(const List<int32_t>& list);
    /// Sends nothing, with a tip, when the score does not reach the piece's cost.
    void ExChangeItem(const Ref<Item>& item);

    /// 0 without the scripts' rule.
    int32_t GetItemScore(const Ref<Item>& item) const;
    /// False without the scripts' rule.
    bool CanDonate(const Ref<Item>& item) const;
    int32_t GetCurScore() const { return GetTask(kScoreTask); }
    int32_t GetTask(int32_t n) const;
    int32_t GetAlreadyBuy(int32_t taskId) const { return GetTask(taskId); }
    void RemoveItem(int32_t commodityId);
    void ApplyDonateRecord(const Ref<LuaTable>& tbRecords, const Ref<LuaTable>& tbs);

    NOT_REFLECTED void HandleWareHouseResponse(ByteView body);
    NOT_REFLECTED void HandleWareHouseDonateResponse(ByteView body);
    NOT_REFLECTED void HandleWareHouseExChangeResponse(ByteView body);
    NOT_REFLECTED void HandleClearWareHouseResponse(ByteView body);

private:
    void Send(uint8_t protoId, ByteView data);

    /// A reply was cut since the last list; that was told once.
    bool mIsCut = false;
};
