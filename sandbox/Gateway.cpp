/*
 * Serves a client from sign-in to the choice of a role. The constructor ties each request to its
 * handler, and `Pump` accepts, receives and flushes. `SignIn` sets the visitor's account, which
 * `Admits` demands for every other request and by which roles are counted, listed and owned.
 * Creating or deleting a role ends with a fresh role list; choosing one ends with a ticket from
 * the game server, which shares the same `Roles`.
 */
#include "sandbox/Gateway.h"

#include "app/GameInit.h"
#include "base/Text.h"
#include "sandbox/GameServer.h"

namespace sandbox {

namespace {

/// No name may pass for the staff's.
constexpr std::string_view kForbiddenWord = "GM";

Ref<RoleListItem> ListItemOf(const Role& role) {
    const Ref<RoleListItem> item = New<RoleListItem>();
    item->RoleId = role.id;
    item->roleName = role.name;
    // Id 1001 gives 00001001-0000-4000-8000-000000000000, the same text that `Create` answers
    // with.
    item->RoleGuid = role.Guid();
    item->sex = role.sex;
    item->level = role.level;
    item->CampId = role.camp;
    item->faction = role.faction;
    item->wHelmResId = 1;
    item->wArmorResId = role.armor;
    item->wWeaponResId = role.weapon;
    item->wHelmResId = 1;
    item->wHairId = role.hair;
    item->wFeature = role.face;
    item->dwTemplateId = TemplateOf(role);
    item->dwCreateTime = role.createTime;
    return item;
}

}  // namespace

Gateway::Gateway(uint16_t portNumber, Roles& roles, GameServer& game) : port(portNumber), mRoles(roles), mGame(game) {
    camps.RecommendCampId = 1;
    On<LoginAccountInfo>(std::bind_front(&Gateway::SignIn, this));
    On<VerifyRoleName>(std::bind_front(&Gateway::CheckName, this));
    On<NEW_PLAYER_COMMAND>(std::bind_front(&Gateway::Create, this));
    On<DEL_PLAYER_COMMAND>(std::bind_front(&Gateway::Delete, this));
    On<SelectRole>(std::bind_front(&Gateway::Select, this));
    On(C2BProto::C2B_PLAYER_LOGIN_QUEUE, [](Visitor& visitor, ByteView) { visitor.Send(QueueInfo()); });
}

// Flushing comes last, so that answers queued while receiving can leave in the same pump.
void Gateway::Pump() {
    while (Accept(port)) {
    }
    Receive();
    Flush();
}

// `Create` and `SendRoleList` dereference the account without a check of their own, so no request
// that leads to them may pass here before it is set.
bool Gateway::Admits(const Visitor& visitor, C2BProto id) const {
    return visitor.account || id == C2BProto::C2B_PLAYER_LOGIN_INFO;
}

void Gateway::SignIn(Visitor& visitor, const LoginAccountInfo& request) {
    AccountLoinResponse response;
    response.LoginResult = request.ProtocolVersion == GameInit::kDefaultProtocolVersion
                               ? accountResult
                               : LoginResult::ProtocolVersionMismatch;
    visitor.Send(response);
    // A refused visitor gets the result alone: its account is not set, and neither camps nor roles
    // follow.
    if (response.LoginResult != LoginResult::Ok) return;
    visitor.account = request.Token;
    visitor.Send(camps);
    SendRoleList(visitor);
}

void Gateway::SendRoleList(Visitor& visitor) {
    CharacterListData list;
    for (const Role* role : mRoles.Of(*visitor.account)) list.characters.Add(ListItemOf(*role));
    visitor.Send(list);
}

// The filter goes before the lookup, so a forbidden name is told as such even if a role bears it.
// The lookup spans all accounts, which makes names unique across the whole sandbox.
VerifyResult Gateway::Judge(std::string_view name) {
    if (name.empty() || Text::Contains(name, kForbiddenWord)) return VerifyResult::NameFilter;
    return mRoles.Find(name) ? VerifyResult::NameExist : VerifyResult::Succeed;
}

// Reserves nothing: another visitor may take the name before `Create` comes, which is why that
// judges it again.
void Gateway::CheckName(Visitor& visitor, const VerifyRoleName& request) {
    VerifyRoleNameResult result;
    result.Result = Judge(request.szRoleName);
    result.RoleName = request.szRoleName;
    visitor.Send(result);
}

// The count is checked before the name. An account with three roles gets its fourth if `Judge`
// agrees; with four, it is refused whatever the name.
void Gateway::Create(Visitor& visitor, const NEW_PLAYER_COMMAND& request) {
    CreateRoleResponse response;
    response.roleName = request.szRoleName;
    // The two enumerations number the faults of a name alike.
    response.cFailReason = mRoles.Of(*visitor.account).size() < kMaxRolesPerAccount
                               ? static_cast<CreateRoleFailReason>(Judge(request.szRoleName))
                               : CreateRoleFailReason::FAIL_REASON_OVER_MAX_ROLE_PER_GATEWAY;
    response.bSucceeded = response.cFailReason == CreateRoleFailReason::FAIL_REASON_NONE;
    if (!response.bSucceeded) return visitor.Send(response);

    // What is not named here keeps the defaults of `Role`: level 1, and map 1 at x 5120 (40 *
    // 128), y 4608 (36 * 128). The id and creation time come from `Add`, so the answer is filled
    // from the role it returns.
    const Role& role = mRoles.Add({.account = *visitor.account,
                                   .name = request.szRoleName,
                                   .sex = request.byRoleNo,
                                   .faction = request.byProfession,
                                   .camp = request.sbCmap,
                                   .armor = request.wArmorResId,
                                   .weapon = request.wWeaponResId,
                                   .hair = request.wHairId,
                                   .face = request.wFeature});
    response.uRoleID = role.id;
    response.RoleGUID = role.Guid();
    response.createTime = static_cast<int32_t>(role.createTime);
    visitor.Send(response);
    SendRoleList(visitor);
}

// Removes only a role of the visitor's own account that has no session in the game. The answer is
// the same either way; the list after it shows whether the role is gone.
void Gateway::Delete(Visitor& visitor, const DEL_PLAYER_COMMAND& request) {
    const Role* role = mRoles.Find(request.szRoleName);
    if (role && role->account == visitor.account && !mGame.SessionOf(role->id)) mRoles.Remove(*role);
    visitor.Send(DovProtocol(B2CProto::B2C_DeleteRoleResult));
    SendRoleList(visitor);
}

void Gateway::Select(Visitor& visitor, const SelectRole& request) {
    const Role* role = mRoles.Find(request.RoleId);
    NotifyPlayerLogin notice;
    notice.RoleId = request.RoleId;
    // An unknown role or one of another account does not get `handOverResult`. Setting that to
    // anything but `Success` also keeps a ticket from being issued.
    if (role && role->account == visitor.account) notice.result = handOverResult;
    if (notice.result == LoginServerResult::Success) {
        notice.guid = mGame.IssueTicket(*role);
        notice.ipAddr = kAddressWord;
        notice.port = mGame.ports.front().Number();
    }
    visitor.Send(notice);
}

}  // namespace sandbox
