#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sandbox {

class GameServer;

/// One good on sale at the auction house, which every connected client sees alike.
struct AuctionGood {
    std::string guid;
    /// A row of the sample's auction goods table.
    int32_t goodId = 0;
    int32_t zone = 0;
    int32_t kind = 0;
    /// The highest bid, or the base price before any.
    int32_t price = 0;
    std::string bidder;
    int32_t oneTimePrice = 0;
    int64_t showTime = 0;
    int64_t sellTime = 0;
};

/// Puts a good up for sale, as the sample's table has it, and tells every client that there are new goods.
AuctionGood& ListAuctionGood(GameServer& game, int32_t goodId, int32_t zone);
const std::vector<AuctionGood>& AuctionGoods(GameServer& game);

}  // namespace sandbox
