// A role owns and wears the looks with which it was made, and can get and change clothes. Others see no change. The
// horses of the wardrobe are the mounts' own.

#include "sandbox/features/Wardrobe.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "base/Numbers.h"
#include "engine/scene/Time.h"
#include "proto/ItemEnums.h"
#include "proto/PlayerEnums.h"
#include "proto/kprotocol.pb.h"
#include "sandbox/Sandbox.h"

namespace sandbox {
namespace {

using enum KE_WardrobeType;
using enum WARDROBE_SYNC_TYPE;
using enum WardrobeStatusType;

// In seconds, for it is both added to real time and sent as the time-out of a renewal.
constexpr uint32_t kDay = 86400;
constexpr uint32_t kFirstHead = 1;

// The state of a role's clothes, reached through `ClothesOf`. An end of `HUGE_VAL` stands for
// clothes that never end, so the plain comparisons with the current time hold for them too.
struct Clothes {
    /// When each owned id ends, in real time; 0 once it has.
    std::map<uint32_t, double> ends;
    // 0 while nothing has been put on; `SendWardrobe` then puts on the first clothes.
    uint32_t worn = 0;
};

Clothes& ClothesOf(const Session& session) { return session.role->state.Get<Clothes>(); }

/// How clothes are kept from one run to the next, whose real time begins anew: when each ends by the calendar, in
/// seconds, with `kNever` for clothes that never end and 0 for those that have.
struct KeptClothes {
    // JSON has no number for infinity, so an endless end needs a mark of its own. It is negative,
    // so `Taken` must test for it before it tests for ended clothes.
    static constexpr int64_t kNever = -1;

    std::map<uint32_t, int64_t> endsAt;
    uint32_t worn = 0;
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(KeptClothes, endsAt, worn)

KeptClothes Kept(const Clothes& clothes) {
    // Both clocks are read once, so that all ends are carried over by the same shift.
    const double now = Time::PreciseReal();
    const int64_t today = Time::UtcNow().UnixSeconds();
    KeptClothes kept{.worn = clothes.worn};
    // Infinity is sorted out first, as it can't be rounded to an integer. With 90.2 seconds left
    // at calendar second 1000, the kept end is 1091.
    for (const auto& [id, end] : clothes.ends)
        kept.endsAt[id] = std::isinf(end) ? KeptClothes::kNever : end <= 0 ? 0 : today + CeilToInt(end - now);
    return kept;
}

/// What an earlier run kept, but the clothes that the sample has not; worn clothes that are not owned are taken off.
Clothes Taken(const KeptClothes& kept) {
    const double now = Time::PreciseReal();
    const int64_t today = Time::UtcNow().UnixSeconds();
    Clothes clothes;
    for (const auto& [id, endAt] : kept.endsAt) {
        // This also drops id 0, which `worn` uses for nothing.
        if (id < 1 || id > kFineRobe) continue;
        // Clothes whose time ran out meanwhile end at once, and their owner is told so.
        clothes.ends[id] = endAt == KeptClothes::kNever ? HUGE_VAL
                           : endAt <= 0                 ? 0
                                        : now + static_cast<double>(std::max<int64_t>(endAt - today, 0));
    }
    // `contains` comes first because `[]` would add an entry for clothes that are not owned.
    // Clothes that ran out between runs have `now` as their end, so they stay worn until
    // `ExpireOld` ends them.
    if (clothes.ends.contains(kept.worn) && clothes.ends[kept.worn] > 0) clothes.worn = kept.worn;
    return clothes;
}
// A role whose armor is 0 gets clothes 1, so the result is never the 0 that means nothing worn.
uint32_t FirstClothes(const Session& session) { return std::max<uint16_t>(session.role->armor, 1); }

void Send(Session& session, WARDROBE_SYNC_TYPE change, const ProtoMessage& message) {
    session.Send(S2CProto::s2c_synplayer_extend, {KE_PLAYER_PROTOCOL::emPLAYER_S2C_WARDROBE, change}, message);
}

Kprotocol::KWARDROBE_PROTOCOL_ID Look(KE_WardrobeType kind, uint32_t id) {
    Kprotocol::KWARDROBE_PROTOCOL_ID look;
    look.set_wardrobe_type(Underlying(kind));
    look.set_id(id);
    return look;
}

void SendOwned(Session& session, KE_WardrobeType kind, uint32_t id, bool isActive) {
    Kprotocol::KWARDROBE_PROTOCOL_ITEM item;
    *item.mutable_id_info() = Look(kind, id);
    item.set_status(Underlying(isActive ? emWARDROBE_STATUS_ACTIVE : emWARDROBE_STATUS_EXPIRED));
    Send(session, emWARDROBE_SYNC_ITEM_DATA, item);
}

// Ownership is not checked here; `Answer` does so before it calls.
void Wear(Session& session, uint32_t id) {
    ClothesOf(session).worn = id;
    Send(session, emWARDROBE_SYNC_EQUIP, Look(emWARDROBE_CLOTHES, id));
}

void SendWardrobe(Session& session) {
    const std::pair<KE_WardrobeType, uint32_t> fixed[] = {{emWARDROBE_HAIR, session.role->hair},
                                                          {emWARDROBE_WEAPON, session.role->weapon},
                                                          {emWARDROBE_HEAD, kFirstHead}};
    for (const auto& [kind, id] : fixed) GrantLook(session, kind, id);
    Clothes& clothes = ClothesOf(session);
    // Set at each entry and before the loop, so the first clothes are listed as active even if
    // `Taken` dropped them or they were kept as ended.
    clothes.ends[FirstClothes(session)] = HUGE_VAL;
    for (const auto& [id, end] : clothes.ends) SendOwned(session, emWARDROBE_CLOTHES, id, end > 0);
    Wear(session, clothes.worn != 0 ? clothes.worn : FirstClothes(session));
}

void Renew(Session& session, uint32_t id) {
    Kprotocol::KWARDROBE_PROTOCOL_TIMEOUT renewal;
    *renewal.mutable_id_info() = Look(emWARDROBE_CLOTHES, id);
    renewal.set_time_out_type(Underlying(ITEM_TIMEOUTTYPE::emKITEM_TIMEOUTTYPE_RELATIVE));
    renewal.set_time_out(kDay);
    Send(session, emWARDROBE_SYNC_TIMEOUT, renewal);
}

// The arguments are the method, the kind of look and the id, in that order. A request that doesn't
// fit is dropped without a reply.
void Answer(Session& session, const nlohmann::json& arguments) {
    const std::string method = arguments.at(0);
    const uint32_t id = arguments.at(2);
    if (arguments.at(1) != Underlying(emWARDROBE_CLOTHES) || id < 1 || id > kFineRobe) return;

    std::map<uint32_t, double>& ends = ClothesOf(session).ends;
    const double end = id == kFineRobe ? Time::PreciseReal() + kDay : HUGE_VAL;
    // `try_emplace` adds nothing for an id already in the map, even one that has ended; such
    // clothes come back only through "ApplySetTimeOut".
    if (method == "ApplyActivation" && ends.try_emplace(id, end).second) {
        Send(session, emWARDROBE_SYNC_ACTIVATION, Look(emWARDROBE_CLOTHES, id));
    } else if (method == "ApplyEquip" && ends.contains(id) && ends[id] > 0) {
        Wear(session, id);
    } else if (method == "ApplySetTimeOut" && ends.contains(id)) {
        // The new end replaces the old one and is not added to it: a robe with an hour left has 24
        // hours afterwards, not 25. Ended clothes become active again, but are not put on.
        ends[id] = end;
        Renew(session, id);
    }
}

void ExpireOld(Session& session) {
    // Ended clothes hold 0 and are skipped, so the notice goes out once. `ExpireClothes` changes
    // only the value of an existing entry, which keeps this loop over the map valid.
    for (const auto& [id, end] : ClothesOf(session).ends)
        if (end > 0 && end <= Time::PreciseReal()) ExpireClothes(session, id);
}

// The first function given to `Keep` turns the state into JSON, the second restores it.
const Feature kWardrobe("Wardrobe", [](Sandbox& sandbox) {
    sandbox.roles.Keep("wardrobe", {[](Role& role) { return nlohmann::json(Kept(role.state.Get<Clothes>())); },
                                    [](Role& role, const nlohmann::json& kept) {
                                        role.state.Get<Clothes>() = Taken(kept.get<KeptClothes>());
                                    }});
    sandbox.game.When(GameServer::Moment::CharacterSent, SendWardrobe);
    sandbox.game.OnScript("WardRobeCmd", Answer);
    sandbox.game.Every(1, GameServer::SessionHook(ExpireOld));
});

}  // namespace

void ExpireClothes(Session& session, uint32_t id) {
    // `at` throws for an id that the role has never had, where `[]` would add it.
    ClothesOf(session).ends.at(id) = 0;
    Send(session, emWARDROBE_SYNC_EXPIRED, Look(emWARDROBE_CLOTHES, id));
    if (ClothesOf(session).worn == id) Wear(session, FirstClothes(session));
}

// Ownership is told first, then whether the look is on; with `isWorn` false the client is told to
// take it off.
void GrantLook(Session& session, KE_WardrobeType kind, uint32_t id, bool isWorn) {
    SendOwned(session, kind, id, true);
    Send(session, isWorn ? emWARDROBE_SYNC_EQUIP : emWARDROBE_SYNC_UNEQUIP, Look(kind, id));
}

void ActivateLook(Session& session, KE_WardrobeType kind, uint32_t id) {
    Send(session, emWARDROBE_SYNC_ACTIVATION, Look(kind, id));
}

// Only the client is told; `worn` stays as it is.
void HideClothes(Session& session, bool hide) {
    Kprotocol::KWARDROBE_PROTOCOL_HIDE hiding;
    hiding.set_wardrobe_type(Underlying(emWARDROBE_CLOTHES));
    hiding.set_hide(hide);
    Send(session, emWARDROBE_SYNC_HIDE, hiding);
}

}  // namespace sandbox
