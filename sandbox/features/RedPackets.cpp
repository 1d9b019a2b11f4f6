// Red packets: a player hands out an amount in shares to the world or to the family, and the others open them. The
// game grants one of its own for every tenth level a role reaches: the role holds it until he hands it out to his
// family. The scripts' module "RedPacket" asks through the command "RedPacketCmd", and hears the answers as calls of
// its own.

#include "sandbox/features/RedPackets.h"

#include <algorithm>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "sandbox/Sandbox.h"
#include "sandbox/features/Chat.h"

namespace sandbox {
namespace {

enum class State : int32_t { UnSend, UnGet, Get, GetOver };

/// The kinds that players hand out, as the scripts number them: world and family, each plain or with a password.
constexpr int32_t kFirstKind = 1;
constexpr int32_t kLastPlayerKind = 4;
constexpr int32_t kFirstFamilyKind = 3;
/// A plain packet of the game's.
constexpr int32_t kGameKind = 5;
constexpr int32_t kGameShares = 5;
constexpr int32_t kGameCoinsPerLevel = 100;
constexpr int32_t kCoins = 1;
constexpr int32_t kMostShares = 50;
constexpr int32_t kMostAmount = 100000;

enum Answer : int32_t { Opened = 0, AlreadyOpened = 1, NoneLeft = 2, Unknown = 3, NotHandedOut = 4 };

struct Receiver {
    std::string name;
    int32_t level = 0;
    int32_t faction = 0;
    int32_t sex = 0;
    int32_t money = 0;
};

struct Packet {
    std::string key;
    int32_t kind = kFirstKind;
    std::string text;
    std::string sender;
    int32_t faction = 0;
    int32_t level = 0;
    int32_t sex = 0;
    int32_t camp = 0;
    /// 0 for the world.
    uint32_t family = 0;
    int32_t shares = 0;
    int32_t total = 0;
    std::vector<Receiver> receivers;
    /// A packet of the game's is seen only by the role it was granted to until he hands it out.
    bool fromGame = false;
    uint32_t holder = 0;
    /// The level for which the game granted it.
    int32_t grantedFor = 0;
    bool handedOut = false;

    bool IsHeld() const { return fromGame && !handedOut; }
    int32_t Left() const {
        int32_t taken = 0;
        for (const Receiver& receiver : receivers) taken += receiver.money;
        return total - taken;
    }
    bool HasOpened(const std::string& name) const {
        return std::ranges::any_of(receivers, [&](const Receiver& receiver) { return receiver.name == name; });
    }
};

struct Packets {
    std::vector<Packet> all;
    int32_t lastNumber = 0;
};

bool IsFamilyKind(int32_t kind) { return kind >= kFirstFamilyKind; }
int32_t FromOf(int32_t kind) { return kind >= kGameKind ? 1 : 0; }

uint32_t FamilyOf(GameServer& game, const Session& session) { return ChatFamilyOf(game, session.role->id); }

bool CanSee(GameServer& game, const Session& session, const Packet& packet) {
    if (packet.IsHeld()) return packet.holder == session.role->id;
    return packet.family == 0 || packet.family == FamilyOf(game, session);
}

State StateFor(const Packet& packet, const Session& session) {
    if (packet.IsHeld()) return State::UnSend;
    if (packet.HasOpened(session.role->name)) return State::Get;
    return std::ssize(packet.receivers) >= packet.shares ? State::GetOver : State::UnGet;
}

Packet* Find(Packets& packets, const std::string& key) {
    const auto found = std::ranges::find(packets.all, key, &Packet::key);
    return found == packets.all.end() ? nullptr : &*found;
}

void Tip(Session& session, const std::string& text) { session.CallClient({"Tip", text}); }

nlohmann::json Announcement(const Packet& packet, const Session& listener) {
    return {{"key", packet.key},
            {"redPacketFrom", FromOf(packet.kind)},
            {"redPacketState", static_cast<int32_t>(StateFor(packet, listener))},
            {"redPacketCustomType", (packet.kind - 1) / 2},
            {"redPacketType", (packet.kind - 1) % 2},
            {"playerName", packet.sender},
            {"redPacketContent", packet.text},
            {"currency", kCoins},
            {"totalMoney", packet.total},
            {"camp", packet.camp},
            {"faction", packet.faction},
            {"playerLvl", packet.level},
            {"sex", packet.sex}};
}

void SendList(GameServer& game, Packets& packets, Session& session) {
    nlohmann::json entries = nlohmann::json::array();
    for (const Packet& packet : packets.all)
        if (CanSee(game, session, packet))
            entries.push_back({packet.key, packet.kind, packet.text, packet.sender, kCoins, packet.total,
                               static_cast<int32_t>(StateFor(packet, session))});
    session.CallClient({"RedPacketList", entries});
}

void SendReceivers(Session& session, const Packet& packet) {
    nlohmann::json receivers = nlohmann::json::array();
    for (const Receiver& receiver : packet.receivers)
        receivers.push_back({receiver.name, receiver.level, receiver.faction, 0, receiver.money, receiver.sex});
    const nlohmann::json values = {packet.key,   0,           packet.shares, kCoins,
                                   packet.total, packet.text, packet.sender, packet.faction,
                                   packet.level, packet.sex};
    session.CallClient({"RedPacketInfo", {values, receivers}});
}

void Announce(GameServer& game, const Packet& packet) {
    for (Session* listener : game.Players())
        if (CanSee(game, *listener, packet)) {
            listener->CallClient({"RedPacketArrived", Announcement(packet, *listener)});
            listener->CallClient({"RedPacketTips", 1});
        }
}

void Create(GameServer& game, Packets& packets, Session& session, const nlohmann::json& arguments) {
    const int32_t kind = arguments.at(1).get<int32_t>();
    const std::string text = arguments.at(2).get<std::string>();
    const int32_t shares = arguments.at(3).get<int32_t>();
    const int32_t total = arguments.at(4).get<int32_t>();
    if (kind < kFirstKind || kind > kLastPlayerKind || shares < 1 || shares > kMostShares || total < shares ||
        total > kMostAmount)
        return Tip(session, "紅包的份數或金額不對");
    const uint32_t family = IsFamilyKind(kind) ? FamilyOf(game, session) : 0;
    if (IsFamilyKind(kind) && family == 0) return Tip(session, "加入家族後才能發放紅包");
    const Role& role = *session.role;
    Packet& packet = packets.all.emplace_back(Packet{.key = "rp" + std::to_string(++packets.lastNumber),
                                                     .kind = kind,
                                                     .text = text,
                                                     .sender = role.name,
                                                     .faction = role.faction,
                                                     .level = role.level,
                                                     .sex = role.sex,
                                                     .camp = role.camp,
                                                     .family = family,
                                                     .shares = shares,
                                                     .total = total});
    Announce(game, packet);
}

/// Hands a packet of the game's out to the holder's family, and shows him the list in which it now waits to be opened.
void HandOut(GameServer& game, Packets& packets, Session& session, const std::string& key) {
    Packet* packet = Find(packets, key);
    if (!packet || !packet->IsHeld() || packet->holder != session.role->id) return Tip(session, "這個紅包不能發放");
    const uint32_t family = FamilyOf(game, session);
    if (family == 0) return Tip(session, "加入家族後才能發放紅包");
    packet->family = family;
    packet->handedOut = true;
    Announce(game, *packet);
    SendList(game, packets, session);
}

void Open(GameServer& game, Packets& packets, Session& session, const std::string& key) {
    Packet* packet = Find(packets, key);
    const auto answer = [&](Answer code, State state, int32_t money) {
        session.CallClient({"RedPacketOpened", code, key, static_cast<int32_t>(state), kCoins, money});
    };
    // A packet of another family, or one of the game's that its holder still keeps, is not there to open.
    if (!packet || !CanSee(game, session, *packet)) return answer(Unknown, State::GetOver, 0);
    const State state = StateFor(*packet, session);
    if (state == State::UnSend) return answer(NotHandedOut, state, 0);
    if (state == State::Get) return answer(AlreadyOpened, state, 0);
    if (state == State::GetOver) return answer(NoneLeft, state, 0);
    // Even shares, and the last one takes what is left.
    const int32_t sharesLeft = packet->shares - static_cast<int32_t>(packet->receivers.size());
    const int32_t money = sharesLeft == 1 ? packet->Left() : packet->Left() / sharesLeft;
    const Role& role = *session.role;
    packet->receivers.push_back({role.name, role.level, role.faction, role.sex, money});
    answer(Opened, State::Get, money);
}

const Packet& Grant(Packets& packets, const Role& role, int32_t level) {
    return packets.all.emplace_back(Packet{.key = "rp" + std::to_string(++packets.lastNumber),
                                           .kind = kGameKind,
                                           .text = "恭喜" + role.name + "升上" + std::to_string(level) + "級",
                                           .sender = role.name,
                                           .faction = role.faction,
                                           .level = role.level,
                                           .sex = role.sex,
                                           .camp = role.camp,
                                           .shares = kGameShares,
                                           .total = kGameCoinsPerLevel * level,
                                           .fromGame = true,
                                           .holder = role.id,
                                           .grantedFor = level});
}

const Feature kRedPackets("RedPackets", [](Sandbox& sandbox) {
    GameServer& game = sandbox.game;
    // A packet that the game granted and its holder has yet to hand out is his; those handed out are the family's
    // and the world's, and go with a restart.
    sandbox.roles.Keep("red packets", {[&game](Role& role) {
                                           nlohmann::json levels = nlohmann::json::array();
                                           for (const Packet& packet : game.state.Get<Packets>().all)
                                               if (packet.IsHeld() && packet.holder == role.id)
                                                   levels.push_back(packet.grantedFor);
                                           return nlohmann::json{{"held", levels}};
                                       },
                                       [&game](Role& role, const nlohmann::json& kept) {
                                           std::set<int32_t> levels;
                                           for (const nlohmann::json& level : kept.at("held"))
                                               levels.insert(level.get<int32_t>());
                                           // Only what a level that the role has reached grants.
                                           for (const int32_t level : levels)
                                               if (level > 0 && level <= role.level && level % kLevelsPerRedPacket == 0)
                                                   Grant(game.state.Get<Packets>(), role, level);
                                       }});
    game.OnScript("RedPacketCmd", [&game](Session& session, const nlohmann::json& arguments) {
        Packets& packets = game.state.Get<Packets>();
        const std::string command = arguments.at(0).get<std::string>();
        if (command == "GetList") return SendList(game, packets, session);
        if (command == "CreatePacket") return Create(game, packets, session, arguments);
        if (command == "OpenPacket") return Open(game, packets, session, arguments.at(1).get<std::string>());
        if (command == "SendSystemPacket") return HandOut(game, packets, session, arguments.at(1).get<std::string>());
        if (command == "ShowPacket")
            if (const Packet* packet = Find(packets, arguments.at(1).get<std::string>()))
                SendReceivers(session, *packet);
    });
});

}  // namespace

void GrantLevelRedPacket(GameServer& game, Session& session, int32_t level) {
    Announce(game, Grant(game.state.Get<Packets>(), *session.role, level));
}

}  // namespace sandbox
