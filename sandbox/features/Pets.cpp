// The pets. Using the pet contract gives the piglet; the scripts ask through "PetCmd" for the battle queue, summoning,
// feeding, renaming and releasing, and hear each answer as a call of their own. A summoned pet is an entity of the
// world that keeps beside its master and strikes whatever he strikes; the monsters strike back.

#include <map>

#include <nlohmann/json.hpp>

#include "base/Numbers.h"
#include "engine/scene/Time.h"
#include "net/records/ItemRecords.h"
#include "net/records/WorldRecords.h"
#include "proto/PlayerEnums.h"
#include "sandbox/Sandbox.h"
#include "sandbox/features/Bag.h"
#include "sandbox/features/Combat.h"
#include "sandbox/features/Pets.h"

namespace sandbox {
namespace {

using nlohmann::json;
using enum S2CProto;

// The distances below are multiples of this, which makes them comparable with Place() and with
// mpsx and mpsy.
constexpr float kUnit = GameUtils::ServerToEngineScale;
/// The entity templates of the two pet templates.
constexpr uint32_t kPetEntities[] = {0, 201, 202};
constexpr int32_t kQueueSlots = 3;
/// Slot k of the queue takes pets from level 5k.
constexpr int32_t kLevelsPerSlot = 5;
// Multiplied by the present level, so each level costs more: 100 from level 1, 300 from level 3.
constexpr int32_t kExperiencePerLevel = 100;
constexpr int32_t kFoodExperience = 60;
constexpr int32_t kMaxLevel = 10;
constexpr int32_t kPetLife = 3000;
constexpr uint32_t kPetSpeed = 43;
constexpr int32_t kPetSkill = 301;
constexpr int64_t kPetDamage = 9;
// The pause between two strikes, two seconds in ticks.
constexpr int32_t kStrikeTicks = 2 * kTicksPerSecond;
constexpr float kFollowDistance = 2.5f * kUnit;
constexpr float kPetReach = 2 * kUnit;
// How far from the master a target is looked for when a cast names none.
constexpr float kSightOfTarget = 12 * kUnit;
constexpr uint32_t kBoarKingTemplate = 2;
constexpr int32_t kBoarKingSkills[] = {302, 303};

/// The result codes of the replies that the sandbox gives.
enum Result : int32_t { Ok = 0, LevelLimit = 5, NotInBattleQueue = 9, InvalidPetID = 10, NoEnoughItem = 12 };

// The inherited part is what can pass to another owner; the id and the summoned mark hold just for
// the present one.
struct Pet : PetGoods {
    int32_t id = 0;
    bool summoned = false;
};

// Lives in the role's state and is kept with it, while Companion below ends with the session.
struct Pets {
    std::map<int32_t, Pet> pets;
    // Holds pet ids, with -1 for an empty place. Its length stays kQueueSlots, which the index
    // checks below rely on.
    std::vector<int32_t> queue = std::vector<int32_t>(kQueueSlots, -1);
    bool autoSummon = false;
    // Only ever counts up, so the id of a released pet is not given again, and Sound can tell an
    // id that was never given.
    int32_t nextId = kFirstPetId;
};

// A pet is summoned for a session only, and comes back dismissed.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Pet, templateId, level, experience, name, growLimit, extraSkills,
                                                aptitudes, id)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Pets, pets, queue, autoSummon, nextId)

/// What an earlier run kept, but the pets of no template, level or id that the sandbox gives, and the places in the
/// battle queue that hold no pet of the role's.
Pets Sound(Pets kept) {
    const size_t count = kept.pets.size();
    std::erase_if(kept.pets, [&](const auto& entry) {
        const Pet& pet = entry.second;
        // The key must agree with the pet's own id, and the template must be a valid index of
        // kPetEntities, which Call uses unchecked: 1 and 2 pass, 0 and 3 do not.
        return entry.first != pet.id || pet.id < kFirstPetId || pet.id >= kept.nextId || pet.templateId < 1 ||
               pet.templateId >= std::size(kPetEntities) || pet.level < 1 || pet.level > kMaxLevel;
    });
    if (kept.pets.size() < count) Log::Warning("Sandbox: {0} kept pets are left out", count - kept.pets.size());
    // A kept queue of another length is cut or filled up with empty places.
    kept.queue.resize(kQueueSlots, -1);
    // Runs after the pets are sorted out, so places of dropped pets are emptied too. Of a pet that
    // is queued twice the last place survives: [5, 5, -1] becomes [-1, 5, -1], because the count
    // is taken anew for each place.
    for (int32_t& place : kept.queue)
        if (!kept.pets.contains(place) || std::ranges::count(kept.queue, place) > 1) place = -1;
    return kept;
}

/// On the session: the summoned pet's entity, its master's target and when it strikes next.
struct Companion {
    // 0 while no pet is out. The entity may leave the world before this is cleared, so it is
    // looked up each time.
    uint32_t entityId = 0;
    uint32_t targetId = 0;
    // In ticks of real time, as Accompany computes them.
    int64_t nextStrike = 0;
};

Pets& PetsOf(Session& session) { return session.role->state.Get<Pets>(); }
Companion& CompanionOf(Session& session) { return session.state.Get<Companion>(); }

// The pointer leads into a std::map, so it survives the adding or erasing of other pets, but not
// of this one.
Pet* FindPet(Session& session, int32_t id) {
    const auto found = PetsOf(session).pets.find(id);
    return found == PetsOf(session).pets.end() ? nullptr : &found->second;
}

// Most figures are derived from the level and not stored. At level 5 the next level costs 500, the
// battle points are 600, the highest potency is 20, and each of the four potencies is 5, or 10 in
// its final form.
Kprotocol::KPET_PROTOCOL_DATA RecordOf(const Pet& pet) {
    Kprotocol::KPET_PROTOCOL_DATA record;
    record.set_id(pet.id);
    record.set_template_id(pet.templateId);
    record.set_level(static_cast<uint32_t>(pet.level));
    record.set_experience(pet.experience);
    record.set_max_exp(kExperiencePerLevel * pet.level);
    record.set_life(kPetLife);
    record.set_summoned(pet.summoned ? 1 : 0);
    record.set_grow_limit(pet.growLimit);
    record.set_battlepoint(120 * pet.level);
    record.set_max_potency(static_cast<uint32_t>(4 * pet.level));
    for (const uint32_t aptitude : pet.aptitudes) {
        // Value and limit are added in step, so both lists have the same length and order.
        record.add_aptitudes(aptitude);
        record.add_aptitudes_ul(kAptitudeLimit);
    }
    for (const int32_t skill : pet.extraSkills) record.add_extra_skill_list(skill);
    for (int32_t slot = 0; slot < 4; ++slot) {
        record.add_potency(static_cast<uint32_t>(pet.level));
        record.add_final_potency(static_cast<uint32_t>(pet.level * 2));
    }
    record.set_pet_name(pet.name);
    return record;
}

/// The pet as the scripts' replies carry it.
json TableOf(const Pet& pet) {
    // The derived figures are taken from the record, so the scripts and the protocol cannot come
    // to differ.
    const Kprotocol::KPET_PROTOCOL_DATA record = RecordOf(pet);
    return {{"id", pet.id},
            {"templateId", pet.templateId},
            {"level", pet.level},
            {"exp", pet.experience},
            {"maxExp", record.max_exp()},
            {"life", record.life()},
            {"fightPower", record.battlepoint()},
            {"growLimit", record.grow_limit()},
            {"maxPotency", record.max_potency()},
            {"summoned", pet.summoned ? 1 : 0},
            {"name", pet.name},
            {"extraSkills", pet.extraSkills},
            {"aptitudes", record.aptitudes()},
            {"aptitudesUL", record.aptitudes_ul()},
            {"potency", record.potency()},
            {"finalPotency", record.final_potency()},
            {"itemLimits", json::object()}};
}

// Puts the reply's name in front of its arguments: "s2cSummon" with {7, Ok} is sent as
// ["s2cSummon", 7, 0].
void Answer(Session& session, const std::string& reply, json arguments) {
    // A single table stands for itself in a braced list.
    if (!arguments.is_array()) arguments = json::array({std::move(arguments)});
    arguments.insert(arguments.begin(), reply);
    session.CallClient(arguments);
}

void SendBase(Session& session) {
    const Pets& pets = PetsOf(session);
    Kprotocol::KPET_PROTOCOL_BASEDATA base;
    base.set_auto_summon(pets.autoSummon ? 1 : 0);
    // Empty places are sent as -1, so that the position in the list remains the slot.
    for (const int32_t slot : pets.queue) base.add_ar_battle_queue(slot);
    session.Send(s2c_synplayer_extend, {KE_PLAYER_PROTOCOL::emPLAYER_S2C_PET, KPET_SYNC_TYPE::emPET_SYNC_BASE}, base);
}

/// The answer to a request for the queue, which the server also sends when a pet comes or goes.
void AnswerQueue(Session& session) {
    // The queue is one nested argument, followed by the automatic summoning as 1 or 0.
    const Pets& pets = PetsOf(session);
    Answer(session, "s2cGetBattleQueue", {pets.queue, pets.autoSummon ? 1 : 0});
}

void SendAll(Session& session) {
    SendBase(session);
    for (const auto& [id, pet] : PetsOf(session).pets) SendPet(session, id);
}

// Can be called with no pet out. The entity is looked up before it is removed because it may be
// gone already. Resetting the companion drops the target and the strike time as well. Nothing is
// sent to the client, so callers give the answer.
void Dismiss(GameServer& game, Session& session) {
    Companion& companion = CompanionOf(session);
    if (companion.entityId != 0 && game.TheWorld().FindEntity(companion.entityId))
        game.TheWorld().RemoveEntity(companion.entityId);
    companion = {};
    for (auto& [id, pet] : PetsOf(session).pets) pet.summoned = false;
}

void Call(GameServer& game, Session& session, Pet& pet) {
    // Allows one pet at a time. It clears the summoned mark of every pet, this one's included, so
    // the mark must be set after it.
    Dismiss(game, session);
    World& world = game.TheWorld();
    const Entity& master = world.EntityOf(session);
    Entity entity{.mapId = master.mapId};
    Kprotocol::KNPC_SYNC& sync = entity.sync;
    sync.set_template_id(kPetEntities[pet.templateId]);
    sync.set_kind(Underlying(NpcKind::Pet));
    sync.set_name(pet.name);
    // Name and level are copied from the pet as it is now; Strike later uses this copy.
    sync.set_level(static_cast<uint32_t>(pet.level));
    sync.set_camp(master.sync.camp());
    sync.set_current_camp(master.sync.current_camp());
    sync.set_doing(Underlying(NPC_DOING::do_stand));
    sync.set_current_life(kPetLife);
    sync.set_current_life_max(kPetLife);
    sync.set_current_run_speed(kPetSpeed);
    sync.set_owner_id(static_cast<int32_t>(session.entityId));
    // One unit aside on both axes, so that the pet does not appear inside its master.
    sync.set_mpsx(master.sync.mpsx() + ToInt(kUnit));
    sync.set_mpsy(master.sync.mpsy() - ToInt(kUnit));
    // The id is kept and not a pointer, since the entity can leave the world while the session
    // goes on.
    CompanionOf(session).entityId = world.AddEntity(std::move(entity)).sync.id();
    pet.summoned = true;
}

/// What the master strikes becomes the pet's target.
void NoteTarget(GameServer& game, Session& session, const NPC_SKILL_COMMAND& cast) {
    Companion& companion = CompanionOf(session);
    if (companion.entityId == 0) return;
    // A cast at an entity carries this mark as its x and the target's id as its y.
    if (cast.nMpsX == NPC_SKILL_COMMAND::kAtEntity) {
        companion.targetId = static_cast<uint32_t>(cast.nMpsY);
        return;
    }
    World& world = game.TheWorld();
    const Entity& master = world.EntityOf(session);
    // A cast at no particular entity takes the nearest living monster on the master's map within
    // 12 units. If there is none, the earlier target stays.
    float nearest = kSightOfTarget;
    for (const auto& [id, entity] : world.entities) {
        const float distance = glm::distance(entity.Place(), master.Place());
        if (static_cast<NpcKind>(entity.sync.kind()) == NpcKind::Normal && entity.mapId == master.mapId &&
            entity.sync.current_life() > 0 && distance < nearest) {
            nearest = distance;
            companion.targetId = id;
        }
    }
}

// Shows the cast to the map and then deals the damage, which grows with the level: a pet of level
// 5 does 45.
void Strike(GameServer& game, Entity& pet, Entity& target) {
    Kprotocol::NPC_SKILL_SYNC cast;
    cast.set_id(pet.sync.id());
    cast.set_skill_id(kPetSkill);
    cast.set_skill_level(1);
    cast.set_mpsx(NPC_SKILL_COMMAND::kAtEntity);
    cast.set_mpsy(static_cast<int32_t>(target.sync.id()));
    game.TheWorld().Broadcast(pet.mapId, s2c_skillcast, cast);
    Hurt(game, target, pet.sync.id(), kPetDamage * pet.sync.level());
}

/// Each step the pet strikes its master's target when it can reach it, runs to it when it cannot, and otherwise
/// keeps beside its master.
void Accompany(GameServer& game, Session& session) {
    Companion& companion = CompanionOf(session);
    World& world = game.TheWorld();
    Entity* pet = companion.entityId ? world.FindEntity(companion.entityId) : nullptr;
    // The pet's entity can be gone although its id is still noted; then there is nothing to do
    // until the next summoning or dismissal.
    if (!pet) return;
    const Entity& master = world.EntityOf(session);
    Entity* target = companion.targetId ? world.FindEntity(companion.targetId) : nullptr;
    // A target that is dead or on another map counts as none, and its id is forgotten below, so
    // the pet turns back to its master.
    if (target && (target->sync.current_life() <= 0 || target->mapId != pet->mapId)) target = nullptr;
    if (!target) companion.targetId = 0;
    const int64_t now = ToInt<int64_t>(Time::PreciseReal() * kTicksPerSecond);
    if (target && glm::distance(pet->Place(), target->Place()) <= kPetReach) {
        // Within reach the pet waits here for the end of its run and of the pause, instead of
        // going on to the code that moves it.
        if (now < companion.nextStrike || pet->Is(NPC_DOING::do_run)) return;
        companion.nextStrike = now + kStrikeTicks;
        return Strike(game, *pet, *target);
    }
    const Entity& goal = target ? *target : master;
    // A run to a target ends at 1.6 units, well inside the reach of 2.
    const float keep = target ? kPetReach * 0.8f : kFollowDistance;
    // The extra unit keeps the pet from setting off at each small step of its master: it follows
    // once it is more than 3.5 units away and halts at 2.5. A run under way is not restarted.
    if (glm::distance(pet->Place(), goal.Place()) <= keep + kUnit || pet->Is(NPC_DOING::do_run)) return;
    // Lies on the line from the goal to the pet, so the pet stops on the side it comes from. The
    // distance checked above is never zero here, which leaves a direction to normalize.
    const Vector2 beside = goal.Place() + Normalized(pet->Place() - goal.Place()) * keep;
    world.StartRun(*pet, ToInt(beside.x), ToInt(beside.y));
}

void OnUseItem(Session& session, const UseItem& request) {
    const ItemPos place(request.byRoom, request.byX, request.byY);
    // Identifies the item by what lies at that place in the bag; uses of other items are ignored.
    if (ItemIndexAt(session, place) != SampleItems::kPetContract) return;
    TakeItemAt(session, place);
    GivePet(session, PetGoods{});
}

void PutInQueue(Session& session, int32_t index, int32_t id) {
    Pets& pets = PetsOf(session);
    const Pet* pet = FindPet(session, id);
    const bool fits = index >= 0 && index < kQueueSlots;
    // An unknown pet or slot is reported before a low level. Slot 0 takes any pet, slot 1 needs
    // level 5, slot 2 level 10, which is also the highest.
    Result result = !pet || !fits ? InvalidPetID : pet->level < index * kLevelsPerSlot ? LevelLimit : Ok;
    if (result == Ok) {
        // The pet leaves its old place first, so it never stands in two. Whoever held the new
        // place drops out of the queue.
        std::ranges::replace(pets.queue, id, -1);
        pets.queue[static_cast<size_t>(index)] = id;
    }
    Answer(session, "s2cPutPetInBattleQueue", {result, index, id});
}

void RemoveFromQueue(GameServer& game, Session& session, int32_t index) {
    Pets& pets = PetsOf(session);
    // The range is tested before the index is used, and an empty place counts as nothing to
    // remove.
    const bool fits = index >= 0 && index < kQueueSlots && pets.queue[static_cast<size_t>(index)] >= 0;
    if (fits) {
        // Only queued pets can be summoned, so one that leaves the queue is dismissed. This comes
        // before the place is emptied, as the pet's id is read from there.
        if (Pet* pet = FindPet(session, pets.queue[static_cast<size_t>(index)]); pet && pet->summoned)
            Dismiss(game, session);
        pets.queue[static_cast<size_t>(index)] = -1;
    }
    Answer(session, "s2cRemovePetFromBattleQueue", {fits ? Ok : NotInBattleQueue, index});
}

void Summon(GameServer& game, Session& session, int32_t id) {
    Pet* pet = FindPet(session, id);
    const bool queued = pet && std::ranges::count(PetsOf(session).queue, id) > 0;
    // Tells a pet that is not in the queue from an id that the role does not have.
    if (!queued) return Answer(session, "s2cSummon", {id, pet ? NotInBattleQueue : InvalidPetID});
    Call(game, session, *pet);
    Answer(session, "s2cSummon", {id, Ok});
    // Sent after Call, so that the record carries the new summoned mark.
    SendPet(session, id);
}

void Feed(Session& session, int32_t id) {
    Pet* pet = FindPet(session, id);
    if (!pet) return Answer(session, "s2cUseItem", {id, json::object(), InvalidPetID});
    // The food is taken once the pet is known to exist; without food the pet is answered
    // unchanged.
    if (!TakeItems(session, SampleItems::kPetFood, 1))
        return Answer(session, "s2cUseItem", {id, TableOf(*pet), NoEnoughItem});
    pet->experience += kFoodExperience;
    // What is left over counts towards the next level: at level 1 two meals make 120, which gives
    // level 2 with 20 remaining. At the highest level the loop stops and experience just adds up.
    while (pet->level < kMaxLevel && pet->experience >= kExperiencePerLevel * pet->level) {
        pet->experience -= kExperiencePerLevel * pet->level;
        ++pet->level;
    }
    Answer(session, "s2cUseItem", {id, TableOf(*pet), Ok});
}

void Rename(Session& session, int32_t id, const std::string& name) {
    Pet* pet = FindPet(session, id);
    // An unknown pet gets no reply at all, unlike in Feed and Summon.
    if (!pet) return;
    pet->name = name;
    Answer(session, "s2cGetPet", {TableOf(*pet)});
}

// Giving up a pet is taking it and letting the returned goods go.
void Release(GameServer& game, Session& session, int32_t id) { TakePet(game, session, id); }

void OnCommand(GameServer& game, Session& session, const json& arguments) {
    const std::string request = arguments.at(0);
    // Reads an argument only when a branch asks for it, so short requests such as GetBattleQueue
    // need nothing after the name. A missing or non-numeric argument throws.
    const auto number = [&](size_t index) { return arguments.at(index).get<int32_t>(); };
    if (request == "GetBattleQueue") {
        AnswerQueue(session);
    } else if (request == "PutPetInBattleQueue") {
        PutInQueue(session, number(1), number(2));
    } else if (request == "RemovePetFromBattleQueue") {
        RemoveFromQueue(game, session, number(1));
    } else if (request == "Summon") {
        Summon(game, session, number(1));
    } else if (request == "Recall") {
        // Whatever pet is out goes back; the id in the request is merely repeated in the reply.
        Dismiss(game, session);
        Answer(session, "s2cRecall", {number(1), Ok});
    } else if (request == "UseItem") {
        Feed(session, number(1));
    } else if (request == "Rename") {
        Rename(session, number(1), arguments.at(2).get<std::string>());
    } else if (request == "Release") {
        Release(game, session, number(1));
    } else if (request == "GetPet") {
        if (const Pet* pet = FindPet(session, number(1))) Answer(session, "s2cGetPet", {TableOf(*pet)});
    } else if (request == "IsAutoSummon") {
        Answer(session, "s2cIsAutoSummon", {PetsOf(session).autoSummon ? 1 : 0});
    }
}

const Feature kPets("Pets", [](Sandbox& sandbox) {
    GameServer& game = sandbox.game;
    sandbox.roles.Keep("pets",
                       {[](Role& role) { return json(role.state.Get<Pets>()); },
                        [](Role& role, const json& kept) { role.state.Get<Pets>() = Sound(kept.get<Pets>()); }});
    // Gives the client the queue and all pets each time its character has been sent.
    game.When(GameServer::Moment::CharacterSent, SendAll);
    // Takes the pet's entity out of the world along with its master.
    game.When(GameServer::Moment::Left, [&game](Session& session) { Dismiss(game, session); });
    game.On<UseItem>(OnUseItem);
    game.On<NPC_SKILL_COMMAND>(std::bind_front(NoteTarget, std::ref(game)));
    game.OnScript("PetCmd", std::bind_front(OnCommand, std::ref(game)));
    // Runs once a tick for each session, the same measure in which the pause between strikes is
    // counted.
    game.Every(1.0 / kTicksPerSecond, [&game](Session& session) { Accompany(game, session); });
});

}  // namespace

// Sends the whole record, so it serves for a new pet as well as a changed one. An unknown id sends
// nothing.
void SendPet(Session& session, int32_t petId) {
    const Pet* pet = FindPet(session, petId);
    if (!pet) return;
    session.Send(s2c_synplayer_extend, {KE_PLAYER_PROTOCOL::emPLAYER_S2C_PET, KPET_SYNC_TYPE::emPET_SYNC_DATA},
                 RecordOf(*pet));
}

// 0 when no pet is out. The id is not checked against the world.
uint32_t SummonedPetEntity(Session& session) { return CompanionOf(session).entityId; }

std::optional<PetGoods> PetGoodsOf(Session& session, int32_t petId) {
    const Pet* pet = FindPet(session, petId);
    // Copies just the goods; the id and the summoned mark stay behind.
    return pet ? std::optional<PetGoods>(*pet) : std::nullopt;
}

std::optional<PetGoods> TakePet(GameServer& game, Session& session, int32_t petId) {
    const Pet* pet = FindPet(session, petId);
    if (!pet) return std::nullopt;
    // Done while the pet is still in the map, so that its entity does not outlive it.
    if (pet->summoned) Dismiss(game, session);
    // A copy, because the pointer is void once the pet is erased.
    PetGoods goods = *pet;
    Pets& pets = PetsOf(session);
    pets.pets.erase(petId);
    // Empties the pet's place in the queue before AnswerQueue sends it; otherwise the client would
    // see an id it was just told to delete.
    std::ranges::replace(pets.queue, petId, -1);
    Kprotocol::KPET_PROTOCOL_DEL removal;
    removal.set_id(petId);
    session.Send(s2c_synplayer_extend, {KE_PLAYER_PROTOCOL::emPLAYER_S2C_PET, KPET_SYNC_TYPE::emPET_SYNC_DEL}, removal);
    AnswerQueue(session);
    return goods;
}

int32_t GivePet(Session& session, const PetGoods& goods) {
    Pets& pets = PetsOf(session);
    // The new id has no entry yet, so the map creates one with default values.
    Pet& pet = pets.pets[pets.nextId];
    // Assigns the goods alone, which leaves the new pet not summoned, whatever its state was with
    // an earlier owner.
    static_cast<PetGoods&>(pet) = goods;
    pet.id = pets.nextId++;
    // The client learns of the pet first and gets the queue after it.
    SendPet(session, pet.id);
    AnswerQueue(session);
    return pet.id;
}

// Works from the goods alone, so it can show a pet that belongs to no role at the moment. The
// battle points and potencies follow the same formulas as in RecordOf, and a change to one must be
// made in the other.
Kprotocol::KViewPetInfo ViewOf(const PetGoods& pet) {
    Kprotocol::KViewPetInfo view;
    view.set_template_id(pet.templateId);
    view.set_level(static_cast<uint32_t>(pet.level));
    view.set_experience(pet.experience);
    view.set_life_span(kPetLife);
    view.set_grow_limit(pet.growLimit);
    for (const uint32_t aptitude : pet.aptitudes) {
        view.add_aptitudes(aptitude);
        view.add_aptitudesul(kAptitudeLimit);
    }
    for (int32_t slot = 0; slot < 4; ++slot) {
        view.add_potency(static_cast<uint32_t>(pet.level));
        view.add_final_potency(static_cast<uint32_t>(pet.level * 2));
    }
    for (const int32_t skill : pet.extraSkills) view.add_extra_skills_list(skill);
    view.set_fight_power(120 * pet.level);
    view.set_name(pet.name);
    return view;
}

// Comes at level 5, enough for the second slot of the queue, and appears in the world as entity
// template 202.
PetGoods TamedBoarKing() {
    return {.templateId = kBoarKingTemplate,
            .level = 5,
            .name = "山豬王",
            .growLimit = 80,
            .extraSkills = {std::begin(kBoarKingSkills), std::end(kBoarKingSkills)},
            .aptitudes = {720, 700, 740, 690, 710, 730}};
}

}  // namespace sandbox
