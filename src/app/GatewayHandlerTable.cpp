// What the client does with each record of the gateway: the way from the account check to the game server.

#include "app/GameClient.h"
#include "app/StateManager.h"
#include "app/role/ChooseRoleManager.h"
#include "base/Log.h"
#include "base/reflect/Enums.h"
#include "core/MessengerKeyDefine.h"
#include "data/StringsMgr.h"
#include "lua/LuaScriptMgr.h"
#include "net/DovGatewayProtocolHandler.h"
#include "net/DovNetAgent.h"
#include "net/socket/Socket.h"
#include "ui/UIManager.h"

namespace {

// Each key joins a message box to the function that takes its answer, so the box and the listener
// must use the same constant.
constexpr Symbol kRefreshTokenAnswer = MessengerKeyDefine::Key_RefreshToken;
constexpr Symbol kRefusalAnswer = MessengerKeyDefine::Key_AccountLoginResult;

void OnRefreshToken(bool) {}

// Only an OK answer leads back to the choice of server; any other answer leaves the client where
// it is.
void OnRefusalAnswered(bool isOk) {
    if (isOk) GameClient::Instance()->OnBackToSelectSever();
}

// The box carries a key, not a callback: its answer reaches `OnRefusalAnswered` through the
// listener that the constructor adds under that key.
void ShowRefusal(const std::string& text) {
    UIManager::ShowMessageBox(text, std::string(kRefusalAnswer.Text()), eMsgBtnType::Single);
}

void OnAccountVerifyResult(ByteView packet) {
    const LoginResult result = Protocol::Read<AccountLoinResponse>(packet).LoginResult;
    // Success is only announced here; the listeners of the key take the login further.
    if (result == LoginResult::Ok) return Messenger<>::Broadcast(MessengerKeyDefine::Key_AuthSuccess);
    // The text is looked up under the enum constant's own name, so renaming a constant also
    // changes the key sought. A result without a text shows "Failed Error:" and the result.
    ShowRefusal(StringsMgr::GetString(EnumName(result)).value_or(Format("Failed Error:{0}", result)));
    Log::Error("AccountLoginResponse loginResult = {0}", EnumName(result));
}

// The state is entered before the list is processed. If it is already current, `ChangeState`
// returns at once and the new list is simply processed again.
void OnReceivedRoleList(ByteView packet) {
    StateManager::Instance()->ChangeState("ChooseRoleState");
    ChooseRoleManager::Instance().ProtoProcess(packet);
}

/// Empty for a reason that the player is not told.
std::string_view TextKeyOf(CreateRoleFailReason reason) {
    switch (reason) {
        using enum CreateRoleFailReason;
        case FAIL_REASON_NAME_FILTER: return "G_STR_PLAYERNAME_FILTER";
        case FAIL_REASON_NAME_EXIST: return "G_STR_PLAYERNAME_EXIST";
        // Both limits, per gateway and per zone, give the player the same text.
        case FAIL_REASON_OVER_MAX_ROLE_PER_GATEWAY:
        case FAIL_REASON_OVER_MAX_ROLE_PER_ZONE: return "FAIL_REASON_OVER_MAX_ROLE_PER_GATEWAY";
        case FAIL_REASON_CAMP_FORBID: return "FAIL_REASON_CAMP_FORBID";
        default: return {};
    }
}

// The parsed response is shared with the listeners by reference, so `EndParse` must come after the
// broadcast and the last read of the fail reason.
void OnCreateRoleResponse(ByteView packet) {
    const auto response = Protocol::Parse<CreateRoleResponse>(packet);
    // Only a failure closes the connect tips; after a success they stay up while the listeners
    // carry on.
    if (!response->bSucceeded) UIManager::CloseConnectTips();
    if (response->bSucceeded)
        Messenger<Ref<CreateRoleResponse>>::Broadcast(MessengerKeyDefine::Key_PlayerCreateRole, response);
    else if (const std::string_view key = TextKeyOf(response->cFailReason); !key.empty())
        UIManager::ShowMessageActionBox(StringsMgr::Get(key), nullptr, nullptr, eMsgBtnType::Single);
    Protocol::EndParse(response);
}

std::string_view TextKeyOf(LoginServerResult result) {
    switch (result) {
        case LoginServerResult::PlayerCountLimit: return "G_LOGIN_RESULT_PLAYER_COUNT_LIMIT";
        case LoginServerResult::GameServerNotReady: return "G_LOGIN_RESULT_GAMESERVER_NOT_READY";
        case LoginServerResult::GameServerIsFull: return "G_LOGIN_RESULT_GAMESERVER_IS_FULL";
        case LoginServerResult::RoleInExchange: return "G_LOGIN_RESULT_ROLE_IN_EXCHANGE";
        // Also takes `Success`, but `OnNotifyLoginGameServer` asks for a key only after ruling
        // that out.
        default: return "G_LOGIN_RESULT_UNKNOWN";
    }
}

void OnNotifyLoginGameServer(ByteView packet) {
    const auto notice = Protocol::Read<NotifyPlayerLogin>(packet);
    if (notice.result != LoginServerResult::Success) {
        UIManager::CloseConnectTips();
        return ShowRefusal(StringsMgr::Get(TextKeyOf(notice.result)));
    }
    const Ref<DovNetAgent> agent = DovNetAgent::Instance();
    // The token is stored before the connection is begun, so that it is already there when the
    // game server has to be given it.
    agent->GameServerToken = notice.guid;
    // A domain wins over the numeric address, which is turned into dotted text only when the
    // domain is empty.
    agent->ConnectGameServer(notice.domain.empty() ? Socket::DottedAddress(notice.ipAddr) : notice.domain, notice.port);
    UIManager::ShowConnectTips(StringsMgr::Get("G_RECONNETMSG_4"));
}

// Answers each ping of the gateway with one of the client's own; the packet's content plays no
// part.
void OnSessionServerPing(ByteView) { DovNetAgent::Instance()->Send2GateWay(DovProtocol(C2BProto::C2B_PING)); }

void OnCampRecommendInfo(ByteView packet) {
    const auto info = Protocol::Read<CampRecommendInfo>(packet);
    // A new table replaces the previous one as a whole, so no value of an earlier recommendation
    // lingers. Scripts find the values under these key strings.
    const Ref<LuaTable> table = LuaScriptMgr::GloablLuaEnv()->NewTable();
    table->Set("RecommendCampId", info.RecommendCampId);
    table->Set("ForbidCampId_1", info.ForbidCampId_1);
    table->Set("ForbidCampId_2", info.ForbidCampId_2);
    ChooseRoleManager::Instance().tbCampRecommend = table;
}

void OnQueueInfo(ByteView packet) {
    // The record is copied into an object of its own because the role manager is handed a
    // reference to it, not just its values.
    const auto queue = New<QueueInfo>(Protocol::Read<QueueInfo>(packet));
    ChooseRoleManager::Instance().ShowEnterGameQueue(queue);
    Log::Info("TargetGameServerId {0}, QueueSize {1}", queue->TargetGameServerId, queue->QueueSize);
}

void OnVerifyRoleName(ByteView packet) {
    // Sent as a plain number, so a listener must subscribe with `int32_t` and this exact key text.
    Messenger<int32_t>::Broadcast("Key_OnVerifyRoleName",
                                  Underlying(Protocol::Read<VerifyRoleNameResult>(packet).Result));
}

}  // namespace

DovGatewayProtocolHandler::DovGatewayProtocolHandler() {
    UIManager::AddMessageBoxListener(kRefreshTokenAnswer, OnRefreshToken);
    UIManager::AddMessageBoxListener(kRefusalAnswer, OnRefusalAnswered);
}

// Removal names the same pairs of key and function as the constructor, so a listener added there
// needs its counterpart here.
DovGatewayProtocolHandler::~DovGatewayProtocolHandler() {
    UIManager::RemoveMessageBoxListener(kRefreshTokenAnswer, OnRefreshToken);
    UIManager::RemoveMessageBoxListener(kRefusalAnswer, OnRefusalAnswered);
}

// Ties each message id to the function above that reads its packet. A handler takes the raw bytes
// and must read them as the record that belongs to its id.
void DovGatewayProtocolHandler::Initialize() {
    using enum B2CProto;
    AddHandler(B2C_ACCOUNT_VERIFY_RESULT, OnAccountVerifyResult);
    AddHandler(B2C_RETURN_ROLE_LIST, OnReceivedRoleList);
    AddHandler(B2C_CreateRoleResult, OnCreateRoleResponse);
    AddHandler(B2C_NOTIFY_PLAYER_LOGIN_GAMESVR, OnNotifyLoginGameServer);
    AddHandler(B2C_PING, OnSessionServerPing);
    AddHandler(B2C_CampRecommendInfo, OnCampRecommendInfo);
    AddHandler(B2C_QueueInfo, OnQueueInfo);
    AddHandler(B2C_VerifyRoleNameResult, OnVerifyRoleName);
}
