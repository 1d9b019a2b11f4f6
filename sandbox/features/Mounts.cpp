// Riding, alone or with one passenger, and a flight over the village. The merchant hands out a horse to whoever talks
// to her, and sends those who have one on the flight; the wardrobe gives either horse, and chooses the one to ride.

#include "sandbox/features/Mounts.h"

#include <set>

#include "engine/scene/Time.h"
#include "net/records/ItemRecords.h"
#include "net/records/MountRecords.h"
#include "net/records/WorldRecords.h"
#include "proto/ItemEnums.h"
#include "proto/PlayerEnums.h"
#include "sandbox/Sandbox.h"
#include "sandbox/features/Population.h"
#include "sandbox/features/Tasks.h"
#include "sandbox/features/Wardrobe.h"

namespace sandbox {
namespace {

namespace K = Kprotocol;
using enum emRIDEMODE;
using enum enumMSG_ID;
using enum MUTIPM_SYNCPROTOCOL;
using enum S2CProto;

// Counts driver and passenger, and also serves as the number of the passenger's seat in the
// records that Board and ShowRide send.
constexpr int32_t kSeats = 2;
/// Where the table "resnameid" begins each series of models.
constexpr uint32_t kHorses = 100, kWings = 100, kMasks = 600;
// Added to a series' start it gives the model, 101 for the wings and 601 for the mask; by itself
// it is the id under which the wardrobe knows them.
constexpr uint32_t kOnlyLook = 1;
constexpr int32_t kRoundPath = 1;
// Sets how closely a passenger keeps to the driver, and how late a finished flight may be noticed.
constexpr double kCarrySeconds = 0.1;

/// In a role's state: the horse that it rides, and every horse that it has.
struct Stable {
    // Stays set when the role gets off: whether it is mounted at the moment is in the ride mode of
    // its entity.
    std::optional<Horse> horse;
    // Holds the ridden horse too, since Equip and the loading of "stable" both insert it.
    std::set<Horse> owned;
};

// Ids come from the client and from kept state, so they are checked before the cast: 1 and 2 pass,
// while 0 or 3 gives no horse.
std::optional<Horse> HorseOf(uint32_t id) {
    if (id == Underlying(Horse::Single) || id == Underlying(Horse::Shared)) return static_cast<Horse>(id);
    return std::nullopt;
}

/// In an entity's state.
struct Riding {
    // The entity id of the driver whose invitation is open, or 0. A later invitation replaces an
    // earlier one, and any reply uses it up.
    uint32_t invitedBy = 0;
    /// In real time.
    double takeOff = 0;
};

// Reads the player record without a check, so the entity must be a player's.
emRIDEMODE ModeOf(const Entity& player) { return static_cast<emRIDEMODE>(player.player->ride().ride_mode()); }

// The tie between the two riders is held on the passenger's side alone, as the driver's id in its
// ride record, so the passenger is found by a search of the whole world.
Entity* PassengerOf(World& world, const Entity& driver) {
    for (auto& [id, entity] : world.entities)
        if (entity.player && entity.player->ride().driver_id() == driver.sync.id()) return &entity;
    return nullptr;
}

// A player without a session is passed over, so callers can address both riders without asking
// which of them has a client.
void Tell(GameServer& game, uint32_t playerId, MUTIPM_SYNCPROTOCOL what, const ProtoMessage& message) {
    if (Session* session = game.SessionOf(playerId)) session->Send(s2c_multippl, {what}, message);
}

// What the parameter means depends on the message: a player's id for entering, leaving and
// refusing, the result code when a guest cannot be added.
void Notify(GameServer& game, uint32_t playerId, enumMSG_ID what, uint32_t parameter) {
    K::SHOW_MSG_SYNC notice;
    notice.set_msg_id(Underlying(what));
    notice.add_params_uint(parameter);
    if (Session* session = game.SessionOf(playerId)) session->Send(s2c_msgshow, notice);
}

// Replaces the whole ride record, so a call without a driver also clears the seat and the tie that
// PassengerOf searches for. Changes of mode go through here, which keeps the server's record and
// what the map is told the same.
void ShowRide(GameServer& game, Entity& player, emRIDEMODE mode, uint32_t driverId = 0) {
    K::S2C_ITEM_RIDE change;
    change.set_player_id(player.sync.id());
    change.mutable_ride()->set_ride_mode(Underlying(mode));
    change.mutable_ride()->set_ride_pos(driverId != 0 ? kSeats : 0);
    change.mutable_ride()->set_driver_id(driverId);
    *player.player->mutable_ride() = change.ride();
    game.TheWorld().Broadcast(player.mapId, s2c_itemride, change);
}

// Checks everything at the moment of boarding, because an invitation may be answered long after it
// was made. A driver who no longer has the two-seated horse out is dropped without a word; a taken
// seat or a guest already on a horse is reported to the driver alone.
void Board(GameServer& game, Entity& driver, Entity& guest) {
    const uint32_t driverId = driver.sync.id(), guestId = guest.sync.id();
    if (ModeOf(driver) != RM_MULTI_DRIVER) return;
    const auto refuse = [&](KE_MP_RESULT why) { Notify(game, driverId, MSG_TARGET_CANNOT_ADD_MP, Underlying(why)); };
    if (PassengerOf(game.TheWorld(), driver)) return refuse(KE_MP_RESULT::emKMP_RESULT_FULL);
    if (ModeOf(guest) != RM_NULL) return refuse(KE_MP_RESULT::emKMP_RESULT_IN_RIDEHORSE);

    K::S2C_MP_ADD_MEMBER added;
    added.set_pos(kSeats);
    added.set_member_id(guestId);
    // The driver has had the group since mounting and needs just the new member, while the guest
    // knows nothing of it yet and gets the whole group.
    Tell(game, driverId, enumMP_SYNC_ADD_MEMBER, added);
    K::S2C_MP_ALL_MEMBER_INFO group;
    group.set_driver_id(driverId);
    // The group goes by its driver's entity id, the same number that Ride sends when the group is
    // created.
    group.set_mpid(static_cast<int32_t>(driverId));
    group.set_max_count(kSeats);
    for (const uint32_t member : {driverId, guestId}) group.add_members(member);
    Tell(game, guestId, enumMP_SYNC_ALL_MEMBER_INFO, group);

    // From here on CarryAll sets the guest's position, so its own range of wandering is brought to
    // zero.
    guest.state.Get<Wandering>().radius = 0;
    ShowRide(game, guest, RM_MULTI_PASSENGER, driverId);
    for (const uint32_t member : {driverId, guestId}) Notify(game, member, MSG_MP_ENTER, guestId);
}

// Takes the driver's id from the passenger's own record, so the messages must come before ShowRide
// clears it. It also serves when the driver is gone, as Tell and Notify skip whoever has no
// session.
void SetDown(GameServer& game, Entity& passenger) {
    K::S2C_MP_DEL_MEMBER left;
    left.set_member_id(passenger.sync.id());
    for (const uint32_t member : {passenger.player->ride().driver_id(), passenger.sync.id()}) {
        Tell(game, member, enumMP_SYNC_DEL_MEMBER, left);
        Notify(game, member, MSG_MP_LEAVE, passenger.sync.id());
    }
    ShowRide(game, passenger, RM_NULL);
}

// An id sent by a client may name any entity; one without a player record, such as a monster,
// counts as not found.
Entity* FindPlayer(World& world, uint32_t id) {
    Entity* entity = world.FindEntity(id);
    return entity && entity->player ? entity : nullptr;
}

void AnswerInvitation(GameServer& game, Entity& guest, const C2S_MP_REPLY_INVITE_ADD& reply) {
    // The invitation is used up before the reply is looked at. If driver 7 invited and the reply
    // names 9, nothing happens and the invitation is gone as well.
    Entity* driver = FindPlayer(game.TheWorld(), std::exchange(guest.state.Get<Riding>().invitedBy, 0));
    if (!driver || driver->sync.id() != static_cast<uint32_t>(reply.nPlayerId)) return;
    if (reply.byResult != 0)
        Board(game, *driver, guest);
    else
        Notify(game, driver->sync.id(), MSG_MP_REFUSE_INVITE_ADD, guest.sync.id());
}

// Reads the record twice: first its head, for the command, and then as the record that belongs to
// that command. Other commands are ignored.
void AnswerGroupRequest(GameServer& game, Session& session, ByteView record) {
    using enum MUTIPM_APPLYPROTOCOL;
    World& world = game.TheWorld();
    Entity& own = world.EntityOf(session);
    // A removal is read through the invitation's record too, which relies on both holding the
    // player's id at the same place. Being a lambda, it reads the id just for the commands that
    // need it.
    const auto named = [&] { return FindPlayer(world, Protocol::Read<C2S_MP_INVITE_ADD>(record).nPlayerId); };
    switch (Protocol::Read<SMP_PROTOCOL_HEAD>(record).nCmd) {
        case enumMP_COMMAND_INVITE_ADD:
            if (Entity* guest = named()) InviteToRide(game, own, *guest);
            return;
        case enumMP_COMMAND_REPLY_INVITE_ADD:
            return AnswerInvitation(game, own, Protocol::Read<C2S_MP_REPLY_INVITE_ADD>(record));
        case enumMP_COMMAND_APPLY_DEL:
            // A driver can put off only their own passenger; naming someone who rides with another
            // does nothing. A passenger who wants to get off does so through ITEM_RIDE.
            if (Entity* rider = named(); rider && rider == PassengerOf(world, own)) SetDown(game, *rider);
            return;
        default: return;
    }
}

// The client's mode counts only as on or off; which mode it becomes follows from the horse kept
// for the role. Getting off needs no horse, since a passenger may have none.
void AnswerRide(GameServer& game, Session& session, const ITEM_RIDE& request) {
    const std::optional<Horse> horse = session.role->state.Get<Stable>().horse;
    Entity& own = game.TheWorld().EntityOf(session);
    if (request.eRideMode == RM_NULL)
        Ride(game, own, RM_NULL);
    else if (horse)
        Ride(game, own, horse == Horse::Shared ? RM_MULTI_DRIVER : RM_SINGLE);
}

void AnswerTalk(GameServer& game, Session& session, const PLAYER_DIALOG_NPC_COMMAND& talk) {
    const Entity* other = game.TheWorld().FindEntity(talk.nNpcId);
    // Goes by template and not by entity id, so any entity of the merchant's breed will do.
    if (!other || other->sync.template_id() != Underlying(Breed::Merchant)) return;
    // The merchant's business with the role's tasks comes first: a hand-in is no call for a horse or a flight.
    if (HasTaskTalk(session, other->sync.template_id())) return;
    Entity& own = game.TheWorld().EntityOf(session);
    // The horse is kept with the role, so one who was given it in an earlier session goes straight
    // to the flight.
    if (session.role->state.Get<Stable>().horse) return StartFlight(game, own);
    Equip(game, own, Horse::Single);
    session.CallClient({"Tip", "阿蓮借給你一匹馬：點一下搖桿就能上馬"});
}

void AnswerWardrobe(GameServer& game, Session& session, const nlohmann::json& arguments) {
    using enum KE_WardrobeType;
    // The arguments are the method, the kind of wardrobe and the id of the look. Other kinds and
    // unknown horses end here.
    const std::string method = arguments.at(0);
    const std::optional<Horse> horse = HorseOf(arguments.at(2));
    if (arguments.at(1) != Underlying(emWARDROBE_HORSE) || !horse) return;
    Stable& stable = session.role->state.Get<Stable>();
    // insert() reports whether the horse is new, so a repeated activation is not announced again.
    // Equipping asks for a horse that is owned and not yet chosen, because Equip makes the rider
    // get off even when the horse stays the same.
    if (method == "ApplyActivation" && stable.owned.insert(*horse).second)
        ActivateLook(session, emWARDROBE_HORSE, Underlying(*horse));
    else if (method == "ApplyEquip" && stable.owned.contains(*horse) && stable.horse != horse)
        Equip(game, game.TheWorld().EntityOf(session), *horse);
}

/// The horses that it has besides the one it rides, which comes last, as the one worn.
void SendStable(GameServer& game, Session& session) {
    const Stable& stable = session.role->state.Get<Stable>();
    // The ridden horse is left out because Equip grants it below.
    for (const Horse horse : stable.owned)
        if (horse != stable.horse) GrantLook(session, KE_WardrobeType::emWARDROBE_HORSE, Underlying(horse), false);
    // Equip also sets the models of horse, wings and mask on the player record again, as just the
    // kinds of horse are kept between sessions.
    if (stable.horse) Equip(game, game.TheWorld().EntityOf(session), *stable.horse);
}

// Without a session there is no client to place, and the position in the sync record is all that
// changes; nothing is sent from here.
void Put(GameServer& game, Entity& player, int32_t x, int32_t y) {
    if (Session* session = game.SessionOf(player.sync.id())) return game.TheWorld().Place(*session, x, y);
    player.sync.set_mpsx(x);
    player.sync.set_mpsy(y);
}

void Fly(Entity& player) {
    K::KNPC_SYNC& sync = player.sync;
    // Worked out from the take-off time and not counted up, so uneven steps do not add up to an
    // error. Two seconds after take-off the frame is 2 * kTicksPerSecond, a quarter of the
    // eight-second round.
    sync.set_fly_curframe(ToInt((Time::PreciseReal() - player.state.Get<Riding>().takeOff) * kTicksPerSecond));
    // Steps rarely meet the last frame exactly, hence the comparison by >=. Standing again ends
    // the calls from CarryAll and lets Movement accept the player's runs once more.
    if (static_cast<int32_t>(sync.fly_curframe()) >= kFlightTicks) sync.set_doing(Underlying(NPC_DOING::do_stand));
}

// Moves flights on and keeps passengers on their driver's spot. A passenger is set down when the
// driver has left the world, is on another map or no longer drives, so no other code has to watch
// for those cases.
void CarryAll(GameServer& game) {
    for (auto& [id, entity] : game.TheWorld().entities) {
        // Comes before the checks for passengers, which would skip an entity that flies.
        if (entity.Is(NPC_DOING::do_flyanim)) Fly(entity);
        if (!entity.player || ModeOf(entity) != RM_MULTI_PASSENGER) continue;
        const Entity* driver = FindPlayer(game.TheWorld(), entity.player->ride().driver_id());
        if (driver && driver->mapId == entity.mapId && ModeOf(*driver) == RM_MULTI_DRIVER)
            Put(game, entity, driver->sync.mpsx(), driver->sync.mpsy());
        else
            SetDown(game, entity);
    }
}

const Feature kMounts("Mounts", [](Sandbox& sandbox) {
    // std::bind_front copies what it is given, so the game goes in as a reference wrapper.
    const auto game = std::ref(sandbox.game);
    // The horse that the role rides, by its kind; 0 for none.
    sandbox.roles.Keep("stable", {[](Role& role) {
                                      const std::optional<Horse> horse = role.state.Get<Stable>().horse;
                                      return nlohmann::json(horse ? Underlying(*horse) : 0);
                                  },
                                  [](Role& role, const nlohmann::json& kept) {
                                      Stable& stable = role.state.Get<Stable>();
                                      // A kept 0, or a kind that is not known, becomes no horse.
                                      stable.horse = HorseOf(kept.get<uint32_t>());
                                      // Keeps the ridden horse among the owned ones whether
                                      // "horses" is loaded before, after or not at all.
                                      if (stable.horse) stable.owned.insert(*stable.horse);
                                  }});
    // Every horse that it has, by kind.
    sandbox.roles.Keep("horses", {[](Role& role) {
                                      nlohmann::json kinds = nlohmann::json::array();
                                      for (const Horse horse : role.state.Get<Stable>().owned)
                                          kinds.push_back(Underlying(horse));
                                      return kinds;
                                  },
                                  [](Role& role, const nlohmann::json& kept) {
                                      // Adds to the set instead of replacing it, so the horse that
                                      // "stable" put there remains. Unknown kinds are passed over.
                                      for (const nlohmann::json& kind : kept)
                                          if (const std::optional<Horse> horse = HorseOf(kind.get<uint32_t>()))
                                              role.state.Get<Stable>().owned.insert(*horse);
                                  }});
    sandbox.game.OnScript("WardRobeCmd", std::bind_front(AnswerWardrobe, game));
    sandbox.game.On<ITEM_RIDE>(std::bind_front(AnswerRide, game));
    sandbox.game.On<PLAYER_DIALOG_NPC_COMMAND>(std::bind_front(AnswerTalk, game));
    sandbox.game.On(C2SProto::c2s_multippl, std::bind_front(AnswerGroupRequest, game));
    sandbox.game.Every(kCarrySeconds, [game] { CarryAll(game); });
    sandbox.game.When(GameServer::Moment::LoginEnded, std::bind_front(SendStable, game));
});

}  // namespace

// The rider gets off first because the mode belongs to the horse: Single is ridden alone, Shared
// as a driver. The models follow by addition: Single gives horse 101 with wings 101, Shared gives
// horse 102 with 0 for the wings, and both give mask 601.
void Equip(GameServer& game, Entity& player, Horse horse) {
    using enum KE_WardrobeType;
    Ride(game, player, RM_NULL);
    player.player->set_horse_res_id(kHorses + Underlying(horse));
    const bool hasWings = horse == Horse::Single;
    player.player->set_back_res_id(hasWings ? kWings + kOnlyLook : 0);
    player.player->set_mask_resid(kMasks + kOnlyLook);
    // The player's own client is skipped in the loop, as it is told by the wardrobe grants below.
    Session* own = game.SessionOf(player.sync.id());
    for (Session* session : game.Players())
        if (session != own && session->role->mapId == player.mapId) session->Send(s2c_syncplayer, *player.player);
    // Without a session there is no role whose stable could be changed; such a player has just the
    // looks.
    if (!own) return;

    Stable& stable = own->role->state.Get<Stable>();
    stable.horse = horse;
    stable.owned.insert(horse);
    GrantLook(*own, emWARDROBE_HORSE, Underlying(horse));
    // On the shared horse the wings are still granted, but not as worn.
    GrantLook(*own, emWARDROBE_BACK, kOnlyLook, hasWings);
    GrantLook(*own, emWARDROBE_MASK, kOnlyLook);
}

void Ride(GameServer& game, Entity& player, emRIDEMODE mode) {
    const emRIDEMODE present = ModeOf(player);
    // Compares only mounted with not mounted. A rider on the single horse who asks for the shared
    // one is therefore ignored; the way to change is to get off first, as Equip does.
    if ((present == RM_NULL) == (mode == RM_NULL)) return;
    // Past the check above, someone who already rides can only be getting off. For a passenger
    // SetDown does all of it, and the driver's group goes on.
    if (present == RM_MULTI_PASSENGER) return SetDown(game, player);
    if (present == RM_MULTI_DRIVER) {
        // The passenger leaves while the group still exists; then the driver is told that it is
        // disbanded, and last the driver's own ride ends.
        if (Entity* passenger = PassengerOf(game.TheWorld(), player)) SetDown(game, *passenger);
        Tell(game, player.sync.id(), enumMP_SYNC_DISBAND, K::S2C_MP_DISBAND());
    }
    ShowRide(game, player, mode);
    // A group exists from the moment the driver mounts, even with the second seat empty.
    if (mode != RM_MULTI_DRIVER) return;
    K::S2C_MP_CREATE_SUCCESS created;
    created.set_mpid(static_cast<int32_t>(player.sync.id()));
    created.set_max_count(kSeats);
    Tell(game, player.sync.id(), enumMP_SYNC_CREATE_SUCCESS, created);
}

// Asks a guest with a client and does no more: Board's checks wait for the reply, since seat and
// horses may change until then.
void InviteToRide(GameServer& game, Entity& driver, Entity& guest) {
    if (!game.SessionOf(guest.sync.id())) return Board(game, driver, guest);
    guest.state.Get<Riding>().invitedBy = driver.sync.id();
    K::S2C_MP_INVITE_ADD invitation;
    invitation.set_driver_id(driver.sync.id());
    invitation.set_name(driver.sync.name());
    Tell(game, guest.sync.id(), enumMP_SYNC_INVITE_ADD, invitation);
}

void StartFlight(GameServer& game, Entity& player) {
    // Also sets down a passenger, who would otherwise have to follow the flight.
    Ride(game, player, RM_NULL);
    // The round ends where new roles begin.
    Put(game, player, Role::kStartX, Role::kStartY);
    // Must be renewed for each flight: with the time of an earlier one, the next CarryAll would
    // take the round for finished.
    player.state.Get<Riding>().takeOff = Time::PreciseReal();
    player.sync.set_doing(Underlying(NPC_DOING::do_flyanim));
    player.sync.set_fly_path(kRoundPath);
    player.sync.set_fly_frame(kFlightTicks);
    player.sync.set_fly_curframe(0);

    K::KPLAYER_SYNC_FLYPATH flight;
    flight.set_npc_id(player.sync.id());
    flight.set_fly_path(kRoundPath);
    flight.set_fly_time(kFlightTicks);
    // The flier's own client is among the receivers and needs the record as much as the onlookers
    // do.
    for (Session* session : game.Players())
        if (session->role->mapId == player.mapId)
            session->Send(s2c_synplayer_extend, {KE_PLAYER_PROTOCOL::emPLAYER_S2C_NPC_MOVE_AREA}, flight);
}

}  // namespace sandbox
