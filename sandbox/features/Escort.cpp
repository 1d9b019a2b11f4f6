// A cart that drives along a road, bandits who lie in wait for it, and the pedlar whom the player sees to the gate.

#include "sandbox/features/Escort.h"

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/scene/Time.h"
#include "proto/PlayerEnums.h"
#include "proto/kprotocol.pb.h"
#include "sandbox/Characters.h"
#include "sandbox/GameServer.h"
#include "sandbox/Sandbox.h"
#include "sandbox/Session.h"
#include "sandbox/features/Combat.h"
#include "sandbox/features/Population.h"
#include "sandbox/features/Tasks.h"

namespace sandbox {
namespace {

constexpr double kDriveSeconds = 0.5;
/// Above the travellers' ids.
constexpr uint32_t kFirstBandit = 90101;
constexpr int32_t kBanditCamp = 2;
constexpr int32_t kCartSpeed = 8;
constexpr int32_t kPedlarSpeed = 6;
/// The pedlar's task: its step of seeing him to the gate.
constexpr int32_t kProtectStep = 1;
constexpr uint32_t kPedlarsMap = Role::kFirstMap;
/// From beside the pedlar's place by the well along the village's north road; in world units.
[[clang::no_destroy]] const std::vector<Vector2> kPedlarsRoad = {
    kPedlarSetsOff, {38.5f, 50}, {38.4f, 56}, {40, 64}, kPedlarsStop};
/// On through the gate, where he leaves the map.
[[clang::no_destroy]] const std::vector<Vector2> kPedlarsWayOut = {kPedlarsStop, {40, 74}, {40.5f, 79}};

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
        if (road.ended) return false;
        road.rested += kDriveSeconds;
        road.ended = road.rested >= rest;
        return road.ended;
    }
    const glm::ivec2 goal = road.ahead.front() * GameUtils::ServerToEngineScale;
    road.ahead.erase(road.ahead.begin());
    world.StartRun(*walker, goal.x, goal.y);
    return false;
}

/// Stops a walker where he is; the point he was making for comes first again when he sets off.
void Halt(World& world, Entity& walker) {
    if (!walker.Is(NPC_DOING::do_run)) return;
    const Vector2 goal = walker.Place() + Vector2(walker.sync.dx(), walker.sync.dy());
    std::vector<Vector2>& ahead = walker.state.Get<Road>().ahead;
    ahead.insert(ahead.begin(), goal / GameUtils::ServerToEngineScale);
    world.StartRun(walker, walker.sync.mpsx(), walker.sync.mpsy());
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

/// The pedlars in the server's state: by role, the one who walks to the gate for that role, and those who have been
/// seen there and walk on out of the village. By role too, since when the player of a walking pedlar has been out of
/// the game.
struct Pedlars {
    std::map<uint32_t, uint32_t> walking;
    std::set<uint32_t> leaving;
    std::map<uint32_t, double> awaySince;
};

/// A cart on its road: the role whose escort it is, and the bandits who wait for it.
struct CartEscort {
    uint32_t roleId = 0;
    std::vector<uint32_t> bandits;
};

/// The carts on their roads in the server's state, by id, and the roles whose escort ended while they were out of the
/// game.
struct Carts {
    std::map<uint32_t, CartEscort> escorted;
    std::set<uint32_t> endedAway;
};

/// Whether the player still needs his pedlar: he is on the pedlar's map and holds the step that sees him to the gate.
bool NeedsPedlar(const Session* player) {
    return player && player->role->mapId == kPedlarsMap && HeldStep(*player, SampleTasks::kPedlarTask) == kProtectStep;
}

/// Whether the player is up and near enough to his pedlar to protect him; without him the pedlar goes no farther.
bool Beside(World& world, const Session& player, const Entity& pedlar) {
    constexpr float kReach = kProtectDistance * GameUtils::ServerToEngineScale;
    const Entity& own = world.EntityOf(player);
    return IsAlive(own) && glm::distance(own.Place(), pedlar.Place()) <= kReach;
}

void SetOff(World& world, Session& player, Pedlars& pedlars) {
    const uint32_t id =
        AddWalker(world, MakeEntity(Breed::Pedlar, kPedlarsMap, kPedlarsRoad.front()), kPedlarsRoad, kPedlarSpeed)
            .sync.id();
    pedlars.walking[player.role->id] = id;
    Guard(player, id);
}

void SeeOut(World& world, uint32_t pedlarId, Pedlars& pedlars) {
    pedlars.leaving.insert(pedlarId);
    Entity* pedlar = world.FindEntity(pedlarId);
    if (pedlar) pedlar->state.Get<Road>() = {.ahead = {kPedlarsWayOut.begin() + 1, kPedlarsWayOut.end()}};
}

/// Whether the pedlar still waits for his player, who is out of the game, to come back.
bool WaitsForReturn(Pedlars& pedlars, uint32_t roleId) {
    const double now = Time::PreciseReal();
    return now - pedlars.awaySince.try_emplace(roleId, now).first->second <= kPedlarWaitsSeconds;
}

/// Walks each pedlar on while his player is beside him and stops him while not, and sends one off for each player who
/// has just taken his task. A player who leaves the map before the gate, or the game for longer than
/// `kPedlarWaitsSeconds`, loses his pedlar, and a new one sets off from the well when he comes back.
void WalkPedlars(GameServer& game) {
    World& world = game.TheWorld();
    Pedlars& pedlars = game.state.Get<Pedlars>();
    for (const auto& [roleId, pedlarId] : std::map(pedlars.walking)) {
        Session* player = game.PlayerOf(roleId);
        Entity* pedlar = world.FindEntity(pedlarId);
        if (!player && pedlar && WaitsForReturn(pedlars, roleId)) {
            Halt(world, *pedlar);
            continue;
        }
        pedlars.awaySince.erase(roleId);
        if (!NeedsPedlar(player) || !pedlar) {
            if (player) Guard(*player, 0);
            pedlars.walking.erase(roleId);
            world.RemoveEntity(pedlarId);
        } else if (!Beside(world, *player, *pedlar)) {
            Halt(world, *pedlar);
        } else if (Drive(world, pedlarId, 0)) {
            Guard(*player, 0);
            pedlars.walking.erase(roleId);
            SeeOut(world, pedlarId, pedlars);
            CountProtected(world, *player, Underlying(Breed::Pedlar));
        }
    }
    for (const uint32_t pedlarId : std::set(pedlars.leaving)) {
        if (world.FindEntity(pedlarId) && !Drive(world, pedlarId, 0)) continue;
        pedlars.leaving.erase(pedlarId);
        world.RemoveEntity(pedlarId);
    }
    for (Session* player : game.Players())
        if (NeedsPedlar(player) && !pedlars.walking.contains(player->role->id)) SetOff(world, *player, pedlars);
}

/// Tells the player's scripts to follow the cart and guard it.
void StartFollowing(Session& player, const Entity& cart) {
    player.CallClient({"EscortStart", cart.sync.id(), cart.mapId, kEscortProtectDistance});
}

bool WaitsForACart(const std::map<uint32_t, CartEscort>& carts, uint32_t banditId) {
    return std::ranges::any_of(carts, [&](const auto& cart) {
        return std::ranges::find(cart.second.bandits, banditId) != cart.second.bandits.end();
    });
}

/// Drives each cart one stretch on. One that has stood at the end of its road long enough ends its escort and leaves,
/// and so do its bandits, but those who wait for another cart too.
void DriveCarts(GameServer& game) {
    World& world = game.TheWorld();
    Carts& state = game.state.Get<Carts>();
    std::map<uint32_t, CartEscort>& carts = state.escorted;
    for (const auto& [cartId, escort] : std::map(carts)) {
        if (world.FindEntity(cartId) && !Drive(world, cartId, kEscortRestSeconds)) continue;
        if (Session* player = game.PlayerOf(escort.roleId))
            player->CallClient({"EscortEnd"});
        else
            state.endedAway.insert(escort.roleId);
        carts.erase(cartId);
        world.RemoveEntity(cartId);
        for (const uint32_t banditId : escort.bandits)
            if (!WaitsForACart(carts, banditId)) world.RemoveEntity(banditId);
    }
}

/// A client that comes back while his pedlar still walks or his cart drives, as after a lost connection, may be a new
/// one, which knows nothing of them. One that made a lost connection good still follows a cart whose escort ended
/// meanwhile, and is told of that end.
void NameAgain(GameServer& game, Session& player) {
    if (const uint32_t pedlarId = PedlarOf(game, player.role->id)) Guard(player, pedlarId);
    Carts& carts = game.state.Get<Carts>();
    if (carts.endedAway.erase(player.role->id) != 0) player.CallClient({"EscortEnd"});
    for (const auto& [cartId, escort] : carts.escorted)
        if (const Entity* cart = game.TheWorld().FindEntity(cartId); cart && escort.roleId == player.role->id)
            StartFollowing(player, *cart);
}

const Feature kEscort("Escort", [](Sandbox& sandbox) {
    GameServer& game = sandbox.game;
    game.Every(kDriveSeconds, [&game] {
        DriveCarts(game);
        WalkPedlars(game);
    });
    game.When(GameServer::Moment::LoginEnded, [&game](Session& player) { NameAgain(game, player); });
});

}  // namespace

Escort StartEscort(GameServer& game, Session& session, uint32_t mapId, std::vector<Vector2> road,
                   std::vector<Vector2> ambush) {
    World& world = game.TheWorld();
    const Entity& cart = AddWalker(world, MakeEntity(Breed::Cart, mapId, road.front()), road, kCartSpeed);
    Escort escort{.cartId = cart.sync.id()};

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
    StartFollowing(session, cart);
    game.state.Get<Carts>().escorted[escort.cartId] = {session.role->id, escort.bandits};
    return escort;
}

uint32_t PedlarOf(GameServer& game, uint32_t roleId) {
    const std::map<uint32_t, uint32_t>& walking = game.state.Get<Pedlars>().walking;
    const auto found = walking.find(roleId);
    return found == walking.end() ? 0 : found->second;
}

}  // namespace sandbox
