#pragma once

#include <cstdint>

namespace sandbox {

class GameServer;

/// The chamber of commerce's goods, by commodity id.
namespace ChamberGoods {
inline constexpr int32_t kPotion = 1;
inline constexpr int32_t kHerb = 2;
inline constexpr int32_t kTusk = 3;
}  // namespace ChamberGoods

/// Sets a commodity's price, as the server does when trade moves it: a purchase at the old price is then refused as
/// stale.
void SetChamberPrice(GameServer& game, int32_t commodityId, int32_t price);
int32_t ChamberPriceOf(GameServer& game, int32_t commodityId);

}  // namespace sandbox
