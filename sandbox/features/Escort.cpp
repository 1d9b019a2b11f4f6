// A cart that drives along a road, bandits who lie in wait for it, and a traveller whom the player protects.

#include "sandbox/features/Escort.h"

#include <nlohmann/json.hpp>

#include "proto/PlayerEnums.h"
#include "proto/kprotocol.pb.h"
#include "sandbox/Characters.h"
#include "sandbox/GameServer.h"
#include "sandbox/Session.h"
#include "sandbox/features/Combat.h"
#include "sandbox/features/Population.h"
#include "sandbox/features/Tasks.h"

namespace sandbox {
namespace {

constexpr double kDriveSeconds = 0.5;
/// Above the travellers' ids.
constexpr uint32_t kFirstBandit = 90101;
constexpr uint32_t kTraveller = 90151;
constexpr int32_t kBanditCamp = 2;
constexpr int32_t kCartSpeed = 8;
constexpr int32_t kTravellerSpeed = 6;

/// In the state of one who drives or walks a road: the points still ahead, and how long it has stood at the end.
struct Road {
    std::vector<Vector2> ahead;
    double rested = 0;
    bool ended = false;
};

/// Sets off for the next point. Gives true once the road is behind and its end has been stood at for `rest` seconds.
bool Drive(World& world, uint32_t id, double rest) {
    Entity* walker = world.FindEntity(id);
    if (!walker || !walker->Is(NPC_DOING::do_stand)) return false;
    Road& road = walker->state.Get<Road>();
    if (road.ahead.empty()) {
        road.rested += kDriveSeconds;
        return !std::exchange(road.ended, road.ended || road.rested >= rest) && road.ended;
    }
    const glm::ivec2 goal = road.ahead.front() * GameUtils::ServerToEngineScale;
    road.ahead.erase(road.ahead.begin());
    world.StartRun(*walker, goal.x, goal.y);
    return false;
}

/// The task's own record that names whom the player protects; 0 for no one.
void Guard(Session& player, uint32_t npcId) {
    Kprotocol::KTASKDATA_INT guarded;
    guarded.set_param(static_cast<int32_t>(npcId));
    player.Send(S2CProto::s2c_taskextend, {TASK_SUBPROTOCOL::emKPROTOCOL_SETPROTECTNPC}, guarded);
}

Entity& AddWalker(World& world, Entity walker, const std::vector<Vector2>& road, int32_t speed) {
    walker.sync.set_current_run_speed(speed);
    walker.state.Get<Road>().ahead.assign(road.begin() + 1, road.end());
    return world.AddEntity(std::move(walker));
}

}  // namespace

Escort StartEscort(GameServer& game, Session& session, uint32_t mapId, std::vector<Vector2> road,
                   std::vector<Vector2> ambush) {
    World& world = game.TheWorld();
    Entity cart = MakeEntity(Breed::Merchant, mapId, road.front());
    cart.sync.set_template_id(kCartTemplate);
    cart.sync.set_name("鏢車");
    Escort escort{.cartId = AddWalker(world, std::move(cart), road, kCartSpeed).sync.id()};

    for (size_t index = 0; index < ambush.size(); ++index) {
        const auto id = kFirstBandit + static_cast<uint32_t>(index);
        escort.bandits.push_back(id);
        if (world.FindEntity(id)) continue;
        Entity bandit = EntityOf({.id = id, .name = "劫鏢客", .camp = kBanditCamp, .level = 6, .armor = 2, .hair = 1});
        bandit.mapId = mapId;
        const glm::ivec2 at = ambush[index] * GameUtils::ServerToEngineScale;
        bandit.sync.set_mpsx(at.x);
        bandit.sync.set_mpsy(at.y);
        KeepFighting(game, world.AddEntity(std::move(bandit)));
    }
    session.CallClient({"EscortStart", escort.cartId, mapId, kEscortProtectDistance});
    const uint32_t roleId = session.role->id;
    game.Every(kDriveSeconds, [&game, &world, roleId, cartId = escort.cartId] {
        if (!Drive(world, cartId, kEscortRestSeconds)) return;
        if (Session* player = game.SessionOf(roleId)) player->CallClient({"EscortEnd"});
    });
    return escort;
}

uint32_t StartProtect(GameServer& game, Session& session, uint32_t mapId, std::vector<Vector2> road) {
    World& world = game.TheWorld();
    Entity traveller = MakeEntity(Breed::Pedlar, mapId, road.front());
    traveller.sync.set_id(kTraveller);
    const uint32_t id = AddWalker(world, std::move(traveller), road, kTravellerSpeed).sync.id();
    const uint32_t roleId = session.role->id;
    game.Every(kDriveSeconds, [&game, &world, roleId, id, guarded = false]() mutable {
        Session* player = game.SessionOf(roleId);
        if (!guarded) {
            // He sets off once the player has taken his task.
            if (!player || HeldStep(*player, SampleTasks::kPedlarTask) == 0) return;
            Guard(*player, id);
            guarded = true;
        }
        // Once he has stood at the end of his road for a while, he needs no guard, and the task goes on.
        if (!Drive(world, id, kProtectRestSeconds) || !player) return;
        Guard(*player, 0);
        CountProtected(world, *player, Underlying(Breed::Pedlar));
    });
    return id;
}

}  // namespace sandbox
