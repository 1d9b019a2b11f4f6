// Who lives on the sample's maps: villagers, monsters, and two travellers who stand in for other players.

#include "sandbox/features/Population.h"

#include <random>

#include "base/Numbers.h"
#include "core/GameUtils.h"
#include "sandbox/Characters.h"
#include "sandbox/Sandbox.h"

namespace sandbox {
namespace {

// The forest's id follows from the village's, so a change of Role::kFirstMap moves both maps
// together.
constexpr uint32_t kVillage = Role::kFirstMap;
constexpr uint32_t kForest = kVillage + 1;
// MakeEntity puts breeds of the Normal kind in the wild camp and all others in the village's.
constexpr uint32_t kVillageCamp = 1;
constexpr uint32_t kWildCamp = 10;
constexpr uint32_t kSouth = 32;
/// Above the ids of real roles.
constexpr uint32_t kFirstTraveller = 90001;

// With one chance in four each second, a standing wanderer sets off about every four seconds on
// average.
constexpr double kWanderSeconds = 1;
constexpr double kWanderChance = 0.25;

// What MakeEntity copies into an entity's record; the life given here serves as both its current
// and its full life.
struct Traits {
    std::string name;
    NpcKind kind;
    uint32_t level;
    int64_t life;
    uint32_t speed;
};

// A breed needs a row here before MakeEntity can build it, since the lookup with at() throws
// std::out_of_range for a missing one.
[[clang::no_destroy]] const std::map<Breed, Traits> kTraits{
    {Breed::Elder, {"陳伯", NpcKind::Dialoger, 30, 700, 10}},
    {Breed::Merchant, {"阿蓮", NpcKind::Dialoger, 10, 300, 10}},
    {Breed::Herb, {"止血草", NpcKind::Dialoger, 1, 1, 0}},
    {Breed::Cart, {"鏢車", NpcKind::Dialoger, 10, 300, 10}},
    {Breed::Pedlar, {"行商", NpcKind::Dialoger, 10, 300, 10}},
    {Breed::Storyteller, {"老周", NpcKind::Dialoger, 20, 500, 10}},
    {Breed::Boar, {"野豬", NpcKind::Normal, 1, 120, 18}},
    {Breed::Bandit, {"山賊", NpcKind::Normal, 3, 320, 24}},
    {Breed::BanditChief, {"山賊頭目", NpcKind::Normal, 5, 1200, 24}},
};

// World units times the scale give server units; the conversion to integers drops any fraction.
glm::ivec2 InServerUnits(Vector2 place) { return place * GameUtils::ServerToEngineScale; }

// Writes the place twice: in server units for the clients' record, and in world units as the home
// that Wander measures from. A radius of 0 keeps the entity where it is.
void Settle(Entity& entity, Vector2 place, float wanderRadius) {
    entity.sync.set_mpsx(InServerUnits(place).x);
    entity.sync.set_mpsy(InServerUnits(place).y);
    entity.sync.set_dir(kSouth);
    entity.state.Get<Wandering>() = {place, wanderRadius};
}

/// One of the sample's other players, and what he has said to whom.
struct Traveller {
    Role role;
    Vector2 place;
    /// Said in turn to each player who writes to him, the last one again and again.
    std::vector<std::string> answers;
    // How many answers each player has had, by his role id; a player who has not written yet
    // starts at 0.
    std::map<uint32_t, size_t> said;
};

/// In the server's state; a list, so that the roles stay where they are.
using Travellers = std::list<Traveller>;

// Only the starting state: Populate copies these into the server's own list, where the counts of
// answers then change.
[[clang::no_destroy]] const Travellers kTravellers{
    {.role = {.id = kFirstTraveller,
              .name = "柳如煙",
              .sex = 1,
              .faction = 2,
              .level = 12,
              .armor = 2,
              .weapon = 2,
              .hair = 2},
     .place = {34.5f, 37},
     .answers = {"你好呀！陳伯就在井邊，找他準沒錯。", "林子裡的山賊兇得很，一個人別走太深。",
                 "我得去趕路了，改天再聊吧。"}},
    {.role = {.id = kFirstTraveller + 1, .name = "石青", .level = 8, .armor = 2, .hair = 2},
     .place = {45.5f, 37},
     .answers = {"嗯？找我有事嗎？", "我正要去打野豬，要一起來嗎？", "好，回頭見。"}},
};

void AddTraveller(World& world, const Role& role, Vector2 place) {
    Entity traveller = EntityOf(role);
    Settle(traveller, place, 2);
    // The sample's two titles go by level.
    traveller.player->set_cur_player_title_genre(1);
    // At level 12 the first traveller gets title 2, at level 8 the second gets title 1.
    traveller.player->set_cur_player_title_detail_type(role.level >= 10 ? 2 : 1);
    traveller.player->set_cur_player_title_level(1);
    world.AddEntity(std::move(traveller));
}

// Adds to the world and to the list of travellers without looking at what is there, so it must run
// once for a server; a second run would double everyone.
void Populate(GameServer& game) {
    World& world = game.TheWorld();
    world.AddEntity(MakeEntity(Breed::Elder, kVillage, {36.5f, 41}));
    world.AddEntity(MakeEntity(Breed::Merchant, kVillage, {44.5f, 41.5f}));
    world.AddEntity(MakeEntity(Breed::Storyteller, kVillage, {42.5f, 44}));
    world.AddEntity(MakeEntity(Breed::Pedlar, kVillage, kPedlarHome));
    for (const Vector2& place : {Vector2(55, 60), {60, 59}, {57, 65}, {62, 64}})
        world.AddEntity(MakeEntity(Breed::Boar, kVillage, place, 2.5f));
    for (const Vector2& place : {Vector2(36, 43), {44, 43}, {40, 40}})
        world.AddEntity(MakeEntity(Breed::Bandit, kForest, place, 2.5f));
    world.AddEntity(MakeEntity(Breed::BanditChief, kForest, {40, 49}));
    for (const Vector2& place : {Vector2(35, 23), {44, 26}}) world.AddEntity(MakeEntity(Breed::Herb, kForest, place));

    for (const Traveller& traveller : kTravellers) {
        // The entity is built from the kept copy, the same Role that FindTraveller hands out
        // later.
        const Traveller& kept = game.state.Get<Travellers>().emplace_back(traveller);
        AddTraveller(world, kept.role, kept.place);
    }
}

// The pointer leads into the server's list, so changes made through it last, and it stays valid
// when more travellers are added.
Traveller* TravellerWhere(GameServer& game, const std::function<bool(const Role&)>& matches) {
    for (Traveller& traveller : game.state.Get<Travellers>())
        if (matches(traveller.role)) return &traveller;
    return nullptr;
}

void Wander(World& world, std::mt19937& chance) {
    std::uniform_real_distribution<float> share(-1, 1);
    for (auto& [id, entity] : world.entities) {
        const Wandering& range = entity.state.Get<Wandering>();
        // The chance comes last, so entities that cannot set off draw no random number. One that
        // is already running is left to finish.
        if (range.radius <= 0 || !entity.Is(NPC_DOING::do_stand) || !std::bernoulli_distribution(kWanderChance)(chance))
            continue;
        // The two offsets are drawn apart, so goals fill a square around the home: with a radius
        // of 2.5 a corner lies about 3.5 away. Measuring from the home, not from the present
        // position, keeps the entity from drifting off over time.
        const glm::ivec2 goal = InServerUnits(range.home + Vector2{share(chance), share(chance)} * range.radius);
        world.StartRun(entity, goal.x, goal.y);
    }
}

// Relies on the session's role already having the new map's id when the moment MapEntered comes.
// The player's own entity is left out.
void DescribeOthers(World& world, Session& session) {
    for (const auto& [id, entity] : world.entities)
        if (entity.mapId == session.role->mapId && id != session.entityId) World::Describe(session, entity);
}

const Feature kPopulation("Population", [](Sandbox& sandbox) {
    GameServer& game = sandbox.game;
    Populate(game);
    game.When(GameServer::Moment::MapEntered, [&game](Session& session) { DescribeOthers(game.TheWorld(), session); });
    // The generator lives in the server's state, so its sequence goes on from one tick to the
    // next.
    game.Every(kWanderSeconds, [&game] { Wander(game.TheWorld(), game.state.Get<std::mt19937>()); });
});

}  // namespace

Role* FindTraveller(GameServer& game, std::string_view name) {
    Traveller* found = TravellerWhere(game, [name](const Role& role) { return role.name == name; });
    return found ? &found->role : nullptr;
}

Role* FindTraveller(GameServer& game, uint32_t roleId) {
    Traveller* found = TravellerWhere(game, [roleId](const Role& role) { return role.id == roleId; });
    return found ? &found->role : nullptr;
}

// Goes by each role's map at the time of the call; the list is empty when none is there.
std::vector<Role*> TravellersOn(GameServer& game, uint32_t mapId) {
    std::vector<Role*> found;
    for (Traveller& traveller : game.state.Get<Travellers>())
        if (traveller.role.mapId == mapId) found.push_back(&traveller.role);
    return found;
}

std::string TravellerAnswer(GameServer& game, uint32_t travellerId, uint32_t toRoleId) {
    Traveller* traveller = TravellerWhere(game, [travellerId](const Role& role) { return role.id == travellerId; });
    if (!traveller) throw ArgumentError("No such traveller");
    size_t& said = traveller->said[toRoleId];
    // With three answers, counts 0, 1 and 2 pick them in turn, and a count of 3 or more is held at
    // index 2. Each traveller needs at least one answer, or at() throws.
    const std::string& answer = traveller->answers.at(std::min(said, traveller->answers.size() - 1));
    ++said;
    return answer;
}

Entity MakeEntity(Breed breed, uint32_t mapId, Vector2 place, float wanderRadius) {
    const Traits& traits = kTraits.at(breed);
    Entity entity{.mapId = mapId};
    Kprotocol::KNPC_SYNC& sync = entity.sync;
    sync.set_template_id(Underlying(breed));
    sync.set_kind(Underlying(traits.kind));
    sync.set_name(traits.name);
    sync.set_level(traits.level);
    sync.set_camp(traits.kind == NpcKind::Normal ? kWildCamp : kVillageCamp);
    // Reads back the camp set just before, so it has to follow that line.
    sync.set_current_camp(sync.camp());
    sync.set_doing(Underlying(NPC_DOING::do_stand));
    sync.set_current_life(traits.life);
    sync.set_current_life_max(traits.life);
    sync.set_current_run_speed(traits.speed);
    Settle(entity, place, wanderRadius);
    return entity;
}

}  // namespace sandbox
