#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

namespace Kprotocol {
class KWingRune_DATA;
}

namespace sandbox {

class Session;

/// A wing rune as it passes from one owner to another: its kind and its additional magics, each an attribute id,
/// three values and a position.
struct RuneGoods {
    int32_t runeId = 0;
    std::vector<std::array<int32_t, 5>> magics;
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(RuneGoods, runeId, magics)

/// The sample's two kinds of rune.
inline constexpr int32_t kAzureDragonRune = 3001;
inline constexpr int32_t kVermilionBirdRune = 3002;

/// None when the role holds no rune of that id.
std::optional<RuneGoods> RuneOf(Session& session, int32_t id);
/// Takes the rune from its owner, and tells him.
std::optional<RuneGoods> TakeRune(Session& session, int32_t id);
/// The rune gets a new id; the owner is told of it.
int32_t GiveRune(Session& session, const RuneGoods& rune);
/// The rune as the market shows it: its id there is the code of its kind, which is the rune's kind itself.
Kprotocol::KWingRune_DATA DataOf(const RuneGoods& rune);

}  // namespace sandbox
