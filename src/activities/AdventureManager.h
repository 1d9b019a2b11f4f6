#pragma once

#include "core/managers/ManagerBasic.h"

/// The player's adventure records: the pages of the gold and silver tower's records.
class REFLECTED AdventureManager final : public Manager<AdventureManager> {
public:
    /// The body of record 175: one page of records.
    NOT_REFLECTED void ProtoProcess(ByteView body) override;
    /// Asks for a page, which comes back as record 175.
    static void ApplyGoldSilverRecordList(int32_t pageNo);
};
