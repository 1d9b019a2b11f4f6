// Families: a role founds one or applies to one, the officers accept, appoint and expel members and raise the
// buildings, members cultivate the military house's skills, and they give to and take from the warehouse. The
// scripts' module "Family" asks through the command "FamilyCmd" and hears the answers as calls of its own; the
// own membership and the titles over characters travel in s2c_family, the warehouse in its own records.

#include "sandbox/features/Family.h"

#include <algorithm>
#include <array>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/scene/Time.h"
#include "net/ProtoFactory.h"
#include "proto/kfamilywarehouseproto.pb.h"
#include "proto/kprotocol.pb.h"
#include "sandbox/Sandbox.h"
#include "sandbox/features/Bag.h"
#include "sandbox/features/Chat.h"
#include "sandbox/features/Growth.h"
#include "sandbox/features/Mail.h"

namespace sandbox {
namespace {

using Json = nlohmann::json;
using Position = FamilyPosition;

// The length of `Group::levels` and the bound `Build` checks an index against. A further building
// also needs a starting level in `Group` and a key of its own in `FamilyData`.
constexpr int32_t kBuildings = 6;
// The highest level the hall can reach. The other buildings are held by it too, since none of them
// may rise above the hall.
constexpr int32_t kTopLevel = 5;
// The starting funds pay for two rises of the hall: to level 2 for 1000 money and 200 wood, then
// to level 3 for 1500 and 300, which leaves 500 and 100.
constexpr int32_t kStartMoney = 3000;
constexpr int32_t kStartWood = 600;
/// What the next level of a building costs, for each level it rises to.
constexpr int32_t kMoneyPerLevel = 500;
// Multiplied by the level being reached, not the one being left: a rise from 2 to 3 takes 3 * 100
// = 300 wood.
constexpr int32_t kWoodPerLevel = 100;
// The hall's place in `Group::levels`; its level caps the others in `Build` and stands as the
// family's own level in the lists.
constexpr int32_t kHall = 0;
// Three days, 259200 seconds, that a `Signed` member has to have been in the family before
// "Promote" makes him `Regular`.
constexpr int32_t kPromoteSeconds = 3 * 24 * 3600;
// In this group of the role's task values, and in the experience group below, a skill's id is
// itself the task's id, so the numbers in `kSkillIds` are also storage keys.
constexpr int32_t kSkillLevelGroup = 4410;
constexpr int32_t kSkillExpGroup = 4411;
constexpr int32_t kTopSkillLevel = 5;
constexpr int32_t kSkillIds[] = {1, 2};
// Holds a role's warehouse score, under `kScoreTask`, and beside it how many he took of each
// catalogue entry, under that entry's `task`. The task numbers must therefore all differ.
constexpr int32_t kWarehouseGroup = 4476;
constexpr int32_t kScoreTask = 1;
// Both bounds are inclusive: `Donate` passes over an item whose quality lies below this one or
// above the next.
constexpr int32_t kLowestDonatedQuality = Underlying(PropQuality::Orange3);
constexpr int32_t kHighestDonatedQuality = Underlying(PropQuality::Red3);
// Where a warehouse record carries its sub id; the message begins at the byte after it, so a
// record needs at least four bytes.
constexpr size_t kWarehouseSubIdAt = 3;
// The answer that means yes, both from an officer to an application and from a role to an
// invitation. Any other number counts as a refusal.
constexpr int32_t kAccept = 1;
// `FamilyData` numbers these from 1, as szGroupTitle1 to szGroupTitle4. "AppointGroupLeader"
// accepts the same range, written there as plain numbers, so a change in length has to be made in
// both places.
constexpr std::array<const char*, 4> kGroupTitles = {"青龍堂", "白虎堂", "朱雀堂", "玄武堂"};

/// The exchange catalogue: a template, its score, the most a member takes, and the task that counts what he took.
struct CatalogueEntry {
    ItemIndex index;
    int32_t cost;
    // Counted per role over all his exchanges, not per request.
    int32_t limit;
    int32_t task;
};

// A client names an entry by its place, counted from 1, so reordering the rows changes what an
// exchange id buys. The `task` numbers keep the counts already taken, and must stay with their
// items.
const CatalogueEntry kCatalogue[] = {
    {SampleItems::kPotion, 20, 5, 11},
    {SampleItems::kHerb, 10, 3, 12},
};

// One item lying in a warehouse. Two pieces of the same template are told apart by `commodityId`
// alone.
struct Piece {
    int32_t commodityId = 0;
    ItemIndex index;
};

// One family with all that it owns. Pointers and references to its members hold only until
// `members` next grows or shrinks, which `Join` and `Leave` do.
struct Group {
    uint32_t id = 0;
    std::string name;
    std::string announce;
    std::vector<FamilyMemberRecord> members;
    // Role ids waiting for an officer's answer, each at most once, as both places that add one
    // look for it first. A role may wait in several families at a time.
    std::vector<uint32_t> applicants;
    // In the order in which `FamilyData` names them: hall, bank, tavern, shop, military house, new
    // tavern. As all start at 1, none but the hall can rise until the hall has.
    std::array<int32_t, kBuildings> levels{1, 1, 1, 1, 1, 1};
    int32_t money = kStartMoney;
    int32_t wood = kStartWood;
    // Raised by each `Refresh` before the data is built, so that every broadcast carries a higher
    // number than the one before.
    int32_t dataVersion = 1;
    // Anything but 0 lets an applicant in at once, without an officer.
    int32_t autoAccept = 0;
    std::vector<Piece> warehouse;
    // The last number given out. It is raised before use and never lowered, so ids start at 1 and
    // one that was exchanged or cleared does not come back for another piece.
    int32_t lastCommodityId = 0;
    // One line for each donated piece; the size of this list is the donation count that
    // "ShowDonateInfo" reports.
    std::vector<std::string> records;
    std::vector<std::string> history;

    // Null when the role is not in this family, which is how `Families::Of` and `Join` test for
    // membership.
    FamilyMemberRecord* Member(uint32_t roleId) {
        const auto found = std::ranges::find(members, roleId, &FamilyMemberRecord::roleId);
        return found == members.end() ? nullptr : &*found;
    }
    // Clients name members by `memberId`. The id comes from a request, so the result may be null
    // and the callers check it.
    FamilyMemberRecord* MemberById(int32_t memberId) {
        const auto found = std::ranges::find(members, memberId, &FamilyMemberRecord::memberId);
        return found == members.end() ? nullptr : &*found;
    }
};

// Every family of the game, kept in `game.state`. The groups lie in a vector, so founding a family
// may move them all: a `Group*` or `Group&` must not be kept across `Found`.
struct Families {
    std::vector<Group> all;
    // Raised before use, so the first family is 1. That leaves 0 free to mean "no family", as
    // `FamilyOfRole` and `SendState` use it.
    uint32_t lastId = 0;
    /// Invitations: the invited role, and the families that invited it.
    std::map<uint32_t, std::vector<std::pair<uint32_t, std::string>>> invitations;

    Group* Find(uint32_t id) {
        const auto found = std::ranges::find(all, id, &Group::id);
        return found == all.end() ? nullptr : &*found;
    }
    // Searches the members of each family in turn, since a role keeps no link to its own. The
    // first match is the answer, which relies on a role being in one family at most; the callers
    // of `Join` see to that.
    Group* Of(uint32_t roleId) {
        const auto found = std::ranges::find_if(all, [&](Group& group) { return group.Member(roleId) != nullptr; });
        return found == all.end() ? nullptr : &*found;
    }
};

int32_t Now() { return static_cast<int32_t>(Time::UtcNow().UnixSeconds()); }

void Tip(Session& session, const std::string& text) { session.CallClient({"Tip", text}); }

// Captain and vice captain share the officers' rights. A group leader is not an officer.
bool IsOfficer(Position position) { return position == Position::Captain || position == Position::ViceCaptain; }

// ---- What the clients are told

Json MemberRow(GameServer& game, const FamilyMemberRecord& member, Roles& roles) {
    // May be null for a member whose role is not found; the row then goes out with an empty name,
    // level 1, faction 1 and sex 0 instead of failing.
    const Role* role = roles.Find(member.roleId);
    const bool online = game.PlayerOf(member.roleId) != nullptr;
    // A JSON array, not an object, as the first element is a plain number: the values are known by
    // their place alone. Adding or dropping one shifts all that follow.
    return {member.memberId,
            role ? role->name : "",
            role ? role->level : 1,
            role ? role->faction : 1,
            Underlying(member.position),
            member.group,
            member.weeklyContribution,
            member.weeklyContribution,
            online ? 1 : 0,
            online ? 0 : Now(),
            1,
            0,
            static_cast<int32_t>(member.roleId),
            0,
            role ? role->sex : 0,
            0,
            0,
            0};
}

// Builds one picture of the family that is the same for whoever receives it, so `Refresh` can send
// a single copy to all members. Nothing that differs from one receiver to another belongs in here.
Json FamilyData(GameServer& game, Roles& roles, const Group& group) {
    Json data = {{"nMsgType", 1},
                 {"nId", group.id},
                 {"szName", group.name},
                 {"szAnnounce", group.announce},
                 {"nUpgradeRemainTime", 0},
                 {"nHallLevel", group.levels[0]},
                 {"nBankLevel", group.levels[1]},
                 {"nTavernLevel", group.levels[2]},
                 {"nShopLevel", group.levels[3]},
                 {"nMilitaryHouseLevel", group.levels[4]},
                 {"nNewTavernLevel", group.levels[5]},
                 {"nMoney", group.money},
                 {"nWood", group.wood},
                 {"nDataVersion", group.dataVersion},
                 {"nMyCurrency", 0},
                 {"nAutoReplyApplication", group.autoAccept}};
    for (size_t title = 0; title < kGroupTitles.size(); ++title)
        data[Format("szGroupTitle{0}", title + 1)] = kGroupTitles[title];
    // Made as an array outright, so that the field stays a list and does not become null when the
    // family has no members.
    Json members = Json::array();
    for (const FamilyMemberRecord& member : group.members) members.push_back(MemberRow(game, member, roles));
    data["tbMembers"] = members;
    return data;
}

// With a null `member` only the family id is set. `Leave` sends id 0 that way, to tell a client
// that it belongs to no family now.
void SendState(Session& session, uint32_t familyId, const FamilyMemberRecord* member) {
    Kprotocol::FamilyState state;
    state.set_family_id(familyId);
    if (member) {
        state.set_family_member_id(member->memberId);
        state.set_position(Underlying(member->position));
        state.set_join_time(member->joinTime);
    }
    session.Send(S2CProto::s2c_family, {FamilyProtocol::FamilyState}, state);
}

/// The title over the character, to everyone in the world.
void SendTitle(GameServer& game, const Session& owner, const std::string& title) {
    // The title is tied to the character's entity in the world, not to his role id, so the owner
    // has to be a session with a character. An empty title clears it, as on leaving.
    Kprotocol::FamilyTitle message;
    message.set_npc_id(owner.entityId);
    message.set_title(title);
    for (Session* player : game.Players()) player->Send(S2CProto::s2c_family, {FamilyProtocol::FamilyTitle}, message);
}

/// Every online member hears the family as it now stands.
void Refresh(GameServer& game, Roles& roles, Group& group) {
    // Must come before `FamilyData`, which copies the number into what is sent. Call this after
    // the change is complete, since the data is built once, here.
    ++group.dataVersion;
    const Json data = FamilyData(game, roles, group);
    for (const FamilyMemberRecord& member : group.members)
        if (Session* session = game.PlayerOf(member.roleId)) session->CallClient({"FamilyData", data});
}

// Sends one member his own id, position and join time, which the shared data of `Refresh` does not
// single out for him. Does nothing while he is offline.
void TellMember(GameServer& game, const Group& group, const FamilyMemberRecord& member) {
    if (Session* session = game.PlayerOf(member.roleId)) SendState(*session, group.id, &member);
}

void SendApplications(GameServer& game, Roles& roles, Session& session, const Group& group) {
    // An object keyed by the applicant's name, and starting as an empty object, so that no
    // applications arrive as {} and not as null. Applicants whose role is not found are left out
    // but stay in the list.
    Json list = Json::object();
    for (const uint32_t applicant : group.applicants)
        if (const Role* role = roles.Find(applicant)) list[role->name] = {role->id, role->level, role->faction, 0, 0};
    session.CallClient({"FamilyApplications", list});
    (void)game;
}

// ---- Membership

void Join(GameServer& game, Roles& roles, Group& group, uint32_t roleId, Position position) {
    // Guards only against joining the same family twice. That the role is in no other family is
    // for the caller to check beforehand, with `Families::Of`.
    if (group.Member(roleId)) return;
    // A member is known by his role's id, which the bounty's answers use too.
    group.members.push_back({roleId, static_cast<int32_t>(roleId), position, 0, Now(), 0});
    // The role's application here and all his invitations end with his joining. Applications he
    // left with other families remain, and `Reply` drops them when an officer answers.
    std::erase(group.applicants, roleId);
    game.state.Get<Families>().invitations.erase(roleId);
    SetChatFamily(game, roleId, group.id);
    if (Session* session = game.PlayerOf(roleId)) {
        // `back()` is the record pushed above. The newcomer hears his own membership first and the
        // family's data after it, from the `Refresh` at the end, which already counts him in.
        SendState(*session, group.id, &group.members.back());
        SendTitle(game, *session, group.name);
    }
    Refresh(game, roles, group);
}

void Leave(GameServer& game, Roles& roles, Group& group, uint32_t roleId, bool byOwnChoice) {
    // Removes the record first, so the `Refresh` below reaches only those who remain. The one who
    // left gets a state with family 0 and an empty title instead. Pointers to members held by the
    // caller are stale from here on.
    std::erase_if(group.members, [&](const FamilyMemberRecord& member) { return member.roleId == roleId; });
    SetChatFamily(game, roleId, 0);
    if (Session* session = game.PlayerOf(roleId)) {
        SendState(*session, 0, nullptr);
        SendTitle(game, *session, "");
        // Only one who quits himself is sent "FamilyQuit"; an expelled member just sees his state
        // and title change.
        if (byOwnChoice) session->CallClient({"FamilyQuit"});
    }
    Refresh(game, roles, group);
}

// Makes the family and enters the founder as its captain. It checks neither the name nor whether
// he has a family: `Create` answers those with tips, `FoundFamily` throws for the latter. The
// reference returned holds until the next family is founded.
Group& Found(GameServer& game, Roles& roles, uint32_t roleId, const std::string& name, const std::string& announce) {
    Families& families = game.state.Get<Families>();
    Group& group = families.all.emplace_back();
    group.id = ++families.lastId;
    group.name = name;
    group.announce = announce;
    if (const Role* founder = roles.Find(roleId)) group.history.push_back(Format("{0}創立了家族", founder->name));
    Join(game, roles, group, roleId, Position::Captain);
    return group;
}

void Create(GameServer& game, Roles& roles, Session& session, const Json& arguments) {
    Families& families = game.state.Get<Families>();
    if (families.Of(session.role->id)) return Tip(session, "你已經有家族了");
    // Place 0 of the arguments is the command itself, so the name is at 1 and the announcement,
    // which may be missing, at 2. `at` throws when the name is missing.
    const std::string name = arguments.at(1).get<std::string>();
    if (name.empty()) return Tip(session, "家族需要一個名字");
    if (std::ranges::any_of(families.all, [&](const Group& group) { return group.name == name; }))
        return Tip(session, "這個名字已經有家族用了");
    Found(game, roles, session.role->id, name, arguments.size() > 2 ? arguments.at(2).get<std::string>() : "");
}

void SendList(GameServer& game, Roles& roles, Session& session) {
    Json rows = Json::array();
    for (const Group& group : game.state.Get<Families>().all) {
        // Stays null, and the name empty, for a family without a captain or one whose role is not
        // found.
        const Role* captain = nullptr;
        for (const FamilyMemberRecord& member : group.members)
            if (member.position == Position::Captain) captain = roles.Find(member.roleId);
        rows.push_back({{"nId", group.id},
                        {"szName", group.name},
                        {"nLevel", group.levels[kHall]},
                        {"nMemberCount", group.members.size()},
                        {"szCaptainName", captain ? captain->name : ""}});
    }
    session.CallClient({"FamilyList", rows});
}

void Apply(GameServer& game, Roles& roles, Session& session, uint32_t familyId) {
    Families& families = game.state.Get<Families>();
    Group* group = families.Find(familyId);
    if (!group) return Tip(session, "沒有這個家族");
    if (families.Of(session.role->id)) return Tip(session, "你已經有家族了");
    // With automatic acceptance the role never enters the list of applicants: he is a `Signed`
    // member at once, and `Join` tells him and the family.
    if (group->autoAccept != 0) return Join(game, roles, *group, session.role->id, Position::Signed);
    // Applying again adds no second entry, though the applicant is answered and the officers are
    // told once more.
    if (std::ranges::find(group->applicants, session.role->id) == group->applicants.end())
        group->applicants.push_back(session.role->id);
    Tip(session, "申請已經送出");
    for (const FamilyMemberRecord& member : group->members)
        if (Session* officer = game.PlayerOf(member.roleId); officer && IsOfficer(member.position))
            officer->CallClient({"FamilyApplied"});
}

void Reply(GameServer& game, Roles& roles, Session& session, Group& group, uint32_t applicant, int32_t answer) {
    // The officer's list may be out of date: an application that was answered meanwhile is
    // ignored, so the applicant is not told twice.
    if (std::ranges::find(group.applicants, applicant) == group.applicants.end()) return;
    // The applicant may have joined another family while he waited. Then even a yes only removes
    // the application, without a message to either side.
    if (answer == kAccept && !game.state.Get<Families>().Of(applicant))
        Join(game, roles, group, applicant, Position::Signed);
    // `Join` has already removed an accepted applicant; this is for the refused, and for those who
    // have a family by now.
    std::erase(group.applicants, applicant);
    if (answer != kAccept)
        if (Session* refused = game.PlayerOf(applicant))
            Tip(*refused, Format("家族「{0}」沒有接受你的申請", group.name));
    (void)session;
}

/// Changes a member's position, and has the officer who did it announce it in the family channel.
void Appoint(GameServer& game, Roles& roles, Session& session, Group& group, FamilyMemberRecord& target,
             Position position, int32_t groupIndex) {
    target.position = position;
    target.group = groupIndex;
    // Expects the member's role to be known to `roles`, as its name goes into the history.
    group.history.push_back(Format("{0}的職位有了變動", roles.Find(target.roleId)->name));
    // The member's own state goes to him apart from the family's data, which follows to everyone
    // online, him included.
    TellMember(game, group, target);
    Refresh(game, roles, group);
    session.CallClient({"FamilyPosition", target.memberId, Underlying(position)});
}

// ---- Buildings and skills

void Build(GameServer& game, Roles& roles, Session& session, Group& group, int32_t index) {
    if (index < 0 || index >= kBuildings) return;
    // A reference, so that the assignment further down changes the family itself. `next` is a copy
    // taken now, which keeps the price the same through the check and the payment.
    int32_t& level = group.levels[index];
    const int32_t next = level + 1;
    // The hall stops at `kTopLevel` only, while any other building also stops at the hall's level:
    // with the hall at 2, a bank at 1 may rise to 2, but not to 3 until the hall has.
    if (level >= kTopLevel || (index != kHall && level >= group.levels[kHall]))
        return Tip(session, "這座建築已經不能再升級了");
    // Both funds are checked before either is touched, so a refusal costs nothing. Having exactly
    // the price is enough.
    if (group.money < next * kMoneyPerLevel || group.wood < next * kWoodPerLevel)
        return Tip(session, "家族的資金或木材不夠");
    group.money -= next * kMoneyPerLevel;
    group.wood -= next * kWoodPerLevel;
    level = next;
    Refresh(game, roles, group);
    session.CallClient({"FamilyBuilt"});
}

// Without `only` every skill is sent, with it just the one; an id that is not in `kSkillIds`
// yields an empty object. The last argument tells the scripts whether this is the full set.
void SendSkills(Session& session, std::optional<int32_t> only) {
    Json skills = Json::object();
    for (const int32_t skill : kSkillIds)
        if (!only || *only == skill)
            skills[std::to_string(skill)] = {{"nSkillLevel", TaskValueOf(session, kSkillLevelGroup, skill)},
                                             {"nCurrentExp", TaskValueOf(session, kSkillExpGroup, skill)}};
    session.CallClient({"FamilyCultivateInfo", skills, !only.has_value()});
}

void Cultivate(Session& session, int32_t skill) {
    // The id comes from the client and would become a task id, so one outside `kSkillIds` must
    // stop here, before any value is written.
    if (std::ranges::find(kSkillIds, skill) == std::end(kSkillIds)) return;
    const int32_t level = TaskValueOf(session, kSkillLevelGroup, skill);
    const bool rises = level < kTopSkillLevel;
    if (rises) SetTaskValue(session, kSkillLevelGroup, skill, level + 1);
    // Answered even at the top level, where nothing is written and `rises` is false.
    session.CallClient({"FamilyCultivated", skill, rises});
}

// ---- The warehouse

int32_t ScoreOf(const ItemIndex& index) { return (Underlying(QualityOf(index)) - 5) * 10 + index.nLevel * 5; }

// Fills in the client's view of a piece. The commodity id serves as the item's id too, and the
// count is 1, as each piece is a single item.
void Describe(Kprotocol::WareHouseData& data, const Piece& piece) {
    data.set_commodityid(piece.commodityId);
    Kprotocol::KVIEWITEMINFO& view = *data.mutable_vinfo();
    view.set_id(static_cast<uint32_t>(piece.commodityId));
    view.set_genre(piece.index.nGenre);
    view.set_detail(piece.index.nDetailType);
    view.set_particular(piece.index.nParticular);
    view.set_level(piece.index.nLevel);
    view.set_count(1);
}

void SendRecords(Session& session, const Group& group) {
    // Each row is an array: the four numbers of the template nested in one, then cost, limit and
    // task. The catalogue travels with the records, so a client needs no copy of its own.
    Json catalogue = Json::array();
    for (const CatalogueEntry& entry : kCatalogue)
        catalogue.push_back({{entry.index.nGenre, entry.index.nDetailType, entry.index.nParticular, entry.index.nLevel},
                             entry.cost,
                             entry.limit,
                             entry.task});
    session.CallClient({"FamilyDonateRecord", group.records, catalogue});
}

void Donate(Session& session, Group& group, const FamilyWareHouseClient::FamilyWareHouseDonateRequest& request) {
    using Reply = Kprotocol::FamilyWareHouseDonateResponse;
    Reply reply;
    int32_t score = 0;
    for (const uint32_t itemId : request.itemindexid()) {
        // Empty when the session has no such item; the quality is then 0 and the test below ends
        // on `!index` before `*index` is read.
        const std::optional<ItemIndex> index = ItemIndexOf(session, itemId);
        const int32_t quality = index ? Underlying(QualityOf(*index)) : 0;
        // The order matters: `TakeItem` comes last, so an item leaves the bag only when it is
        // known and its quality is accepted. An item that fails any test is passed over, and the
        // rest of the request goes on.
        if (!index || quality < kLowestDonatedQuality || quality > kHighestDonatedQuality ||
            !TakeItem(session, itemId, *index, 1))
            continue;
        // The reference is used only on the next line, before another `emplace_back` can move the
        // pieces.
        const Piece& piece = group.warehouse.emplace_back(Piece{++group.lastCommodityId, *index});
        Describe(*reply.add_data(), piece);
        score += ScoreOf(*index);
        group.records.push_back(Format("{0}捐獻了一件裝備", session.role->name));
    }
    // An error only when not one item was accepted. After a partial donation the reply lists the
    // pieces that went in, and the score covers just those.
    if (reply.data().empty()) reply.set_error(Reply::NotHaveItem);
    SetTaskValue(session, kWarehouseGroup, kScoreTask, TaskValueOf(session, kWarehouseGroup, kScoreTask) + score);
    session.Send(S2CProto::s2c_family_warehouse, {FamilyWarehouseProtoId::FamilyWareHouseDonate}, reply);
}

// Trades a member's score for one piece. A failure changes nothing and is told by the error in the
// reply, which names the commodity either way.
void Exchange(Session& session, Group& group, int32_t commodityId) {
    using Reply = Kprotocol::FamilyWareHouseExChangeResponse;
    Reply reply;
    reply.set_commodityid(commodityId);
    const auto piece = std::ranges::find(group.warehouse, commodityId, &Piece::commodityId);
    const int32_t score = TaskValueOf(session, kWarehouseGroup, kScoreTask);
    if (piece == group.warehouse.end()) {
        reply.set_error(Reply::NotHaveItem);
    } else if (score < ScoreOf(piece->index)) {
        reply.set_error(Reply::InValid);
    } else {
        // The piece is erased last, because the price and the gift are both read through the
        // iterator, which `erase` ends.
        SetTaskValue(session, kWarehouseGroup, kScoreTask, score - ScoreOf(piece->index));
        GiveItem(session, piece->index, 1, KE_ADD_ITEM_WAY::emKADDITEM_BYSCRIPT);
        group.warehouse.erase(piece);
    }
    session.Send(S2CProto::s2c_family_warehouse, {FamilyWarehouseProtoId::FamilyWareHouseExChange}, reply);
}

// Lets an officer throw pieces out: nobody receives the items and no score changes.
void Clear(Session& session, Group& group, const FamilyWareHouseClient::FamilyClearWareHouseRequest& request) {
    using Reply = Kprotocol::FamilyClearWareHouseResponse;
    Reply reply;
    // `Member` cannot be null here, as `OnWarehouse` found the group by this very role.
    if (!IsOfficer(group.Member(session.role->id)->position)) {
        reply.set_error(Reply::InValid);
    } else {
        // Only ids that were really removed are reported. An id listed twice is found the first
        // time only, so it appears once in the reply.
        for (const int32_t id : request.commodityid())
            if (std::erase_if(group.warehouse, [id](const Piece& piece) { return piece.commodityId == id; }) > 0)
                reply.add_commodityid(id);
        if (reply.commodityid().empty()) reply.set_error(Reply::NotHaveItem);
    }
    session.Send(S2CProto::s2c_family_warehouse, {FamilyWarehouseProtoId::FamilyClearWareHouse}, reply);
}

void OnWarehouse(GameServer& game, Session& session, ByteView record) {
    // Drops records from a session that has no role yet, and those too short to hold the sub id,
    // before either is read.
    if (!session.role || record.size() <= kWarehouseSubIdAt) return;
    Group* group = game.state.Get<Families>().Of(session.role->id);
    if (!group) return;
    // Empty for a record of exactly four bytes, which the check above lets through.
    const ByteView message = record.subspan(kWarehouseSubIdAt + 1);
    switch (static_cast<FamilyWarehouseProtoId>(record[kWarehouseSubIdAt])) {
        case FamilyWarehouseProtoId::FamilyWareHouse: {
            // The list request carries a zero byte in place of a message, which is not one.
            Kprotocol::FamilyWareHouseResponse reply;
            for (const Piece& piece : group->warehouse) Describe(*reply.add_data(), piece);
            return session.Send(S2CProto::s2c_family_warehouse, {FamilyWarehouseProtoId::FamilyWareHouse}, reply);
        }
        case FamilyWarehouseProtoId::FamilyWareHouseDonate:
            return Donate(session, *group,
                          *ProtoFactory::Read<FamilyWareHouseClient::FamilyWareHouseDonateRequest>(message));
        case FamilyWarehouseProtoId::FamilyWareHouseExChange:
            return Exchange(
                session, *group,
                ProtoFactory::Read<FamilyWareHouseClient::FamilyWareHouseExChangeRequest>(message)->commodityid());
        case FamilyWarehouseProtoId::FamilyClearWareHouse:
            return Clear(session, *group,
                         *ProtoFactory::Read<FamilyWareHouseClient::FamilyClearWareHouseRequest>(message));
        default: return;
    }
}

void ExchangeCatalogue(Session& session, Group& group, int32_t exchangeId, int32_t count) {
    // Exchange ids count from 1, so id 1 is `kCatalogue[0]`. A count below 1 has to be refused: a
    // negative one would add score and lower the number taken.
    if (exchangeId < 1 || exchangeId > std::ssize(kCatalogue) || count < 1) return;
    const CatalogueEntry& entry = kCatalogue[exchangeId - 1];
    const int32_t taken = TaskValueOf(session, kWarehouseGroup, entry.task);
    const int32_t score = TaskValueOf(session, kWarehouseGroup, kScoreTask);
    // The limit covers earlier exchanges as well. For an entry with limit 5 and cost 20, a member
    // who took 3 may take 2 more for 40 points, while asking for 3 is refused whole.
    if (taken + count > entry.limit) return Tip(session, "已經達到兌換上限");
    if (score < entry.cost * count) return Tip(session, "積分不足");
    // Score and count are both written before the item is given, and "FamilyExchanged" follows
    // only when all of it is done.
    SetTaskValue(session, kWarehouseGroup, kScoreTask, score - entry.cost * count);
    SetTaskValue(session, kWarehouseGroup, entry.task, taken + count);
    GiveItem(session, entry.index, count, KE_ADD_ITEM_WAY::emKADDITEM_BYSCRIPT);
    session.CallClient({"FamilyExchanged", exchangeId, count});
    (void)group;
}

// ---- The commands

/// The commands of a member about his own family.
void Command(Sandbox& sandbox, Session& session, Group& group, const std::string& command, const Json& arguments) {
    GameServer& game = sandbox.game;
    Roles& roles = sandbox.roles;
    // Never null, since `OnCommand` found the group through this role. The reference points into
    // `group.members`, so it must not be used after `Join` or `Leave` has run; the branches that
    // lead there return straight away.
    FamilyMemberRecord& self = *group.Member(session.role->id);
    // Throws when the argument is missing or is not a number, which ends the command at that
    // point.
    const auto integer = [&](size_t at) { return arguments.at(at).get<int32_t>(); };
    // Not a mere test: it also tells the player that he lacks the right. Place it last in a
    // condition where other failures should pass without that tip.
    const auto officer = [&] {
        if (IsOfficer(self.position)) return true;
        Tip(session, "你的職位沒有這項權限");
        return false;
    };
    const auto target = [&](size_t at) { return group.MemberById(integer(at)); };

    if (command == "ApplyGetFamilyInfo" || command == "ApplyGetFamilyMembers")
        return session.CallClient({"FamilyData", FamilyData(game, roles, group)});
    if (command == "ShowApplications") return SendApplications(game, roles, session, group);
    // `void()` gives both arms of the conditional the same type, so the refusal, already told by
    // `officer`, can return in the same statement.
    if (command == "ReplyApplication")
        return officer() ? Reply(game, roles, session, group, arguments.at(1).get<uint32_t>(), integer(2)) : void();
    if (command == "AutoReplyApplication") {
        if (officer()) group.autoAccept = integer(1);
        return;
    }
    // For the captain alone. He cannot name himself, which keeps him from giving up his own post
    // this way. A dismissed vice captain becomes `Regular`, and the group index is set back to 0.
    if (command == "AppointViceCaptain" || command == "DismissViceCaptain") {
        FamilyMemberRecord* member = target(1);
        if (!member || self.position != Position::Captain || member == &self)
            return Tip(session, "你的職位沒有這項權限");
        const bool appoint = command == "AppointViceCaptain";
        return Appoint(game, roles, session, group, *member, appoint ? Position::ViceCaptain : Position::Regular, 0);
    }
    if (command == "AppointGroupLeader" || command == "DismissGroupLeader") {
        FamilyMemberRecord* member = target(1);
        const int32_t groupIndex = integer(2);
        // The groups are numbered 1 to 4, as the titles sent in `FamilyData`.
        if (!member || !officer() || groupIndex < 1 || groupIndex > 4) return;
        const bool appoint = command == "AppointGroupLeader";
        return Appoint(game, roles, session, group, *member, appoint ? Position::GroupLeader : Position::Regular,
                       groupIndex);
    }
    if (command == "ExpelMember") {
        FamilyMemberRecord* member = target(1);
        // Neither the captain nor the officer himself can be expelled; such a request is dropped
        // without an answer.
        if (!member || !officer() || member == &self || member->position == Position::Captain) return;
        // Has to be written before `Leave`, which removes the record that `member` points to.
        group.history.push_back(Format("{0}被逐出了家族", roles.Find(member->roleId)->name));
        return Leave(game, roles, group, member->roleId, false);
    }
    if (command == "QuitFamily") {
        // A captain may go only when he is the last member, so that those who remain are not left
        // without one.
        if (self.position == Position::Captain && group.members.size() > 1)
            return Tip(session, "族長須先將族長之位傳給他人");
        return Leave(game, roles, group, session.role->id, true);
    }
    if (command == "Promote") {
        // Both conditions must hold: a member who is past `Signed`, or who joined less than three
        // days ago, gets no answer and keeps his position.
        if (self.position == Position::Signed && Now() - self.joinTime >= kPromoteSeconds) {
            self.position = Position::Regular;
            TellMember(game, group, self);
            Refresh(game, roles, group);
        }
        return;
    }
    if (command == "Build") return officer() ? Build(game, roles, session, group, integer(1)) : void();
    if (command == "Cultivate") return Cultivate(session, integer(1));
    if (command == "ShowCultivateInfo")
        return SendSkills(session, arguments.size() > 1 ? std::optional<int32_t>(integer(1)) : std::nullopt);
    if (command == "ShowDonateInfo") return session.CallClient({"FamilyDonateCount", std::ssize(group.records)});
    if (command == "ApplyDonateRecord") return SendRecords(session, group);
    if (command == "ApplyFamilyExChange") return ExchangeCatalogue(session, group, integer(1), integer(2));
    if (command == "ShowHistory") return session.CallClient({"FamilyHistory", group.history});
    if (command == "PublishAnnounce") {
        // Asks `IsOfficer` and not `officer`, because the refusal is told by "FamilyAnnounce" with
        // 0 in place of the tip.
        if (!IsOfficer(self.position)) return session.CallClient({"FamilyAnnounce", 0});
        group.announce = arguments.at(1).get<std::string>();
        Refresh(game, roles, group);
        return session.CallClient({"FamilyAnnounce", 1});
    }
    if (command == "SendFamilyMail") {
        if (!officer()) return;
        // Goes through the members' records and not the sessions, so those who are offline are
        // included; only the sender is left out.
        for (const FamilyMemberRecord& member : group.members)
            if (member.roleId != session.role->id)
                DeliverMail(sandbox, member.roleId,
                            {.sender = session.role->name,
                             .caption = "家族郵件",
                             .content = arguments.at(1).get<std::string>()});
        return session.CallClient({"FamilyMailSent"});
    }
    if (command == "InvitePlayer") {
        Role* invited = roles.Find(arguments.at(1).get<std::string>());
        if (!invited || game.state.Get<Families>().Of(invited->id)) return Tip(session, "對方無法加入你的家族");
        // Kept even when the invited role is offline, for "ShowInvite" to list later. Inviting the
        // same role twice adds a second entry, and his reply removes them all.
        game.state.Get<Families>().invitations[invited->id].emplace_back(group.id, session.role->name);
        if (Session* other = game.PlayerOf(invited->id))
            other->CallClient({"FamilyInvited", group.id, group.name, session.role->name});
        return Tip(session, "邀請已經送出");
    }
}

/// The commands of a role that may be in no family.
void OnCommand(Sandbox& sandbox, Session& session, const Json& arguments) {
    // These five commands work without a family; the rest go on to `Command` when the role has
    // one, and are ignored otherwise.
    GameServer& game = sandbox.game;
    Families& families = game.state.Get<Families>();
    const std::string command = arguments.at(0).get<std::string>();
    if (command == "CreateFamily") return Create(game, sandbox.roles, session, arguments);
    if (command == "ShowFamilyList") return SendList(game, sandbox.roles, session);
    if (command == "ApplyFamily") return Apply(game, sandbox.roles, session, arguments.at(1).get<uint32_t>());
    if (command == "ShowInvite") {
        Json list = Json::array();
        // `operator[]` makes an empty entry for a role that was never invited, so the loop simply
        // runs over nothing.
        for (const auto& [familyId, inviter] : families.invitations[session.role->id])
            if (const Group* group = families.Find(familyId))
                list.push_back(
                    {group->id, group->name, inviter, inviter, 1, group->members.size(), group->levels[kHall]});
        return session.CallClient({"FamilyInvites", list});
    }
    if (command == "ReplyInvite") {
        const uint32_t familyId = arguments.at(1).get<uint32_t>();
        auto& offers = families.invitations[session.role->id];
        // Asked before the offers are erased, as afterwards there would be no trace of the
        // invitation. Without it, a reply could name a family that never invited the role.
        const bool invited = std::ranges::any_of(offers, [&](const auto& offer) { return offer.first == familyId; });
        // Any reply uses the offer up, a refusal too, and clears repeated invitations from the
        // same family.
        std::erase_if(offers, [&](const auto& offer) { return offer.first == familyId; });
        Group* group = families.Find(familyId);
        // `Join` erases this role's whole entry in `invitations`, so `offers` must not be touched
        // after it. The family check is repeated here because the role may have joined one since
        // he was invited.
        if (invited && group && arguments.at(2).get<int32_t>() == kAccept && !families.Of(session.role->id))
            Join(game, sandbox.roles, *group, session.role->id, Position::Signed);
        return;
    }
    if (Group* group = families.Of(session.role->id)) Command(sandbox, session, *group, command, arguments);
}

// Ties the families to the game: the scripts' command, the warehouse records, and two moments of a
// login. The handlers keep references to the sandbox and its game, so both have to outlive them.
const Feature kFamily("Family", [](Sandbox& sandbox) {
    GameServer& game = sandbox.game;
    game.OnScript("FamilyCmd",
                  [&sandbox](Session& session, const Json& arguments) { OnCommand(sandbox, session, arguments); });
    game.On(C2SProto::c2s_family_warehouse,
            [&game](Session& session, ByteView record) { OnWarehouse(game, session, record); });
    game.When(GameServer::Moment::CharacterSent, [&game](Session& session) {
        // A role without a family is sent nothing at this point. For one who has a family, his own
        // record is certain to be there, as it is what `Of` searched for.
        Group* group = game.state.Get<Families>().Of(session.role->id);
        if (!group) return;
        SendState(session, group->id, group->Member(session.role->id));
    });
    game.When(GameServer::Moment::LoginEnded, [&game](Session& session) {
        if (Group* group = game.state.Get<Families>().Of(session.role->id)) SendTitle(game, session, group->name);
    });
});

}  // namespace

// Gives 0 for a role without a family; no family has that id.
uint32_t FamilyOfRole(GameServer& game, uint32_t roleId) {
    const Group* group = game.state.Get<Families>().Of(roleId);
    return group ? group->id : 0;
}

std::string FamilyName(GameServer& game, uint32_t familyId) {
    const Group* group = game.state.Get<Families>().Find(familyId);
    return group ? group->name : "";
}

// A copy, so the caller may keep it while members come and go, but changing it does not change the
// family.
std::vector<FamilyMemberRecord> FamilyMembers(GameServer& game, uint32_t familyId) {
    const Group* group = game.state.Get<Families>().Find(familyId);
    return group ? group->members : std::vector<FamilyMemberRecord>{};
}

// Throws where `Create` would send a tip, and does not check the name: an empty one, or one
// already in use, is taken as it is.
uint32_t FoundFamily(GameServer& game, Roles& roles, uint32_t roleId, const std::string& name) {
    if (game.state.Get<Families>().Of(roleId)) throw ArgumentError("The role has a family already");
    return Found(game, roles, roleId, name, "").id;
}

// Enters the role as `Regular`, without the days as `Signed` that an accepted applicant or invited
// role goes through. Both checks come before `Join`, which would not notice another family.
void JoinFamily(GameServer& game, Roles& roles, uint32_t roleId, uint32_t familyId) {
    Group* group = game.state.Get<Families>().Find(familyId);
    if (!group) throw ArgumentError("No such family");
    if (game.state.Get<Families>().Of(roleId)) throw ArgumentError("The role has a family already");
    Join(game, roles, *group, roleId, Position::Regular);
}

// Adds a piece without a donor: no score is credited and no donation record written. It draws its
// number from the same counter as `Donate`, which keeps the ids unique within the family.
void PutInWarehouse(GameServer& game, uint32_t familyId, const ItemIndex& index) {
    Group* group = game.state.Get<Families>().Find(familyId);
    if (!group) throw ArgumentError("No such family");
    group->warehouse.push_back({++group->lastCommodityId, index});
}

// Sets the position without the rules of `Command`, a line in the history or the word in the
// family channel. The member and the family are still told.
void SetFamilyPosition(GameServer& game, Roles& roles, uint32_t roleId, FamilyPosition position) {
    Group* group = game.state.Get<Families>().Of(roleId);
    if (!group) throw ArgumentError("The role has no family");
    FamilyMemberRecord& member = *group->Member(roleId);
    member.position = position;
    TellMember(game, *group, member);
    Refresh(game, roles, *group);
}

// Always waits for an officer: unlike `Apply`, it does not look at `autoAccept` and sends nothing
// to anyone. A second application is ignored.
void ApplyToFamily(GameServer& game, uint32_t roleId, uint32_t familyId) {
    Group* group = game.state.Get<Families>().Find(familyId);
    if (!group) throw ArgumentError("No such family");
    if (std::ranges::find(group->applicants, roleId) == group->applicants.end()) group->applicants.push_back(roleId);
}

// Replaces both amounts instead of adding to them. No `Refresh` follows, so the members see the
// new funds with the next family data they are sent.
void SetFamilyFunds(GameServer& game, uint32_t familyId, int32_t money, int32_t wood) {
    Group* group = game.state.Get<Families>().Find(familyId);
    if (!group) throw ArgumentError("No such family");
    group->money = money;
    group->wood = wood;
}

}  // namespace sandbox
