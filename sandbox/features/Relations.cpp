// Friends, the blacklist and the other relations of the roles: kept with the roles, sent to each client as it enters,
// changed by its requests, and told to the partners who are in the world. A friend request goes to its addressee, and
// an accepted one makes both sides friends; the sample's travellers accept one a moment after it came. A present moves
// an item from the giver's bag into the friend's.

#include "sandbox/features/Relations.h"

#include <algorithm>
#include <map>

#include "net/records/RelationRecords.h"
#include "proto/kprotocol.pb.h"
#include "sandbox/Sandbox.h"
#include "sandbox/World.h"
#include "sandbox/features/Bag.h"
#include "sandbox/features/Population.h"

namespace sandbox {
namespace {

using namespace Relations;
using enum KEPLAYERRELATION_TYPE;
using enum KERELATION_C2S_PROTOTYPE;
using enum KERELATION_S2C_PROTOTYPE;

// Carries each relation request from OnRelation, which picks the handler by one byte of the
// record, to a change in the books and the messages that report it. The books live in the state of
// the roles, so a change reaches a role that is not in the world as well, while messages go to
// open sessions alone. Senders such as SendList read the book afresh, which is why a handler
// changes the book first and sends afterwards. Befriend is the common end of an accepted request,
// a traveller's delayed consent and MakeFriends.
constexpr size_t kSubProtocolAt = 3;
constexpr int32_t kOwnSide = 0;
// Added to the books of both friends for each present: a pair at 0 stands at 20 after two
// presents, whichever side gave them.
constexpr int32_t kPresentFavor = 10;
constexpr size_t kMostRecommended = 5;
/// As long as a player takes to see a request and accept it.
constexpr double kAcceptSeconds = 2;

/// What a role holds: its partners by type, the favour between it and each friend, and who asks to be its friend.
struct Book {
    std::map<KEPLAYERRELATION_TYPE, std::vector<uint32_t>> partners;
    // Keyed by the partner's role id. Ending a friendship leaves the entry here, so a favour can
    // exist for a role that is no longer a partner.
    std::map<uint32_t, int32_t> favor;
    // Ids of roles whose request awaits an answer. ReplyFriend accepts a reply only for an id in
    // this list.
    std::vector<uint32_t> askers;

    // Looks the type up with find, not with [], so that asking works on a const book and adds no
    // empty list.
    bool Holds(KEPLAYERRELATION_TYPE type, uint32_t roleId) const {
        const auto found = partners.find(type);
        return found != partners.end() && std::ranges::count(found->second, roleId) > 0;
    }
    // Keeps each id once per type, in the order of adding. The same id may still stand under
    // several types.
    void Add(KEPLAYERRELATION_TYPE type, uint32_t roleId) {
        if (!Holds(type, roleId)) partners[type].push_back(roleId);
    }
    void Remove(KEPLAYERRELATION_TYPE type, uint32_t roleId) { std::erase(partners[type], roleId); }
};

// A field absent from the kept JSON takes its value from a default Book, so a book kept without
// askers loads with an empty list. The keys of both maps are not strings, so the library writes
// the maps as arrays of pairs.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Book, partners, favor, askers)

Book& BookOf(Role& role) { return role.state.Get<Book>(); }

/// What a kept book may hold: relations of the kinds there are, each partner once and never the role itself.
Book Sound(Book book, uint32_t self) {
    // The type comes from kept JSON as a plain number, so it can lie outside the enum's range;
    // such a list is dropped whole.
    std::erase_if(book.partners, [](const auto& entry) {
        return entry.first < emKPLAYERRELATION_TYPE_TMPFRIEND || entry.first >= emKPLAYERRELATION_TYPE_COUNT;
    });
    for (auto& [type, ids] : book.partners) {
        // The first occurrence of an id stays and the order is kept: for role 4, the list 7, 9, 7,
        // 4 becomes 7, 9.
        std::vector<uint32_t> once;
        for (const uint32_t id : ids)
            if (id != self && std::ranges::count(once, id) == 0) once.push_back(id);
        ids = std::move(once);
    }
    std::erase(book.askers, self);
    book.favor.erase(self);
    return book;
}

// Gives null both for a role without a session and for one whose session is no longer open, so
// callers need a single check before they send.
Session* InWorld(GameServer& game, uint32_t roleId) {
    Session* session = game.SessionOf(roleId);
    return session && session->IsOpen() ? session : nullptr;
}

/// A player's role, or one of the sample's travellers.
template <class Key>
Role* FindRole(Sandbox& sandbox, const Key& key) {
    // The key is an id where a book is read and a name where a client asks. Kept roles are
    // searched first, so a traveller is found only when no kept role matches.
    Role* role = sandbox.roles.Find(key);
    return role ? role : FindTraveller(sandbox.game, key);
}

/// A traveller is always about.
bool IsAbout(GameServer& game, uint32_t roleId) { return InWorld(game, roleId) || FindTraveller(game, roleId); }

void Send(Session& session, KERELATION_S2C_PROTOTYPE subId, const ProtoMessage& message) {
    session.Send(S2CProto::s2c_playerrelation, {subId}, message);
}

// The favour is passed in because it belongs to the pair and stands in the book of the role that
// receives the list, not in the partner.
void Describe(GameServer& game, Kprotocol::KRELATION_INFO& info, const Role& partner, int32_t favor) {
    info.set_online(IsAbout(game, partner.id) ? 1 : 0);
    info.set_relation_name(partner.name);
    info.set_role_id(partner.id);
    info.set_faction(partner.faction);
    info.set_level(partner.level);
    info.set_favor(favor);
    info.set_camp_id(partner.camp);
    info.set_sex(partner.sex);
}

void SendList(Sandbox& sandbox, Session& session, KEPLAYERRELATION_TYPE type) {
    // The book is not const because the lookups with [] below may add to it: a type without
    // partners yields an empty list, which is still sent, and a partner without an entry gets
    // favour 0.
    Book& book = BookOf(*session.role);
    Kprotocol::KRELATION_PROTO_S2C_SYNCRELATION sync;
    sync.set_type(Underlying(type));
    sync.set_role(kOwnSide);
    for (const uint32_t id : book.partners[type])
        if (const Role* partner = FindRole(sandbox, id))
            Describe(sandbox.game, *sync.add_ary_inf(), *partner, book.favor[id]);
    Send(session, emKRELATION_S2C_PROTO_SYNCRELATION, sync);
}

void SendFriendDetails(Sandbox& sandbox, Session& session) {
    Book& book = BookOf(*session.role);
    Kprotocol::KRELATION_PROTO_S2C_FRIENDINFO details;
    for (const uint32_t id : book.partners[emKPLAYERRELATION_TYPE_BINDFRIEND]) {
        const Role* partner = FindRole(sandbox, id);
        // A partner whose role cannot be found is left out of the message, but its id stays in the
        // book.
        if (!partner) continue;
        Kprotocol::KRELATION_PROTO_FRIENDINFO& detail = *details.add_ary_info();
        detail.set_relation_name(partner->name);
        detail.set_role_id(id);
        detail.set_favor(book.favor[id]);
        detail.set_faction(partner->faction);
        detail.set_level(partner->level);
        detail.set_sex(partner->sex);
        detail.set_camp_id(partner->camp);
    }
    Send(session, emKRELATION_S2C_PROTO_FRIENDINFO, details);
}

void Notify(Session& session, KEPLAYERRELATION_TYPE type, const std::string& name) {
    Kprotocol::KRELATION_PROTO_S2C_NOTIFYRELATION notice;
    notice.set_type(Underlying(type));
    notice.set_relation_name(name);
    Send(session, emKRELATION_S2C_PROTO_NOTIFYRELATION, notice);
}

void SendRemoved(Session& session, KEPLAYERRELATION_TYPE type, const Role& partner) {
    Kprotocol::KRELATION_PROTO_S2C_DELRELATION removed;
    removed.set_type(Underlying(type));
    removed.set_role_id(partner.id);
    removed.set_relation_name(partner.name);
    Send(session, emKRELATION_S2C_PROTO_DELRELATION, removed);
}

/// The lists, as the server sends them when a role enters the world.
void SendAll(Sandbox& sandbox, Session& session) {
    // The start message goes ahead of the lists, and a list is sent for each of the four types
    // even when it is empty.
    Send(session, emKRELATION_S2C_PROTO_START_SYNCRELATION, Kprotocol::KRELATION_PROTO_S2C_SYNCRELATEIONSTART());
    for (const auto type : {emKPLAYERRELATION_TYPE_BINDFRIEND, emKPLAYERRELATION_TYPE_BLACKLIST,
                            emKPLAYERRELATION_TYPE_ENEMEY, emKPLAYERRELATION_TYPE_COUPLE})
        SendList(sandbox, session, type);
    Kprotocol::KRELATION_PROTO_S2C_SYNCRFRIEND_BASSINFO base;
    for (const uint32_t id : BookOf(*session.role).partners[emKPLAYERRELATION_TYPE_BINDFRIEND])
        if (const Role* partner = FindRole(sandbox, id)) {
            // Names and camps are two parallel arrays, so both must be added for the same
            // partners: entry 2 of one belongs to entry 2 of the other.
            base.add_relation_name(partner->name);
            base.add_camps(partner->camp);
        }
    Send(session, emKRELATION_S2C_PROTO_SYNC_FRIENDBASE, base);
    SendFriendDetails(sandbox, session);
    Send(session, emKRELATION_S2C_PROTO_REQUEST_FRIENDLIST, Kprotocol::KRELATION_S2C_REQUEST_FRIENDLIST());
}

/// Tells every partner in the world that the role came or went.
void TellPartners(Sandbox& sandbox, const Role& role, bool online) {
    // The books of the other players decide who is told, not the book of the role itself, so a
    // player who holds the role one-sidedly hears of it too. One who holds it under two types gets
    // two notices, one for each type.
    for (Session* other : sandbox.game.Players()) {
        if (other->role == &role) continue;
        for (const auto& [type, partners] : BookOf(*other->role).partners) {
            if (std::ranges::count(partners, role.id) == 0) continue;
            Kprotocol::KRELATION_PROTO_S2C_NOTIFYONLINE notice;
            notice.set_relation_type(Underlying(type));
            notice.set_role(kOwnSide);
            notice.set_online(online ? 1 : 0);
            notice.set_role_id(role.id);
            notice.set_relation_name(role.name);
            Send(*other, emKRELATION_S2C_PROTO_NOTIFYONLINE, notice);
        }
    }
}

void Befriend(Sandbox& sandbox, Role& first, Role& second) {
    // Runs the same steps twice with the sides swapped. A side that is not in the world, such as a
    // traveller, has its book changed without a message.
    for (auto [own, other] : {std::pair{&first, &second}, std::pair{&second, &first}}) {
        Book& book = BookOf(*own);
        book.Add(emKPLAYERRELATION_TYPE_BINDFRIEND, other->id);
        // try_emplace leaves an existing favour alone: two roles that parted at 20 are friends
        // again at 20, and only a new pair starts at 0.
        book.favor.try_emplace(other->id, 0);
        std::erase(book.askers, other->id);
        if (Session* session = InWorld(sandbox.game, own->id)) {
            SendList(sandbox, *session, emKPLAYERRELATION_TYPE_BINDFRIEND);
            Notify(*session, emKPLAYERRELATION_TYPE_BINDFRIEND, other->name);
        }
    }
}

void AddRelation(Sandbox& sandbox, Session& session, const KRELATION_PROTO_C2S_ADDRELATION& request) {
    Role* partner = FindRole(sandbox, request.szDstPlayer);
    const auto type = static_cast<KEPLAYERRELATION_TYPE>(request.nType);
    // An unknown name, the player itself or a type at or past the end of the enum ends the request
    // without an answer.
    if (!partner || partner == session.role || type >= emKPLAYERRELATION_TYPE_COUNT) return;
    // Only the requester's own book changes here, and the partner is not told.
    BookOf(*session.role).Add(type, partner->id);
    SendList(sandbox, session, type);
    Notify(session, type, partner->name);
}

void DelRelation(Sandbox& sandbox, Session& session, const KRELATION_PROTO_C2S_DELRELATION& request) {
    Role* partner = FindRole(sandbox, request.szRelation);
    const auto type = static_cast<KEPLAYERRELATION_TYPE>(request.nType);
    // Checked before anything is removed, so a partner that is not held under this type causes no
    // message.
    if (!partner || !BookOf(*session.role).Holds(type, partner->id)) return;
    BookOf(*session.role).Remove(type, partner->id);
    SendRemoved(session, type, *partner);
    // A friendship ends on both sides.
    if (type != emKPLAYERRELATION_TYPE_BINDFRIEND) return;
    BookOf(*partner).Remove(type, session.role->id);
    if (Session* other = InWorld(sandbox.game, partner->id)) SendRemoved(*other, type, *session.role);
}

void RequestFriend(Sandbox& sandbox, Session& session, const KRELATION_C2S_REQUEST_ADD_FRIEND& request) {
    Role* target = FindRole(sandbox, request.szOtherPlayerName);
    const Role& asker = *session.role;
    // The asker gets no answer when the target has blacklisted it.
    if (!target || target == &asker || BookOf(*target).Holds(emKPLAYERRELATION_TYPE_BLACKLIST, asker.id)) return;
    if (FindTraveller(sandbox.game, target->id)) {
        // The callback keeps ids instead of pointers, because either role may be gone when the two
        // seconds are over; it looks both up again and does nothing if one is missing.
        sandbox.game.After(kAcceptSeconds, [&sandbox, askerId = asker.id, travellerId = target->id] {
            Role* traveller = FindTraveller(sandbox.game, travellerId);
            if (Role* stillThere = sandbox.roles.Find(askerId); stillThere && traveller)
                Befriend(sandbox, *traveller, *stillThere);
        });
        return;
    }
    Session* addressee = InWorld(sandbox.game, target->id);
    // A request to a player who is not in the world is dropped, not stored for later.
    if (!addressee) return;
    Book& book = BookOf(*target);
    // Asking again does not add a second entry, but the message below is sent each time.
    if (std::ranges::count(book.askers, asker.id) == 0) book.askers.push_back(asker.id);
    Kprotocol::KRELATION_S2C_REQUEST_ADD_FRIEND message;
    message.set_requester_name(asker.name);
    message.set_faction(asker.faction);
    message.set_level(asker.level);
    message.set_camp_id(asker.camp);
    message.set_sex(asker.sex);
    message.set_role_id(asker.id);
    Send(*addressee, emKRELATION_S2C_PROTO_REQUEST_ADD_FRIEND, message);
}

void ReplyFriend(Sandbox& sandbox, Session& session, const KRELATION_C2S_REPLY_ADD_FRIEND& reply) {
    Book& book = BookOf(*session.role);
    Role* asker = sandbox.roles.Find(reply.nRoleId);
    // The id and the name must belong to the same role, and that role must have asked; otherwise a
    // reply could make a friendship that nobody requested.
    if (!asker || asker->name != reply.szRequesterName || std::ranges::count(book.askers, asker->id) == 0) return;
    // Erased before the answer is looked at, so a request is used up by the first valid reply,
    // whether yes or no.
    std::erase(book.askers, asker->id);
    if (reply.bAgree) return Befriend(sandbox, *session.role, *asker);
    if (Session* other = InWorld(sandbox.game, asker->id)) {
        Kprotocol::KRELATION_PROTO_S2C_FRIEND_REJECT reject;
        reject.set_target_name(session.role->name);
        Send(*other, emKRELATION_S2C_PROTO_FRIEND_REJECT, reject);
    }
}

// Sex and camp are not set here: both callers put them on the message that encloses the item.
void Describe(Kprotocol::KRELATION_FRIEND_RECOMMEND_ITEM& item, const Role& role) {
    item.set_faction(role.faction);
    item.set_level(role.level);
    item.set_player_name(role.name);
}

void FindFriend(Sandbox& sandbox, Session& session, const KRELATION_C2S_FINDFRIEND& request) {
    Kprotocol::KRELATION_S2C_FIND_FRIEND found;
    if (const Role* role = FindRole(sandbox, request.playerName)) {
        found.set_is_succeed(1);
        Describe(*found.mutable_result(), *role);
        found.set_sex(role->sex);
        found.set_camp_id(role->camp);
    }
    // Sent in either case; when no role has the name, the success flag and the result stay unset.
    Send(session, emKRELATION_S2C_PROTO_FIND_FRIEND, found);
}

void Recommend(Sandbox& sandbox, Session& session) {
    const Book& book = BookOf(*session.role);
    std::vector<const Role*> near;
    // Players come first and from every map, travellers after them and only from the player's own
    // map. With three suitable players, at most two travellers fit into the five places; with five
    // or more, none does.
    for (Session* other : sandbox.game.Players())
        if (other != &session) near.push_back(other->role);
    for (const Role* traveller : TravellersOn(sandbox.game, session.role->mapId)) near.push_back(traveller);
    Kprotocol::KRELATION_S2C_FRIEND_RECOMMEND recommended;
    for (const Role* role : near) {
        // Friends and blacklisted roles are passed over without using up a place, since the limit
        // counts the entries already added.
        if (book.Holds(emKPLAYERRELATION_TYPE_BINDFRIEND, role->id) ||
            book.Holds(emKPLAYERRELATION_TYPE_BLACKLIST, role->id) ||
            static_cast<size_t>(recommended.recommends_size()) >= kMostRecommended)
            continue;
        Kprotocol::KRELATION_FRIEND_RECOMMEND_ITEM_RECOMM& entry = *recommended.add_recommends();
        Describe(*entry.mutable_item(), *role);
        entry.set_sex(role->sex);
        entry.set_camp_id(role->camp);
    }
    Send(session, emKRELATION_S2C_PROTO_FRIEND_RECOMMEND, recommended);
}

void SendPresent(Sandbox& sandbox, Session& session, const KRELATION_C2S_SEND_PRESENT& request) {
    // Searches the kept roles alone, not through FindRole, so a traveller cannot receive a present
    // even as a friend.
    Role* friendRole = sandbox.roles.Find(request.targetPlayer);
    Session* receiver = friendRole ? InWorld(sandbox.game, friendRole->id) : nullptr;
    // Must come before TakeItemAt, which takes the item out of the giver's bag: a refusal after
    // that would lose the item.
    if (!receiver || !BookOf(*session.role).Holds(emKPLAYERRELATION_TYPE_BINDFRIEND, friendRole->id)) return;
    const std::optional<ItemIndex> present =
        TakeItemAt(session, ItemPos(static_cast<ITEM_ROOM>(request.room), request.x, request.y));
    // Nothing was taken from that position, so neither the friend's bag nor the favour changes.
    if (!present) return;
    GiveItem(*receiver, *present);
    BookOf(*session.role).favor[friendRole->id] += kPresentFavor;
    BookOf(*friendRole).favor[session.role->id] += kPresentFavor;
    // Both books changed, so both clients get their friend details anew with the raised favour.
    SendFriendDetails(sandbox, session);
    SendFriendDetails(sandbox, *receiver);
}

void OnRelation(Sandbox& sandbox, Session& session, ByteView record) {
    // The byte at index 3 selects the request, so a record needs at least 4 bytes; one of 3 is
    // ignored. A session without a role has no book to work on.
    if (!session.role || record.size() <= kSubProtocolAt) return;
    switch (static_cast<KERELATION_C2S_PROTOTYPE>(record[kSubProtocolAt])) {
        case emKRELATION_C2S_PROTO_ADDRELATION:
            return AddRelation(sandbox, session, Protocol::Read<KRELATION_PROTO_C2S_ADDRELATION>(record));
        case emKRELATION_C2S_PROTO_DELRELATION:
            return DelRelation(sandbox, session, Protocol::Read<KRELATION_PROTO_C2S_DELRELATION>(record));
        case emKRELATION_C2S_PROTO_REQUEST_ADD_FRIEND:
            return RequestFriend(sandbox, session, Protocol::Read<KRELATION_C2S_REQUEST_ADD_FRIEND>(record));
        case emKRELATION_C2S_PROTO_REPLY_ADD_FRIEND:
            return ReplyFriend(sandbox, session, Protocol::Read<KRELATION_C2S_REPLY_ADD_FRIEND>(record));
        case emKRELATION_C2S_PROTO_FIND_FRIEND:
            return FindFriend(sandbox, session, Protocol::Read<KRELATION_C2S_FINDFRIEND>(record));
        case emKRELATION_C2S_PROTO_FRIEND_RECOMMEND: return Recommend(sandbox, session);
        case emKRELATION_C2S_PROTO_SEND_PRESENT:
            return SendPresent(sandbox, session, Protocol::Read<KRELATION_C2S_SEND_PRESENT>(record));
        // Drops a pending request without telling the asker, unlike a refusal through ReplyFriend.
        case emKRELATION_C2S_PROTO_DELETE_FROM_LIST:
            if (const Role* asker =
                    sandbox.roles.Find(Protocol::Read<KRELATION_C2S_DELETE_FROM_LIST>(record).szRequesterName))
                std::erase(BookOf(*session.role).askers, asker->id);
            return;
        case emKRELATION_C2S_PROTO_REQUEST_FRIENDLIST:
            // The details go ahead of the empty closing message, in the same order as at the end
            // of SendAll.
            SendFriendDetails(sandbox, session);
            return Send(session, emKRELATION_S2C_PROTO_REQUEST_FRIENDLIST,
                        Kprotocol::KRELATION_S2C_REQUEST_FRIENDLIST());
        default: return;
    }
}

const Feature kRelations("Relations", [](Sandbox& sandbox) {
    GameServer& game = sandbox.game;
    // A partner is named by the id of a role that may be gone since; each use looks the role up.
    sandbox.roles.Keep(
        "relations", {[](Role& role) { return nlohmann::json(BookOf(role)); },
                      [](Role& role, const nlohmann::json& kept) { BookOf(role) = Sound(kept.get<Book>(), role.id); }});
    // LoginEnded is the point where the role's own lists go out, followed by the notice to those
    // who hold it as a partner.
    game.When(GameServer::Moment::LoginEnded, [&sandbox](Session& session) {
        SendAll(sandbox, session);
        TellPartners(sandbox, *session.role, true);
    });
    game.When(GameServer::Moment::Left, [&sandbox](Session& session) {
        // A session can end before it has a role, and then there is nobody to report.
        if (session.role) TellPartners(sandbox, *session.role, false);
    });
    game.On(C2SProto::c2s_playerrelation,
            [&sandbox](Session& session, ByteView record) { OnRelation(sandbox, session, record); });
});

}  // namespace

void MakeFriends(Sandbox& sandbox, uint32_t first, uint32_t second) {
    Role* one = FindRole(sandbox, first);
    Role* other = FindRole(sandbox, second);
    // Thrown before either book is touched. Client requests that name an unknown role are ignored
    // instead, but here the caller chose the ids.
    if (!one || !other) throw ArgumentError("Only roles that exist can be friends");
    Befriend(sandbox, *one, *other);
}

void SwearBrotherhood(GameServer& game, std::initializer_list<uint32_t> roleIds, const std::string& name) {
    constexpr uint32_t kBrotherhood = 1;
    constexpr int32_t kLoyalty = 100;
    int32_t position = 0;
    for (const uint32_t roleId : roleIds) {
        // Counted before the check for a session, so an absent member keeps its place: of three
        // roles with the second absent, the others get positions 1 and 3.
        ++position;
        Session* session = InWorld(game, roleId);
        if (!session) continue;
        Entity& entity = game.TheWorld().EntityOf(*session);
        // A reference into the entity, so the title stays in its player data after the broadcast.
        Kprotocol::PLAYER_SYNC& look = *entity.player;
        look.set_sworn_name_id(kBrotherhood);
        look.set_sworn_name(name);
        look.set_sworn_position(position);
        look.set_sworn_loyalty(kLoyalty);
        look.set_sworn_equip(1);
        // Sent once per member, to the map of that member, after all title fields are set.
        game.TheWorld().Broadcast(entity.mapId, S2CProto::s2c_syncplayer, look);
    }
}

}  // namespace sandbox
