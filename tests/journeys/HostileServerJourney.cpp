#include <google/protobuf/unknown_field_set.h>

#include <random>

#include "app/session/ReconnectManager.h"
#include "map/LevelManager.h"
#include "net/GameServerProtocolSize.h"
#include "net/records/SessionRecords.h"
#include "sandbox/World.h"
#include "support/game/PlayTest.h"
#include "world/npc/Npc.h"

namespace {

using google::protobuf::UnknownFieldSet;

/// Makes bodies that parse as any message. Each field number comes in every wire type, and a reader takes the one
/// that its schema gives it.
class Forger {
public:
    /// Values that the client knows, so that a forgery gets past the first look-up.
    std::vector<uint64_t> ids;

    void Forge(UnknownFieldSet& fields) { Fill(fields, kDepth); }

    static Bytes Body(const UnknownFieldSet& fields) {
        std::string body;
        fields.SerializeToString(&body);
        return ToBytes(body);
    }

private:
    static constexpr int32_t kDepth = 1;
    static constexpr int32_t kFields = 48;
    static constexpr int32_t kFieldsWithChildren = 12;
    static constexpr std::array<int64_t, 9> kExtremes{0,         -1,         255,       65535,    INT32_MAX,
                                                      INT32_MIN, UINT32_MAX, INT64_MAX, INT64_MIN};
    /// The largest float of either sign, infinity, and no number.
    static constexpr std::array<uint32_t, 4> kFloats{0x7F7FFFFF, 0xFF7FFFFF, 0x7F800000, 0x7FC00000};

    template <class Values>
    auto AnyOf(const Values& values) {
        return values[mChance() % values.size()];
    }

    uint64_t Number(int32_t field) {
        // A message tends to begin with whom it is about.
        if (mChance() % 8 < (field <= 2 ? 5 : 1)) return AnyOf(ids);
        return mChance() % 3 == 0 ? AnyOf(kExtremes) : mChance() % 4;
    }

    void Fill(UnknownFieldSet& fields, int32_t depth) {
        for (int32_t field = 1; field <= kFields; ++field) {
            fields.AddVarint(field, Number(field));
            if (mChance() % 4 == 0) fields.AddFixed32(field, AnyOf(kFloats));
            if (mChance() % 4 == 0) fields.AddVarint(field, Number(field));
            if (depth == 0 || field > kFieldsWithChildren || mChance() % 2 == 0) continue;
            UnknownFieldSet child;
            Fill(child, depth - 1);
            child.SerializeToString(fields.AddLengthDelimited(field));
        }
    }

    std::mt19937 mChance;
};

Bytes Record(S2CProto id, ByteView body, size_t statedSize) {
    Bytes record{Underlying(id), static_cast<uint8_t>(statedSize), static_cast<uint8_t>(statedSize >> 8)};
    record.insert(record.end(), body.begin(), body.end());
    return record;
}

Bytes Record(S2CProto id, ByteView body) { return Record(id, body, body.size() + sizeof(uint16_t)); }

class HostileServerTest : public PlayTest {
protected:
    static constexpr int32_t kForgeries = 24;
    static constexpr int32_t kForgeriesPerTick = 8;
    static constexpr size_t kLargestBody = 65000;

    /// Empty, without a size, with one too small or too large, cut short, and larger than any that is sent.
    void SendMisshapen(S2CProto id) {
        const Bytes body = Forge(id);
        const ByteView half = ByteView(body).first(body.size() / 2);
        for (const Bytes& packet :
             {Bytes{Underlying(id)}, Record(id, {}), Record(id, {}, 0), Record(id, half), Record(id, half, body.size()),
              Record(id, body, UINT16_MAX), Record(id, Bytes(kLargestBody, 0xFF))}) {
            Send(packet);
            RunFrames(3);
            StayIn(id);
        }
    }

    /// Each once as it is, and once behind a sub-id.
    void SendExtreme(S2CProto id) {
        for (uint8_t subId = 0; subId < kForgeries; ++subId) {
            Bytes body = Forge(id);
            Send(Record(id, body));
            body.insert(body.begin(), subId);
            Send(Record(id, body));
            if ((subId + 1) % kForgeriesPerTick != 0) continue;
            RunFrames(3);
            StayIn(id);
        }
    }

    /// A server switch, well formed, to a server that is not there.
    void SendToNowhere() {
        ShutPort();
        servers.game.SwitchServer(session());
        RunSeconds(1);
        StayIn(S2CProto::s2c_notifyplayerexchange);
    }

    void LearnIds() {
        mForger.ids = {session().entityId, session().entityId, session().entityId, 101, 201};
        for (const auto& [id, entity] : world().entities)
            if (entity.mapId == session().role->mapId) mForger.ids.push_back(id);
    }

    bool IsPlaying() {
        const LevelManager& level = LevelManager::Instance();
        return CurrentState() == "InGameState" && !servers.game.Players().empty() && own() &&
               own()->id == session().entityId && std::cmp_equal(level.currentMapId, session().role->mapId) &&
               !level.isLoadingMap() && !ReconnectManager::Instance().isReconnect && CanTap("設定");
    }

    /// Does what a player would, which is to press whatever leads on.
    void PressOnUntil(std::string_view what, const std::function<bool()>& isThere) {
        constexpr double kPatience = 90;
        constexpr int32_t kFramesPerLook = 10;
        int32_t frame = 0;
        const auto pressOn = [&] {
            if (isThere()) return true;
            if (++frame % kFramesPerLook != 0) return false;
            for (const char* button : {"MsgBox/Ok", "UIUpdateNotice/Close", "btnEnterGame", "ChoosePage/Enter"})
                if (CanTap(button)) return Tap(button), false;
            return false;
        };
        Await(what, pressOn, kPatience);
    }

    void Recover(std::string_view after) {
        PressOnUntil(Format("the world after {0}", after), [&] { return IsPlaying(); });
    }

    /// The client may believe in a world that is not there, until it is told all over again.
    void DropAndRecover(std::string_view after) {
        servers.gateway.DropAll();
        servers.game.DropAll();
        servers.gateway.delivery = servers.game.delivery = {};
        RunFrames(2);
        Recover(after);
    }

private:
    /// Where a server is switched, a forged address could be any machine, so it names a port of our own that is
    /// shut. A body cut short keeps that address or none.
    static constexpr int32_t kAddressField = 2, kPortField = 3;

    Bytes Forge(S2CProto id) {
        UnknownFieldSet fields;
        mForger.Forge(fields);
        if (id == S2CProto::s2c_notifyplayerexchange) {
            fields.DeleteByNumber(kAddressField);
            fields.DeleteByNumber(kPortField);
            fields.AddVarint(kAddressField, sandbox::kAddressWord);
            fields.AddVarint(kPortField, ShutPort().Number());
        }
        return Forger::Body(fields);
    }

    sandbox::Port& ShutPort() {
        sandbox::Port& port = servers.game.ports[1];
        port.Shut();
        return port;
    }

    /// What ends the visit is met by a player who comes back.
    void StayIn(S2CProto id) {
        if (!IsPlaying()) DropAndRecover(Format("record {0}", Underlying(id)));
        LearnIds();
    }

    bool CanTap(std::string_view what) { return IsShown(what) && CanTouch(Get(what)); }

    void Send(ByteView packet) {
        for (sandbox::Session* player : servers.game.Players()) player->SendPacket(packet);
    }

    Forger mForger;
};

JOURNEY(HostileServerTest, HostileServer) {
    EnterWorld();
    for (int32_t number = 0; number <= UINT8_MAX; ++number) {
        const auto id = static_cast<S2CProto>(number);
        LearnIds();
        SendMisshapen(id);
        if (GameServerProtocolSize::GetSize(id) == GameServerProtocolSize::kVariable) SendExtreme(id);
        if (id == S2CProto::s2c_notifyplayerexchange) SendToNowhere();
    }

    const auto slowly = [](auto& server) { return server.delivery.bytesPerPump = 8, !server.Peers().empty(); };
    const auto hasCome = [](const auto& server, auto id) { return server.Count(id) > 0; };
    sandbox::Gateway& gateway = servers.gateway;
    sandbox::GameServer& game = servers.game;
    const std::pair<const char*, std::function<bool()>> stages[] = {
        {"the gateway's seeds", [&] { return slowly(gateway); }},
        {"the account", [&] { return slowly(gateway) && !gateway.Received<LoginAccountInfo>().empty(); }},
        {"the role list", [&] { return CurrentState() == "ChooseRoleState"; }},
        {"the role window", [&] { return IsShown("ChoosePage/Enter"); }},
        {"the choice", [&] { return slowly(gateway) && !gateway.Received<SelectRole>().empty(); }},
        {"the game server's seeds", [&] { return slowly(game); }},
        {"the ticket", [&] { return slowly(game) && hasCome(game, C2SProto::c2s_logiclogin); }},
        {"the own entity", [&] { return slowly(game) && LevelManager::Instance().isLoadingMap(); }},
        {"the own character", [&] { return slowly(game) && CurrentState() == "InGameState"; }},
        {"the map's loading", [&] { return CurrentState() == "InGameState" && IsShown("UILoading"); }},
    };
    for (const auto& [stage, isReached] : stages) {
        LogOut();
        gateway.received.clear();
        game.received.clear();
        PressOnUntil(stage, isReached);
        DropAndRecover(stage);
    }

    LogOut();
    EXPECT_THAT(log.Take(), testing::Not(testing::IsEmpty()));
    EnterWorld();
    SlayABoar();
    TakePicture("hostile-server-survived");
}

}  // namespace
