// Skills and fights. Every role knows the sample's skills, monsters keep the peace until they are struck, and a slain
// one leaves coins and a spoil of its kind.

#include "sandbox/features/Combat.h"

#include "base/Numbers.h"
#include "engine/scene/Time.h"
#include "net/records/WorldRecords.h"
#include "proto/PlayerEnums.h"
#include "sandbox/Sandbox.h"
#include "sandbox/features/Bag.h"
#include "sandbox/features/DailyTasks.h"
#include "sandbox/features/Growth.h"
#include "sandbox/features/Population.h"
#include "sandbox/features/Tasks.h"

namespace sandbox {
namespace {

using enum S2CProto;
using enum NPC_DOING;
using enum NPC_STATE;

// Times count ticks, and distances server units.
constexpr float kUnit = GameUtils::ServerToEngineScale;
// A player's cast and a monster's blow both land this many ticks after they are shown; a missile's
// flight comes on top.
constexpr int32_t kWindUp = 7;
constexpr int32_t kRespawnTicks = 12 * kTicksPerSecond;
constexpr int32_t kReviveTicks = 5 * kTicksPerSecond;
/// Where the server has an entity lags a little behind where it is shown.
constexpr float kLeeway = 1.5f * kUnit;

constexpr int32_t kMonsterSkill = 301;
constexpr int32_t kMonsterInterval = 2 * kTicksPerSecond;
// A monster on the chase picks a new goal no more often than this, so its run is not started
// afresh on each tick.
constexpr int32_t kChaseInterval = kTicksPerSecond / 3;
constexpr float kMonsterReach = 2 * kUnit;
// Measured from the monster's home to its foe, and not to the monster itself.
constexpr float kLeash = 16 * kUnit;
constexpr int64_t kMonsterDamagePerLevel = 14;
constexpr int64_t kExpPerLevel = 30;
constexpr int32_t kCoinsPerLevel = 12;

/// What a slain monster leaves beside its coins.
[[clang::no_destroy]] const std::map<Breed, ItemIndex> kSpoils{{Breed::Boar, SampleItems::kTusk},
                                                               {Breed::Bandit, SampleItems::kRing},
                                                               {Breed::BanditChief, SampleItems::kIronArmor}};

/// The server's side of a row of the sample's table "skill".
struct Skill {
    // With 0 the cast is only shown: it strikes no one and starts no fight, as for 806.
    int64_t damage = 0;
    // VictimsOf adds kLeeway to it, so that 101 with its 2.5 units strikes as far as 4 units away.
    float reach = 0;
    /// It strikes all within reach of the caster, and not one target.
    bool isArea = false;
    /// Of its missile, if it has to fly.
    float speed = 0;
    // The state that a hit puts on its victim; emSTATE_INVALID stands for none.
    NPC_STATE state = emSTATE_INVALID;
    int32_t stateTicks = 0;
    int32_t statePercent = 0;
};

[[clang::no_destroy]] const std::map<int32_t, Skill> kSkills{
    {101, {.damage = 12, .reach = 2.5f * kUnit}},
    {102, {.damage = 14, .reach = 2.5f * kUnit}},
    {103, {.damage = 22, .reach = 2.5f * kUnit}},
    {201, {.damage = 45, .reach = 10 * kUnit, .speed = 100}},
    {202, {.damage = 38, .reach = 3 * kUnit, .isArea = true}},
    {203, {.damage = 20, .reach = 3 * kUnit, .state = emSTATE_STUN, .stateTicks = 3 * kTicksPerSecond}},
    {204, {18, 8 * kUnit, false, 80, emSTATE_SLOWRUN, 5 * kTicksPerSecond, 50}},
    {806, {}},
};
constexpr std::array kShortcuts{101, 201, 202, 203, 204};
constexpr int32_t kShortcutGroup = 4;

/// The server's clock of ticks, and what is due on it.
struct Agenda {
    // Set by Tick alone, so all that is done between two ticks sees the same time.
    int64_t now = 0;
    // Keyed by the tick on which the work is due. Works of the same tick run in the order they
    // were added.
    std::multimap<int64_t, std::function<void()>> due;

    // The work runs later, when an entity may be gone: hand it ids and copies, not references to
    // entities.
    void After(int32_t ticks, std::function<void()> work) { due.emplace(now + ticks, std::move(work)); }
};

/// In a player's entity's state: the fight lasts a while after each cast.
struct InFight {
    // The first tick that is out of the fight again.
    int64_t until = 0;
};

constexpr int32_t kFightTicks = 5 * kTicksPerSecond;

/// In an entity's state.
struct Fighter {
    // The state holds while `end` lies ahead of the clock, and `percent` is its share taken off
    // the run speed.
    struct Affliction {
        int64_t end = 0;
        int32_t percent = 0;
    };
    std::map<NPC_STATE, Affliction> afflictions;
    // The run speed from before the first affliction. It means something only while `afflictions`
    // is not empty.
    uint32_t fullSpeed = 0;
    /// Of a monster: whom it hunts, when it next acts, and how far it strolls in peace.
    uint32_t foeId = 0;
    int64_t nextAction = 0;
    // Trades places with the radius in Wandering whenever a hunt begins or ends, so during a hunt
    // it holds the radius to go back to.
    float peaceRadius = 0;
};

bool IsMonster(const Entity& entity) { return static_cast<NpcKind>(entity.sync.kind()) == NpcKind::Normal; }
bool IsStunned(Entity& entity) { return entity.state.Get<Fighter>().afflictions.contains(emSTATE_STUN); }
void RunTo(World& world, Entity& entity, Vector2 goal) { world.StartRun(entity, ToInt(goal.x), ToInt(goal.y)); }

// Every skill goes out at level 1, then the shortcuts are written as task values with slots
// counted from 1: slot 1 gets 101 and slot 5 gets 204. 806 is known but has no shortcut.
void Teach(Session& session) {
    for (const auto& [id, skill] : kSkills) {
        Kprotocol::KFIGHTSKILL_ADDSKILL added;
        added.set_skill_id(id);
        added.set_skill_level(1);
        session.Send(s2c_fightskill_extend, {KE_FIGHTSKILL_PROTOCOL::S2C_ADDSKILL}, added);
    }
    for (int32_t slot = 1; slot <= std::ssize(kShortcuts); ++slot)
        SetTaskValue(session, kShortcutGroup, slot, kShortcuts[slot - 1]);
}

// It carries the life that the entity has at the time of the call, so Hurt takes the damage off
// first.
Kprotocol::KNPC_SYNC_FLYCHAR FloatingNumber(const Entity& over, NPC_FLYCHAR_TYPE type, int64_t value) {
    Kprotocol::KNPC_SYNC_FLYCHAR number;
    number.set_npc_id(over.sync.id());
    number.set_mpsx(over.sync.mpsx());
    number.set_mpsy(over.sync.mpsy());
    number.set_type(Underlying(type));
    number.set_value(value);
    number.set_life(over.sync.current_life());
    return number;
}

// `x` and `y` are a point, or, with kAtEntity as `x`, `y` is the id of the entity aimed at.
void ShowCast(World& world, const Entity& caster, int32_t skillId, int32_t x, int32_t y) {
    Kprotocol::NPC_SKILL_SYNC cast;
    cast.set_id(caster.sync.id());
    cast.set_skill_id(skillId);
    cast.set_skill_level(1);
    cast.set_mpsx(x);
    cast.set_mpsy(y);
    world.Broadcast(caster.mapId, s2c_skillcast, cast);
}

void SetFoe(Entity& monster, uint32_t foeId) {
    Fighter& fighter = monster.state.Get<Fighter>();
    // Swaps only between having a foe and having none. With a radius of 5, the first foe leaves 0
    // for strolling and puts 5 aside; a change from foe 7 to foe 9 swaps nothing, and losing the
    // foe brings the 5 back. A foeId written anywhere but here would leave the two radii the wrong
    // way round.
    if ((fighter.foeId == 0) != (foeId == 0)) std::swap(fighter.peaceRadius, monster.state.Get<Wandering>().radius);
    fighter.foeId = foeId;
}

void Revive(World& world, uint32_t id) {
    Entity* player = world.FindEntity(id);
    // Both the timer set by Die and the player's own command lead here. Whichever comes second
    // finds him alive and does nothing, and one who has left the world is passed over.
    if (!player || IsAlive(*player)) return;
    player->sync.set_doing(Underlying(do_stand));
    player->sync.set_current_life(player->sync.current_life_max());
    Kprotocol::NPC_REVIVE_SYNC notice;
    notice.set_npc_id(id);
    notice.set_life(player->sync.current_life());
    world.Broadcast(player->mapId, s2c_playerrevive, notice);
}

// Reads level, kind and place from the monster, so it has to run before Die removes it. One of
// level 3 gives 90 experience and 36 coins.
void Reward(World& world, Session& killer, const Entity& monster) {
    const int64_t exp = kExpPerLevel * monster.sync.level();
    GrantExperience(world, killer, exp);
    CountKill(world, killer, monster.sync.template_id());
    CountDailyKill(killer, monster.sync.template_id());
    killer.Send(s2c_npc_flychar, FloatingNumber(world.EntityOf(killer), NPC_FLYCHAR_TYPE::EXP_INC, exp));
    const int32_t x = monster.sync.mpsx(), y = monster.sync.mpsy();
    DropCoins(world, monster.mapId, x, y, kCoinsPerLevel * monster.sync.level());
    // The spoil lies half a unit beside the coins. A breed without an entry leaves coins alone.
    if (const auto spoil = kSpoils.find(Breed{monster.sync.template_id()}); spoil != kSpoils.end())
        DropItem(world, monster.mapId, x + ToInt(kUnit / 2), y, spoil->second);
}

// A player stays in the world and gets up later, while a monster is removed and replaced. After
// this call a monster's `victim` must not be used any more.
void Die(GameServer& game, Entity& victim, uint32_t killerId) {
    World& world = game.TheWorld();
    Agenda& agenda = game.state.Get<Agenda>();
    const uint32_t id = victim.sync.id();
    Kprotocol::NPC_DEATH_SYNC notice;
    notice.set_id(id);
    notice.set_killer(killerId);
    world.Broadcast(victim.mapId, s2c_npcdeath, notice);
    if (victim.player) {
        victim.sync.set_doing(Underlying(do_revive));
        // Takes the id and not the entity, which may have left the world before the time is up.
        return agenda.After(kReviveTicks, [&world, id] { Revive(world, id); });
    }

    // Without a session for the killer there is no reward, but the monster still dies and comes
    // back.
    if (Session* killer = game.SessionOf(killerId)) Reward(world, *killer, victim);
    // Has to come before the range is read: during a hunt the strolling radius is put aside in
    // Fighter, and the successor would get the wrong one.
    SetFoe(victim, 0);
    const Wandering range = victim.state.Get<Wandering>();
    // Built from breed, map and range alone, so nothing of the slain one's fight passes to it. The
    // work below holds its own copy, since the victim is gone by then.
    const Entity successor = MakeEntity(Breed{victim.sync.template_id()}, victim.mapId, range.home, range.radius);
    agenda.After(kRespawnTicks, [&world, successor] { world.AddEntity(successor); });
    world.RemoveEntity(id);
}

/// The monsters that a cast strikes, nearest first. One that is cast at a point strikes the first on its way there.
std::vector<Entity*> VictimsOf(World& world, const Entity& caster, const Skill& skill, const NPC_SKILL_COMMAND& cast) {
    // About 26 degrees to either side of the line to the point.
    constexpr float kSmallestCosine = 0.9f;
    const auto wayTo = [&](const Entity* entity) { return entity->Place() - caster.Place(); };
    const Vector2 heading = Normalized(Vector2(cast.nMpsX, cast.nMpsY) - caster.Place());
    const auto isAimedAt = [&](const Entity& entity) {
        // Here `nMpsY` is an id. cmp_equal compares the signed field with the unsigned id by
        // value, so a negative one matches nobody.
        if (cast.nMpsX == NPC_SKILL_COMMAND::kAtEntity) return std::cmp_equal(entity.sync.id(), cast.nMpsY);
        return glm::dot(Normalized(wayTo(&entity)), heading) >= kSmallestCosine;
    };

    std::vector<Entity*> victims;
    for (auto& [id, entity] : world.entities) {
        const bool isInReach = entity.mapId == caster.mapId && glm::length(wayTo(&entity)) <= skill.reach + kLeeway;
        if (IsMonster(entity) && isInReach && (skill.isArea || isAimedAt(entity))) victims.push_back(&entity);
    }
    // Has to come before the cut to one victim below, which keeps the nearest.
    std::ranges::sort(victims, {}, [&](const Entity* entity) { return glm::length(wayTo(entity)); });
    if (!skill.isArea && !victims.empty()) victims.resize(1);
    return victims;
}

// Runs from the agenda, so it looks the victim up by id and drops the blow if an earlier one has
// killed it. The attacker is not looked up: his blow lands even if he has fallen since.
void Strike(GameServer& game, uint32_t attackerId, uint32_t victimId, const Skill& skill) {
    Entity* victim = game.TheWorld().FindEntity(victimId);
    if (!victim || !IsAlive(*victim)) return;
    // The state goes on first, because Hurt may remove the victim from the world.
    if (skill.state != emSTATE_INVALID) Inflict(game, *victim, skill.state, skill.stateTicks, skill.statePercent);
    Hurt(game, *victim, attackerId, skill.damage);
}

void AnswerCast(GameServer& game, Session& session, const NPC_SKILL_COMMAND& cast) {
    World& world = game.TheWorld();
    Entity& caster = world.EntityOf(session);
    const auto known = kSkills.find(cast.nSkillID);
    // An unknown skill, or a caster who is dead or stunned, gets no answer at all.
    if (known == kSkills.end() || !IsAlive(caster) || IsStunned(caster)) return;
    const Skill& skill = known->second;

    ShowCast(world, caster, cast.nSkillID, cast.nMpsX, cast.nMpsY);
    if (skill.damage == 0) return;
    // The fight begins with the cast, even if it strikes nobody.
    caster.state.Get<InFight>().until = game.state.Get<Agenda>().now + kFightTicks;
    // The victims are settled at the time of the cast; one that walks off before the blow lands is
    // still hit.
    for (const Entity* victim : VictimsOf(world, caster, skill, cast)) {
        // Speed is in server units per tick: over a distance of 500 a missile of speed 100 flies 5
        // ticks and lands after 7 + 5 = 12. A skill without speed skips the division by zero.
        const float flight = skill.speed > 0 ? glm::distance(caster.Place(), victim->Place()) / skill.speed : 0;
        game.state.Get<Agenda>().After(kWindUp + ToInt(flight),
                                       std::bind(Strike, std::ref(game), session.entityId, victim->sync.id(), skill));
    }
}

// Tick calls it for every entity, but only monsters are ever given a foe, so players leave at the
// first check.
void Hunt(GameServer& game, Entity& monster) {
    World& world = game.TheWorld();
    Agenda& agenda = game.state.Get<Agenda>();
    Fighter& fighter = monster.state.Get<Fighter>();
    if (fighter.foeId == 0 || agenda.now < fighter.nextAction || IsStunned(monster)) return;

    const Entity* foe = world.FindEntity(fighter.foeId);
    const Vector2 home = monster.state.Get<Wandering>().home * kUnit;
    // The hunt ends when the foe is gone, dead, on another map or too far from the monster's home.
    // The monster then gets its full life back and runs home.
    if (!foe || !IsAlive(*foe) || foe->mapId != monster.mapId || glm::distance(home, foe->Place()) > kLeash) {
        SetFoe(monster, 0);
        monster.sync.set_current_life(monster.sync.current_life_max());
        return RunTo(world, monster, home);
    }
    if (glm::distance(monster.Place(), foe->Place()) > kMonsterReach) {
        fighter.nextAction = agenda.now + kChaseInterval;
        // Makes for a point 1.6 units from the foe, on the monster's own side. That lies well
        // inside its reach of 2, so rounding or a small step of the foe does not start the chase
        // again.
        return RunTo(world, monster,
                     foe->Place() + Normalized(monster.Place() - foe->Place()) * (kMonsterReach * 0.8f));
    }
    // In reach but still running: it strikes once the run is over. `nextAction` stays as it is, so
    // this is looked at again on the next tick.
    if (monster.Is(do_run)) return;
    fighter.nextAction = agenda.now + kMonsterInterval;
    ShowCast(world, monster, kMonsterSkill, NPC_SKILL_COMMAND::kAtEntity, static_cast<int32_t>(fighter.foeId));
    // A monster of level 3 takes 42 life with each blow.
    const Skill blow{.damage = kMonsterDamagePerLevel * monster.sync.level()};
    agenda.After(kWindUp, std::bind(Strike, std::ref(game), monster.sync.id(), fighter.foeId, blow));
}

/// Clients count the states down by themselves; here only the speed has to follow them.
void WearOff(Entity& entity, int64_t now) {
    Fighter& fighter = entity.state.Get<Fighter>();
    // Without afflictions `fullSpeed` may be 0 or out of date, and must not be written back.
    if (fighter.afflictions.empty()) return;
    // Clears ended states before the sum, so the tick on which the last one ends sets the full
    // speed again.
    std::erase_if(fighter.afflictions, [now](const auto& entry) { return entry.second.end <= now; });
    int32_t percent = 100;
    for (const auto& [state, affliction] : fighter.afflictions) percent -= affliction.percent;
    // A full speed of 10 with a slow of 50 gives 5. The lower bound matters: `fullSpeed` is
    // unsigned, and a negative percent would turn into a huge speed.
    entity.sync.set_current_run_speed(fighter.fullSpeed * std::max(percent, 0) / 100);
}

void Tick(GameServer& game) {
    Agenda& agenda = game.state.Get<Agenda>();
    // Taken from real time and not counted up, so after a late call all the work due meanwhile is
    // done at once.
    agenda.now = ToInt<int64_t>(Time::PreciseReal() * kTicksPerSecond);
    // Each work is taken out before it runs, since it may add new work itself, as a deadly Strike
    // does through Die.
    while (!agenda.due.empty() && agenda.due.begin()->first <= agenda.now)
        agenda.due.extract(agenda.due.begin()).mapped()();
    // Comes after the due work, so fresh blows and states already count. Hunt puts its blows on
    // the agenda, so no monster dies and is removed in the middle of this loop.
    for (auto& [id, entity] : game.TheWorld().entities) {
        WearOff(entity, agenda.now);
        Hunt(game, entity);
    }
}

const Feature kCombat("Combat", [](Sandbox& sandbox) {
    GameServer& game = sandbox.game;
    game.When(GameServer::Moment::CharacterSent, Teach);
    game.On<NPC_SKILL_COMMAND>(std::bind_front(AnswerCast, std::ref(game)));
    game.On<NPC_REVIVE_COMMAND>(
        [&game](Session& session, const NPC_REVIVE_COMMAND&) { Revive(game.TheWorld(), session.entityId); });
    game.Every(1.0 / kTicksPerSecond, [&game] { Tick(game); });
});

}  // namespace

bool IsAlive(const Entity& entity) { return entity.sync.current_life() > 0; }

bool IsInFight(GameServer& game, Entity& player) {
    return player.state.Get<InFight>().until > game.state.Get<Agenda>().now;
}

void KeepFighting(GameServer& /*game*/, Entity& player) {
    // The clock does not get past this value, so the fight does not end by itself.
    player.state.Get<InFight>().until = std::numeric_limits<int64_t>::max();
}

// The victim has to be alive, as Strike makes sure; otherwise Die would run a second time. The
// reference may be dead afterwards, if a monster was slain.
void Hurt(GameServer& game, Entity& victim, uint32_t attackerId, int64_t damage) {
    // Life stops at 0, but the number shown is the whole damage: 45 on a life of 10 leaves 0 and
    // shows 45.
    victim.sync.set_current_life(std::max<int64_t>(victim.sync.current_life() - damage, 0));
    auto number =
        FloatingNumber(victim, victim.player ? NPC_FLYCHAR_TYPE::HURT_NORMAL : NPC_FLYCHAR_TYPE::HIT_NORMAL, damage);
    number.set_other_npc_id(attackerId);
    game.TheWorld().Broadcast(victim.mapId, s2c_npc_flychar, number);

    if (!IsAlive(victim))
        Die(game, victim, attackerId);
    else if (IsMonster(victim))
        SetFoe(victim, attackerId);
}

void Inflict(GameServer& game, Entity& victim, NPC_STATE state, int32_t ticks, int32_t percent) {
    Fighter& fighter = victim.state.Get<Fighter>();
    // Only the first state notes the speed. A second one on an entity slowed from 10 to 5 would
    // otherwise take 5 for its full speed.
    if (fighter.afflictions.empty()) fighter.fullSpeed = victim.sync.current_run_speed();
    // The same state again replaces its end and percent, while different states add up in WearOff.
    // The speed itself changes on the next tick.
    fighter.afflictions[state] = {game.state.Get<Agenda>().now + ticks, percent};
    // A run to where it already stands stops a stunned entity on the spot.
    if (state == emSTATE_STUN && victim.Is(do_run)) RunTo(game.TheWorld(), victim, victim.Place());

    Kprotocol::KNPC_STATE_PROTOCOL notice;
    notice.set_npc_id(victim.sync.id());
    notice.set_state(Underlying(state));
    notice.set_time(ticks);
    notice.set_param(percent);
    game.TheWorld().Broadcast(victim.mapId, s2c_npcspecialstate, notice);
}

void GrantStateEffect(GameServer& game, Entity& entity, uint32_t skillId, int32_t ticks, MAGIC_ATTRIB attribute,
                      int32_t value) {
    // This is only told to the clients of the map: nothing is noted in Fighter, so the server
    // neither applies the attribute nor ends it.
    Kprotocol::STATE_EFFECT_SYNC effect;
    effect.set_npc_id(entity.sync.id());
    effect.set_skill_id(skillId);
    effect.set_skill_level(1);
    effect.set_left_time(ticks);
    effect.set_total_time(ticks);
    Kprotocol::KMagicAttrib& change = *effect.add_attribs();
    change.set_attrib_type(Underlying(attribute));
    // An attribute always carries its three values.
    for (const int32_t part : {value, 0, 0}) change.add_values(part);
    game.TheWorld().Broadcast(entity.mapId, s2c_syncstateeffect, effect);
}

void SetSafeArea(Entity& player, uint32_t state) { player.state.Get<SafeArea>().state = state; }

// Only the client hears of it; the damage in kSkills does not depend on a level.
void SetSkillLevel(Session& session, int32_t skillId, int32_t level) {
    Kprotocol::KFIGHTSKILL_SETSKILLLEVEL change;
    change.set_skill_id(skillId);
    change.set_skill_level(level);
    session.Send(s2c_fightskill_extend, {KE_FIGHTSKILL_PROTOCOL::S2C_SETSKILLLEVEL}, change);
}

void SetSkillPoints(Session& session, int32_t points) {
    Kprotocol::KFIGHTSKILL_SKILLPOINT left;
    left.set_skill_point(points);
    session.Send(s2c_fightskill_extend, {KE_FIGHTSKILL_PROTOCOL::S2C_SKILLPOINT}, left);
}

}  // namespace sandbox
