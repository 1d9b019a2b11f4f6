// A cart that drives along a road, and bandits who lie in wait for it.

#include "sandbox/features/Escort.h"

#include "sandbox/Characters.h"
#include "sandbox/GameServer.h"
#include "sandbox/features/Combat.h"
#include "sandbox/features/Population.h"

namespace sandbox {
namespace {

constexpr double kDriveSeconds = 0.5;
/// Above the travellers' ids.
constexpr uint32_t kFirstBandit = 90101;
constexpr int32_t kBanditCamp = 2;

/// In the cart's state: the points still ahead.
struct Road {
    std::vector<Vector2> ahead;
};

void Drive(World& world, uint32_t cartId) {
    Entity* cart = world.FindEntity(cartId);
    if (!cart || !cart->Is(NPC_DOING::do_stand)) return;
    std::vector<Vector2>& ahead = cart->state.Get<Road>().ahead;
    if (ahead.empty()) return;
    const glm::ivec2 goal = ahead.front() * GameUtils::ServerToEngineScale;
    ahead.erase(ahead.begin());
    world.StartRun(*cart, goal.x, goal.y);
}

}  // namespace

Escort StartEscort(GameServer& game, uint32_t mapId, std::vector<Vector2> road, std::vector<Vector2> ambush) {
    World& world = game.TheWorld();
    Entity cart = MakeEntity(Breed::Merchant, mapId, road.front());
    cart.sync.set_template_id(kCartTemplate);
    cart.sync.set_name("鏢車");
    cart.sync.set_current_run_speed(8);
    cart.state.Get<Road>().ahead.assign(road.begin() + 1, road.end());
    Escort escort{.cartId = world.AddEntity(std::move(cart)).sync.id()};

    for (size_t index = 0; index < ambush.size(); ++index) {
        const auto id = kFirstBandit + static_cast<uint32_t>(index);
        Entity bandit = EntityOf({.id = id, .name = "劫鏢客", .camp = kBanditCamp, .level = 6, .armor = 2, .hair = 1});
        bandit.mapId = mapId;
        const glm::ivec2 at = ambush[index] * GameUtils::ServerToEngineScale;
        bandit.sync.set_mpsx(at.x);
        bandit.sync.set_mpsy(at.y);
        KeepFighting(game, world.AddEntity(std::move(bandit)));
        escort.bandits.push_back(id);
    }
    game.Every(kDriveSeconds, [&world, cartId = escort.cartId] { Drive(world, cartId); });
    return escort;
}

}  // namespace sandbox
