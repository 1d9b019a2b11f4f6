// Voice channels: the vendor's voice service, beside its messaging service on the web service. A client starts with
// the edition's key and secret and gets a session; it joins a channel as a player whom the game server has let in,
// and the service tells the other members when one opens or closes his microphone. The sound comes as datagrams to a
// port of its own, each with the key of its sender's session: the service passes a member's speech on to the others
// in his channel while his microphone is open, and his music always.

#include "sandbox/features/Voice.h"

#include <algorithm>
#include <deque>
#include <mutex>
#include <random>
#include <thread>

#include <nlohmann/json.hpp>

#include "base/Json.h"
#include "engine/platform/DatagramSocket.h"
#include "host/VoiceSdk.h"
#include "host/desktop/VoicePacket.h"
#include "sandbox/Sandbox.h"
#include "sandbox/features/Messaging.h"

namespace sandbox {
namespace {

using Json = nlohmann::json;
using Reply = WebService::Reply;
using Request = WebService::Request;

constexpr int32_t kAccepted = 0;
constexpr int32_t kBadRequest = 400;
constexpr int32_t kBadKey = 401;
constexpr int32_t kNotInGame = 403;
constexpr int32_t kNoSession = 404;
constexpr int32_t kNotInChannel = 409;

/// How long the sound's thread waits for a datagram before it looks whether it is to end.
constexpr int32_t kWaitMilliseconds = 50;

struct Client {
    std::string user;
    std::string channel;
    bool isStarted = false;
    bool isMicrophoneOpen = false;
    std::deque<Json> notices;
    /// The key that its sound comes with, and the number by which the others hear it.
    uint64_t soundKey = 0;
    uint32_t number = 0;
    /// Where its sound goes, once it has sent any.
    std::optional<DatagramPeer> peer;
    int64_t speechFrames = 0;
};

/// Shared by the web service's threads and the journey's.
struct VoiceService {
    std::mutex mutex;
    std::string appKey;
    std::string appSecret;
    std::map<std::string, Client> clients;
    /// Sessions in the order they joined their channels.
    std::vector<std::string> arrivals;
    bool holdsStart = false;
    std::vector<std::string> held;
    std::mt19937_64 random{std::random_device()()};
    /// The session of each key of sound.
    std::map<uint64_t, std::string> soundKeys;
    uint32_t members = 0;
    DatagramSocket sound;
    /// Last, so that it ends before the rest goes.
    std::jthread passing;

    std::string NewSession() { return Format("{0:X16}{1:X16}", random(), random()); }

    void StartSound() {
        sound = DatagramSocket::Bind("127.0.0.1", 0);
        passing = std::jthread([this](const std::stop_token& stop) {
            while (!stop.stop_requested())
                if (sound.Wait(kWaitMilliseconds)) PassOnSound();
        });
    }

    void PassOnSound() {
        DatagramPeer from;
        while (const std::optional<Bytes> bytes = sound.Receive(&from)) {
            const std::optional<VoicePacket> packet = VoicePacket::Read(*bytes);
            if (!packet) continue;
            const std::lock_guard lock(mutex);
            const auto session = soundKeys.find(packet->sender);
            if (session == soundKeys.end()) continue;
            Client& client = clients.at(session->second);
            client.peer = from;
            if (packet->kind == VoiceKind::Hello || client.channel.empty()) continue;
            if (packet->kind == VoiceKind::Speech) {
                if (!client.isMicrophoneOpen) continue;
                ++client.speechFrames;
            }
            const VoicePacket passed{
                .kind = packet->kind, .sender = client.number, .sequence = packet->sequence, .frame = packet->frame};
            const Bytes out = passed.Write();
            TellOthers(session->second, client.channel, [&](const Client& other) {
                if (other.peer) sound.SendTo(out, *other.peer);
            });
        }
    }

    void Tell(Client& client, VoiceEvent event, const std::string& channel, const std::string& parameter = "") {
        const std::string text = Format("{0},0,{1},{2}", static_cast<int32_t>(event), channel, parameter);
        client.notices.push_back({{"method", "OnEvent"}, {"text", text}});
    }

    /// Tells every other member of the channel.
    template <class Telling>
    void TellOthers(const std::string& session, const std::string& channel, const Telling& tell) {
        for (auto& [other, client] : clients)
            if (other != session && client.channel == channel) tell(client);
    }

    void TellMembers(const std::string& session, const Client& member, bool hasJoined) {
        const Json change{{"channel", member.channel}, {"user", member.user}, {"joined", hasJoined}};
        TellOthers(session, member.channel, [&](Client& other) {
            other.notices.push_back({{"method", "OnMemberChange"}, {"text", change.dump()}});
        });
    }

    void TellMicrophone(const std::string& session, const Client& member) {
        const VoiceEvent event = member.isMicrophoneOpen ? VoiceEvent::OtherMicOn : VoiceEvent::OtherMicOff;
        TellOthers(session, member.channel, [&](Client& other) { Tell(other, event, member.channel, member.user); });
    }

    void Leave(const std::string& session, Client& client) {
        if (client.channel.empty()) return;
        if (client.isMicrophoneOpen) {
            client.isMicrophoneOpen = false;
            TellMicrophone(session, client);
        }
        TellMembers(session, client, false);
        client.channel.clear();
        std::erase(arrivals, session);
    }
};

Json BodyOf(const Request& request) {
    const std::optional<Json> body = TryReadJson(request.body);
    return body && body->is_object() ? *body : Json::object();
}

Reply Answer(int32_t code, Json answer = Json::object()) {
    answer["code"] = code;
    return {answer.dump()};
}

Reply Start(VoiceService& service, const Json& body) {
    if (body.value("appKey", "") != service.appKey || body.value("appSecret", "") != service.appSecret ||
        service.appKey.empty())
        return Answer(kBadKey);
    const std::string session = service.NewSession();
    Client& client = service.clients[session];
    client.soundKey = service.random();
    client.number = ++service.members;
    service.soundKeys[client.soundKey] = session;
    if (service.holdsStart)
        service.held.push_back(session);
    else {
        client.isStarted = true;
        service.Tell(client, VoiceEvent::InitFinished, "");
    }
    const Json sound{{"port", service.sound.LocalPort()}, {"key", Format("{0:X16}", client.soundKey)}};
    return Answer(kAccepted, {{"session", session}, {"media", sound}});
}

Reply Join(Sandbox& sandbox, VoiceService& service, const std::string& session, Client& client, const Json& body) {
    const std::string user = body.value("user", "");
    const std::string channel = body.value("channel", "");
    if (!client.isStarted || channel.empty()) return Answer(kBadRequest);
    // The login password of the messaging service is one for all, so the player must be one that the game has let in.
    if (!IsInGame(sandbox, user)) return Answer(kNotInGame);
    service.Leave(session, client);
    client.user = user;
    client.channel = channel;
    service.arrivals.push_back(session);
    service.TellMembers(session, client, true);
    // The newcomer hears who is talking already.
    for (auto& [other, member] : service.clients)
        if (other != session && member.channel == channel && member.isMicrophoneOpen)
            service.Tell(client, VoiceEvent::OtherMicOn, channel, member.user);
    return Answer(kAccepted);
}

Reply Microphone(VoiceService& service, const std::string& session, Client& client, const Json& body) {
    if (client.channel.empty()) return Answer(kNotInChannel);
    const bool isOpen = body.value("open", false);
    if (std::exchange(client.isMicrophoneOpen, isOpen) != isOpen) service.TellMicrophone(session, client);
    return Answer(kAccepted);
}

Reply Notices(Sandbox& sandbox, VoiceService& service, const std::string& session, Client& client) {
    // A player who has left the game leaves his channel too.
    if (!client.channel.empty() && !IsInGame(sandbox, client.user)) service.Leave(session, client);
    Json notices = Json::array();
    for (Json& notice : client.notices) notices.push_back(std::move(notice));
    client.notices.clear();
    return Answer(kAccepted, {{"notices", std::move(notices)}});
}

Reply Serve(Sandbox& sandbox, VoiceService& service, const std::string& route, const Request& request) {
    const Json body = BodyOf(request);
    const std::lock_guard lock(service.mutex);
    if (route == "init") return Start(service, body);
    const std::string session = body.value("session", "");
    const auto found = service.clients.find(session);
    if (found == service.clients.end()) return Answer(kNoSession);
    Client& client = found->second;
    if (route == "join") return Join(sandbox, service, session, client, body);
    if (route == "microphone") return Microphone(service, session, client, body);
    if (route == "events") return Notices(sandbox, service, session, client);
    service.Leave(session, client);
    if (route == "uninit") {
        std::erase(service.held, session);
        service.soundKeys.erase(client.soundKey);
        service.clients.erase(found);
    }
    return Answer(kAccepted);
}

const Feature kVoice("Voice", [](Sandbox& sandbox) {
    VoiceService& service = sandbox.game.state.Get<VoiceService>();
    service.StartSound();
    // The messaging service, installed before this one, puts the vendor's key and secret into the edition.
    const Json& edition = sandbox.clientConfig["edition"];
    service.appKey = edition.value("AppKey", "");
    service.appSecret = edition.value("AppSecrect", "");
    // Beneath the vendor's address, beside its messaging.
    const std::string server = edition.value("IMServer", "");
    const std::string base = server.starts_with(sandbox.web.Url()) ? server.substr(sandbox.web.Url().size()) : "";
    for (const std::string route : {"init", "uninit", "join", "leave", "microphone", "events"})
        sandbox.web.On(base + "/rtc/" + route, [&sandbox, &service, route](const Request& request) {
            return Serve(sandbox, service, route, request);
        });
});

}  // namespace

void HoldVoiceStart(Sandbox& sandbox, bool holds) {
    VoiceService& service = sandbox.game.state.Get<VoiceService>();
    const std::lock_guard lock(service.mutex);
    service.holdsStart = holds;
    if (holds) return;
    for (const std::string& session : std::exchange(service.held, {})) {
        Client& client = service.clients.at(session);
        client.isStarted = true;
        service.Tell(client, VoiceEvent::InitFinished, "");
    }
}

int64_t VoiceSpeechFrom(Sandbox& sandbox, const std::string& user) {
    VoiceService& service = sandbox.game.state.Get<VoiceService>();
    const std::lock_guard lock(service.mutex);
    int64_t frames = 0;
    for (const auto& [session, client] : service.clients)
        if (client.user == user) frames += client.speechFrames;
    return frames;
}

std::vector<VoiceMember> VoiceChannelMembers(Sandbox& sandbox, const std::string& channel) {
    VoiceService& service = sandbox.game.state.Get<VoiceService>();
    const std::lock_guard lock(service.mutex);
    std::vector<VoiceMember> members;
    for (const std::string& session : service.arrivals) {
        const Client& client = service.clients.at(session);
        if (client.channel == channel) members.push_back({client.user, client.isMicrophoneOpen});
    }
    return members;
}

}  // namespace sandbox
