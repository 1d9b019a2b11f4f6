/*
 * Drives a network agent against the sandbox servers and keeps what comes back in plain lists that
 * a test can compare. The setup puts recorders in place of many packet readers and listens to the
 * messenger, and the lists fill while frames run. Signing in and entering the game therefore send
 * something, then run frames until a list or an event count shows the answer. Entering the game
 * builds on signing in, and both need the setup first.
 */
#include "support/game/WireTest.h"

#include "app/StateManager.h"
#include "core/MessengerKeyDefine.h"
#include "data/StringsMgr.h"
#include "engine/bundle/TextAsset.h"
#include "net/DovGameServerProtocolHandler.h"
#include "net/DovGatewayProtocolHandler.h"
#include "net/GameServerProtocolSize.h"
#include "support/base/Hex.h"
#include "ui/UIEvents.h"
#include "ui/notices/MsgBoxInfo.h"

void WireTest::SetUp() {
    SandboxTest::SetUp();
    StringsMgr::OnLoadConfig("stringtable", OpenBundle("settings")->Load<TextAsset>("stringtable")->Content());
    SceneObject::Create("States")->AddComponent<StateManager>();
    agent = SceneObject::Create("Networking")->AddComponent<DovNetAgent>();
    agent->Token = "traveller";

    DovGatewayProtocolHandler& gateway = *agent->GatewayProtocolHandler;
    gateway.RemoveHandler(B2CProto::B2C_CampRecommendInfo);
    gateway.RemoveHandler(B2CProto::B2C_RETURN_ROLE_LIST);
    // The usual reader is removed above, so a role list ends here, parsed and kept in order of
    // arrival.
    gateway.AddHandler(B2CProto::B2C_RETURN_ROLE_LIST,
                       [this](ByteView packet) { roleLists.push_back(Protocol::Read<CharacterListData>(packet)); });

    using enum S2CProto;
    constexpr std::array kSessionRecords{s2c_shutdownreason, s2c_notifyplayerexchange, s2c_syncplayerend,
                                         s2c_playerloginend, s2c_serverping,           s2c_replyclientping,
                                         s2c_scriptcall};
    // The counter is wider than a byte, because a uint8_t would wrap from 255 to 0 and the loop
    // would never end.
    for (int32_t number = 0; number <= UINT8_MAX; ++number) {
        const auto id = static_cast<S2CProto>(number);
        if (!DovGameServerProtocolHandler::IsValidProtocol(id) || std::ranges::count(kSessionRecords, id)) continue;
        // Ids of a fixed size are passed over too and keep the handlers they have.
        if (GameServerProtocolSize::GetSize(id) != GameServerProtocolSize::kVariable) continue;
        agent->GameServerProtocolHandler->RemoveHandler(id);
        agent->GameServerProtocolHandler->AddHandler(id, [this, id](ByteView) { noted.push_back(id); });
    }

    Messenger<Ref<MsgBoxInfo>>::AddListener(MessengerKeyDefine::Key_NewMsgBoxInfo,
                                            [this](const Ref<MsgBoxInfo>& box) { boxes.push_back(box->Content); });
    Messenger<std::string>::AddListener(MessengerKeyDefine::Key_PushConnectTips,
                                        [this](const std::string& text) { tip = text; });
    Watch(MessengerKeyDefine::Key_PlayerLoginEnd);
    RunFrames();
}

void WireTest::SignIn() {
    // Without this a second sign-in would be satisfied by the list of the first.
    roleLists.clear();
    ASSERT_TRUE(agent->ConnectGateway(sandbox::kAddress, servers.gateway.port.Number()));
    ASSERT_TRUE(RunUntil([&] { return !roleLists.empty(); }));
}

void WireTest::EnterGame() {
    SelectRole choice;
    // The role is filed under the account that equals the agent's token, before the sign-in asks
    // for the list.
    choice.RoleId = servers.roles.Add({.account = agent->Token, .name = "旅人"}).id;
    SignIn();
    agent->Send2GateWay(choice);
    ASSERT_TRUE(RunUntil([&] { return CountOf(MessengerKeyDefine::Key_PlayerLoginEnd) > 0; }));
}

std::vector<std::string> WireTest::SentBy(const std::function<void()>& act) {
    // A request that nothing answers marks both ends, so that neither earlier records nor late ones are missed.
    const auto settle = [&] {
        agent->Send(DovProtocol(C2SProto::c2s_setplayertaskbuf));
        EXPECT_TRUE(RunUntil([&] { return servers.game.Count(C2SProto::c2s_setplayertaskbuf) > 0; }));
        return std::exchange(servers.game.received, {});
    };
    // Throws away what came before `act`; the call in the loop below returns what came after. If
    // `act` sends one record X, that call yields X and the marker, and X alone is kept.
    settle();
    act();
    std::vector<std::string> records;
    for (const Bytes& record : settle()) {
        const auto id = static_cast<C2SProto>(record.front());
        if (id != C2SProto::c2s_setplayertaskbuf && id != C2SProto::c2s_replyserverping)
            records.push_back(ToHex(record));
    }
    return records;
}

void WireTest::Watch(Symbol event) {
    Messenger<>::AddListener(event, [this, event] { events.emplace_back(event.Text()); });
}
