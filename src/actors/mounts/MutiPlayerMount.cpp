/*
 * Sends the player's requests about a shared mount and keeps a copy of the group as the server
 * reports it. A request changes nothing here; the table changes when `ProtoProcess` reads a sync
 * message, and the handler then broadcasts the change. `mMembers` holds a player id for each seat,
 * with seat 1 at index 0, and 0 for an empty seat. `ResultProcess` stands apart: it turns result
 * codes into screen tips and leaves the table alone.
 */
#include "actors/mounts/MutiPlayerMount.h"

#include "actors/ActorEvents.h"
#include "base/reflect/Enums.h"
#include "core/Messenger.h"
#include "data/StringsMgr.h"
#include "net/DovNetAgent.h"
#include "net/ProtoFactory.h"
#include "net/records/MountRecords.h"
#include "proto/kprotocol.pb.h"
#include "ui/UIManager.h"
#include "world/npc/Npc.h"
#include "world/npc/NpcManager.h"
#include "world/player/Player.h"
#include "world/player/PlayerManager.h"

namespace K = Kprotocol;

namespace {

using enum MUTIPM_APPLYPROTOCOL;
using enum MUTIPM_SYNCPROTOCOL;

// The table has this many places whatever the mount; `mMaxCount` says how many of them it uses.
constexpr int32_t kSeats = GameDefine::KD_MAX_MP_MEMBER;

void Send(SMP_PROTOCOL_HEAD& request) { DovNetAgent::Instance()->Send(request); }

// Invitations and removals share one record, and the command tells them apart.
void SendId(MUTIPM_APPLYPROTOCOL command, int32_t playerId) {
    C2S_MP_INVITE_ADD request(command);
    request.nPlayerId = playerId;
    Send(request);
}

// The record arrives with its command already set, so just the name is filled in.
void SendName(C2S_MP_INVITE_ADD_BY_NAME request, const std::string& name) {
    request.szName = name;
    Send(request);
}

void AnnounceChange() { Messenger<>::Broadcast(MessengerKeyDefine::Key_MutiPlayerMountStateChange); }

void AnnounceInvitation(const K::S2C_MP_INVITE_ADD& invitation) {
    Messenger<std::string, int32_t>::Broadcast(MessengerKeyDefine::Key_MutiPlayerMountInviteAdd, invitation.name(),
                                               static_cast<int32_t>(invitation.driver_id()));
}

void TellOfRider(const K::SHOW_MSG_SYNC& notice, std::string_view ownKey, std::string_view otherKey) {
    if (notice.params_uint().empty()) return;
    const auto playerId = static_cast<int32_t>(notice.params_uint(0));
    // The message carries a player id, which has to be turned into an entity's id first. A rider
    // who has no entity here gives no tip.
    if (const Ref<Npc> rider = NpcManager::Instance().GetNpc(PlayerManager::Instance().SearchInPlayerID(playerId)))
        UIManager::PushScreenTip(rider->IsMainPlayer() ? StringsMgr::Get(ownKey)
                                                       : StringsMgr::Get(otherKey, rider->name));
}

/// The text of each enumerator from `first` to `last` is kept under its name.
template <class Enum>
void TellByName(uint32_t number, Enum first, Enum last) {
    // Both ends count. A number outside is dropped before the cast, so no text is looked up for
    // it.
    if (number >= Underlying(first) && number <= Underlying(last))
        UIManager::PushScreenTip(StringsMgr::Get(EnumName(static_cast<Enum>(number))));
}

}  // namespace

void MutiPlayerMount::InviteAdd(int32_t nPlayerId) { SendId(enumMP_COMMAND_INVITE_ADD, nPlayerId); }

void MutiPlayerMount::InviteAdd(const std::string& szPlayerName) {
    SendName(C2S_MP_INVITE_ADD_BY_NAME(), szPlayerName);
}

void MutiPlayerMount::ReplyInviteAdd(int32_t nPlayerId, int32_t nResult) {
    C2S_MP_REPLY_INVITE_ADD reply;
    // The answer travels as one byte, so `nResult` has to lie between 0 and 255.
    reply.byResult = static_cast<uint8_t>(nResult);
    reply.nPlayerId = nPlayerId;
    Send(reply);
}

void MutiPlayerMount::ApplyJoinMP(int32_t nPlayerId) {
    C2S_MP_APPLY_ADD request;
    request.nTarPlayerId = nPlayerId;
    Send(request);
}

void MutiPlayerMount::ApplyJoinMP(const std::string& szPlayerName) {
    SendName(C2S_MP_APPLY_ADD_BY_NAME(), szPlayerName);
}

void MutiPlayerMount::ReplyApplyJoin(int32_t nPlayerId, bool bAccept) {
    C2S_MP_REPLY_APPLY_ADD reply;
    reply.nPlayerId = nPlayerId;
    reply.nAccept = bAccept;
    Send(reply);
}

void MutiPlayerMount::ApplyDel(int32_t nPlayerId) { SendId(enumMP_COMMAND_APPLY_DEL, nPlayerId); }

void MutiPlayerMount::ApplyDel(const std::string& szPlayerName) {
    // The record for invitations by name serves here too, under another command.
    SendName(C2S_MP_INVITE_ADD_BY_NAME(enumMP_COMMAND_APPLY_DEL_BY_NAME), szPlayerName);
}

// Ask with a real id: 0 marks an empty seat, and is found as long as there is one.
bool MutiPlayerMount::CheckIsInRideTeam(int32_t playerId) const { return std::ranges::count(mMembers, playerId) > 0; }

// Counts the taken seats, the driver's included. Seats beyond `mMaxCount` hold 0 and drop out.
int32_t MutiPlayerMount::GetPassengerCount() const {
    return kSeats - static_cast<int32_t>(std::ranges::count(mMembers, 0));
}

// The index starts at 0. Outside the table the answer is 0, the same as for an empty seat.
int32_t MutiPlayerMount::GetMembersIdByIndex(int32_t index) const {
    return index >= 0 && index < kSeats ? mMembers[index] : 0;
}

// Tells nobody; the handlers that call it broadcast the change themselves.
void MutiPlayerMount::Clear() { BeginGroup(0, 0, 0); }

void MutiPlayerMount::BeginGroup(int32_t mpId, int32_t driverId, int32_t maxCount) {
    mMpId = mpId;
    mDriverId = driverId;
    // `OnMemberAdded` checks a seat against this count alone, so it must not exceed the table.
    mMaxCount = Clamp(maxCount, 0, kSeats);
    mMembers = {};
}

void MutiPlayerMount::ProtoProcess(ByteView body) {
    switch (TakeSubId<MUTIPM_SYNCPROTOCOL>(body)) {
        case enumMP_SYNC_CREATE_SUCCESS: return OnCreated(*ProtoFactory::Read<K::S2C_MP_CREATE_SUCCESS>(body));
        case enumMP_SYNC_ADD_MEMBER: return OnMemberAdded(*ProtoFactory::Read<K::S2C_MP_ADD_MEMBER>(body));
        case enumMP_SYNC_DEL_MEMBER: return OnMemberLeft(*ProtoFactory::Read<K::S2C_MP_DEL_MEMBER>(body));
        case enumMP_SYNC_ALL_MEMBER_INFO: return OnAllMembers(*ProtoFactory::Read<K::S2C_MP_ALL_MEMBER_INFO>(body));
        case enumMP_SYNC_INVITE_ADD: return AnnounceInvitation(*ProtoFactory::Read<K::S2C_MP_INVITE_ADD>(body));
        case enumMP_SYNC_DISBAND:
            ProtoFactory::Read<K::S2C_MP_DISBAND>(body);
            Clear();
            return AnnounceChange();
        // These two are only checked.
        case enumMP_SYNC_CREATE_FAILED: ProtoFactory::Read<K::S2C_MP_CREATE_FAILED>(body); return;
        case enumMP_SYNC_APPLY_ADD: ProtoFactory::Read<K::S2C_MP_APPLY_ADD>(body); return;
        default: return;
    }
}

void MutiPlayerMount::OnCreated(const K::S2C_MP_CREATE_SUCCESS& group) {
    BeginGroup(group.mpid(), Player::me()->id, group.max_count());
    // The creator drives and sits in the first seat. This has to follow `BeginGroup`, which
    // empties the table.
    mMembers.front() = mDriverId;
    AnnounceChange();
}

void MutiPlayerMount::OnMemberAdded(const K::S2C_MP_ADD_MEMBER& member) {
    // Seats count from 1. With a `mMaxCount` of 4, seat 4 goes to index 3 and seat 5 is dropped.
    // Without a group the count is 0, so a late message seats nobody.
    if (member.pos() < 1 || member.pos() > mMaxCount) return;
    mMembers[member.pos() - 1] = static_cast<int32_t>(member.member_id());
    AnnounceChange();
}

void MutiPlayerMount::OnMemberLeft(const K::S2C_MP_DEL_MEMBER& member) {
    const auto playerId = static_cast<int32_t>(member.member_id());
    // When the own player leaves, the whole group is forgotten; when another does, that seat is
    // emptied and the others keep theirs.
    if (playerId == Player::me()->id)
        Clear();
    else if (const auto seat = std::ranges::find(mMembers, playerId); seat != mMembers.end())
        *seat = 0;
    // Also sent when the id was in no seat.
    AnnounceChange();
}

void MutiPlayerMount::OnAllMembers(const K::S2C_MP_ALL_MEMBER_INFO& group) {
    const auto& members = group.members();
    // Checked before anything changes, as the copy below writes into a table of fixed size.
    if (members.size() > kSeats) throw FormatError(Format("A shared mount cannot have {0} seats.", members.size()));
    // First, so that the table stays as it is when the own player has no entity.
    if (const auto own = std::ranges::find(members, static_cast<uint32_t>(Player::me()->id)); own != members.end())
        Player::me()->npc->SetMultiRideData({static_cast<uint8_t>(own - members.begin() + 1), group.driver_id()});

    // The place in the list is the seat: an own id at index 2 was passed on above as seat 3. A
    // shorter list leaves the remaining seats at 0, because the table is emptied before the copy.
    BeginGroup(group.mpid(), static_cast<int32_t>(group.driver_id()), group.max_count());
    std::ranges::copy(members, mMembers.begin());
    AnnounceChange();
}

void MutiPlayerMount::ResultProcess(const K::SHOW_MSG_SYNC& proto) {
    using enum enumMSG_ID;
    using enum KE_MP_RESULT;
    switch (static_cast<enumMSG_ID>(proto.msg_id())) {
        case MSG_MP_LEAVE: return TellOfRider(proto, "MSG_MP_SELFLEAVE", "MSG_MP_LEAVE");
        case MSG_MP_ENTER: return TellOfRider(proto, "MSG_MP_SELFENTER", "MSG_MP_ENTER");
        // The reason comes as the first parameter, and the name of its enumerator is the key of
        // the text.
        case MSG_TARGET_CANNOT_ADD_MP:
            if (proto.params_uint().empty()) return;
            return TellByName(proto.params_uint(0), emKMP_RESULT_FULL, emKMP_RESULT_ASKLEAVE);
        // For the other messages the id itself picks the text; one outside this range gives no
        // tip.
        default: return TellByName(proto.msg_id(), MSG_MP_REFUSE_DISABLE, MSG_MP_IN_SOMEWROUG);
    }
}
