#pragma once

#include "base/Dictionary.h"
#include "core/Singleton.h"
#include "core/values/ItemIndex.h"
#include "data/TableHandler.h"

/// The cost of the depot's extensions, as its window shows them.
class REFLECTED DepotMgr final : public Singleton<DepotMgr> {
public:
    struct REFLECTED ResetDepotData {
        ItemIndex index;  // the cost item
        int32_t cost = 0;
    };

    Dictionary<int32_t, ResetDepotData> DepotMgrTip;  // by count

    NOT_REFLECTED void LoadDepotTipsData(std::string_view name, ByteView data);
    /// The count must be in the table.
    ItemIndex GetResetData(int32_t count) const { return DepotMgrTip[count].index; }
};
