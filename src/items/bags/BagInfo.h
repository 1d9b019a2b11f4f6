#pragma once

#include <string>

#include "base/Dictionary.h"
#include "core/Singleton.h"
#include "core/values/ItemDefine.h"
#include "core/values/ItemIndex.h"
#include "data/TableHandler.h"

class ItemRoom;

/// One category of the bag's filter: the templates that it shows.
struct REFLECTED BagInfoFilter {
    int32_t mFilterId = 0;
    List<ItemIndex> mFilterIndexes;
};

/// One step of extending a bag or the depot.
struct REFLECTED BagExtendData {
    ItemIndex indexDepot;  // no table fills it
    int32_t cost = 0;      // of the cost item
    int32_t price = 0;
    int32_t extendCount = 0;
    int32_t bagType = 0;
    int32_t isVipLimit = 0;
    int32_t vipLimit = 0;
    ItemIndex gdpl;  // the cost item
};

/// Tidies the main bag and the repository: partial stacks are poured into each other, then the items are ordered by
/// the rank table and their kind, and the server hears every merge and swap, so that both end with one layout.
class REFLECTED BagInfo final : public Singleton<BagInfo> {
public:
    Dictionary<int32_t, BagInfoFilter> bagInfoFilter;   // by kind
    Dictionary<int32_t, BagExtendData> mExtendDataDic;  // by cost id
    List<ItemIndex> bagRankData;                        // those first, in this order

    /// "BagSort" and "BagSelectKind".
    NOT_REFLECTED void OnLoadConfig(std::string_view name, ByteView data);
    NOT_REFLECTED void LoadDepotData(std::string_view name, ByteView data);

    void SortBag() { Tidy(ITEM_ROOM::MAINBAG); }
    void DepotBag() { Tidy(ITEM_ROOM::REPOSITORY); }
    /// Pours earlier partial stacks onto later ones, here and on the server.
    void DealWithStackItem(const Ref<ItemRoom>& room, ITEM_ROOM type);

    List<ItemIndex> GetFilterItemIndex(int32_t kind) const;
    /// All zeros for a cost id that the table does not have.
    BagExtendData GetResetData(int32_t costId) const { return mExtendDataDic.GetOr(costId); }

private:
    void LoadKindIndex(ByteView data);
    void LoadBagSortData(ByteView data);
    void Tidy(ITEM_ROOM type);
};
