// The instant-messaging service, on the sandbox's web port under "/im/": logins, rooms, and texts, gifts and recorded
// voice messages relayed to the other members of a room or to one user. Every player logs in with the same
// password, so a login counts only for a GUID that the game server has let in and that has not left: a real
// deployment ties its logins to the game session in the same way. Each login polls for what others sent it.

#include "sandbox/features/Messaging.h"

#include <deque>
#include <mutex>
#include <set>

#include "base/Digest.h"
#include "base/Numbers.h"
#include "engine/audio/AudioClip.h"
#include "host/InstantMessaging.h"
#include "sandbox/Sandbox.h"

namespace sandbox {
namespace {

using Reply = WebService::Reply;
using Request = WebService::Request;
using Json = nlohmann::json;

constexpr std::string_view kVendorPrefix = "WAYFR";
constexpr int32_t kSecretBytes = 131;
constexpr int32_t kPasswordDigits = 1000000;
constexpr int32_t kUnknownLogin = 401;
constexpr int32_t kNotFound = 404;
/// Speech shorter than this is too short to send.
constexpr float kShortestSpeech = 1;
/// The service keeps the latest voice messages only; an older one is no longer found.
constexpr size_t kKeptVoices = 500;

struct User {
    std::string userId;
    uint64_t client = 0;
    std::set<std::string> rooms;
    /// The lines that its next poll takes.
    std::vector<std::string> inbox;
};

/// A recorded message, for its sender and those it reached.
struct KeptVoice {
    std::string wav;
    std::set<std::string> listeners;
};

struct Messaging {
    std::mutex mutex;
    std::string appKey;
    std::string appSecret;
    std::string password;
    std::set<std::string> inGame;
    std::map<std::string, User> byToken;
    std::map<uint64_t, KeptVoice> voices;
    /// Oldest first.
    std::deque<uint64_t> voiceOrder;
    uint64_t logins = 0;
};

/// The settings that the client's edition holds, made up once from a name.
void MakeSettings(Messaging& service) {
    const std::string seed = "wayfarer sandbox messaging";
    std::string upper = Digest::Hex(Digest::Sha1(AsBytes(seed)));
    for (char& letter : upper) letter = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    service.appKey = std::string(kVendorPrefix) + upper;
    Bytes secret;
    for (int32_t round = 0; static_cast<int32_t>(secret.size()) < kSecretBytes; ++round) {
        const Bytes block = Digest::Sha256(AsBytes(seed + std::to_string(round)));
        secret.insert(secret.end(), block.begin(), block.end());
    }
    secret.resize(kSecretBytes);
    service.appSecret = Digest::Base64(secret);
    const Bytes digest = Digest::Sha1(AsBytes(seed + " password"));
    const uint32_t number = static_cast<uint32_t>(digest[0]) << 16 | static_cast<uint32_t>(digest[1]) << 8 | digest[2];
    service.password = Format("{0:D6}", number % kPasswordDigits);
}

/// The service of each sandbox, for the questions of other features from any thread.
std::mutex& RegistryMutex() {
    [[clang::no_destroy]] static std::mutex mutex;
    return mutex;
}

std::map<const Sandbox*, std::weak_ptr<Messaging>>& Registry() {
    [[clang::no_destroy]] static std::map<const Sandbox*, std::weak_ptr<Messaging>> services;
    return services;
}

Reply Code(int32_t code, Json more = Json::object()) {
    more["code"] = code;
    return {more.dump()};
}

std::string ValueOf(const Request& request, const std::string& name) {
    const auto found = request.values.find(name);
    return found == request.values.end() ? "" : found->second;
}

/// The user of the request's login, or none.
User* UserOf(Messaging& service, const Request& request) {
    const auto found = service.byToken.find(ValueOf(request, "token"));
    return found == service.byToken.end() ? nullptr : &found->second;
}

Reply Login(Messaging& service, const Request& request) {
    const std::string userId = ValueOf(request, "userId");
    const std::string signature = Digest::Hex(Digest::HmacSha1(AsBytes(service.appSecret), AsBytes(userId)));
    const bool admitted = ValueOf(request, "appKey") == service.appKey && ValueOf(request, "signature") == signature &&
                          ValueOf(request, "password") == service.password && service.inGame.contains(userId);
    if (!admitted) return Code(InstantMessaging::kRefused);
    // A new login of the same user replaces the old one.
    std::erase_if(service.byToken, [&](const auto& entry) { return entry.second.userId == userId; });
    const uint64_t client = ++service.logins;
    const std::string token = Digest::Hex(Digest::Sha1(AsBytes(Format("{0}/{1}/{2}", userId, client, signature))));
    service.byToken[token] = User{.userId = userId, .client = client};
    return Code(InstantMessaging::kSuccess, {{"token", token}, {"client", client}});
}

/// Hands a line to the room's members or to the one user it is for, never to the sender, and gives the users it
/// reached. None when nobody could be reached: a room that the sender is not in, or a user who is not logged in.
std::optional<std::set<std::string>> Relay(Messaging& service, const User& sender, int32_t chatType,
                                           const std::string& receiver, const Json& line) {
    const bool isPrivate = chatType == static_cast<int32_t>(InstantMessaging::ChatType::Private);
    if (!isPrivate && !sender.rooms.contains(receiver)) return std::nullopt;
    std::set<std::string> reached;
    for (auto& [token, user] : service.byToken) {
        if (user.userId == sender.userId) continue;
        if (isPrivate ? user.userId != receiver : !user.rooms.contains(receiver)) continue;
        user.inbox.push_back(line.dump());
        reached.insert(user.userId);
    }
    if (isPrivate && reached.empty()) return std::nullopt;
    return reached;
}

/// The request id of a message, which must be one of the sender's own login.
std::optional<uint64_t> RequestIdOf(const User& user, const Request& request) {
    const std::optional<uint64_t> id = TryParse<uint64_t>(ValueOf(request, "requestId"));
    if (!id || *id >> 32 != user.client) return std::nullopt;
    return id;
}

Reply Text(Messaging& service, User& user, const Request& request) {
    const std::optional<uint64_t> id = RequestIdOf(user, request);
    const std::optional<int32_t> chatType = TryParse<int32_t>(ValueOf(request, "chatType"));
    if (!id || !chatType) return Code(InstantMessaging::kBadArguments);
    const Json line = {{"body", static_cast<int32_t>(IMMessage::BodyType::Text)},
                       {"chat", *chatType},
                       {"sender", user.userId},
                       {"request", std::to_string(*id)},
                       {"text", ValueOf(request, "text")},
                       {"attached", ValueOf(request, "attached")}};
    return Code(Relay(service, user, *chatType, ValueOf(request, "receiver"), line) ? InstantMessaging::kSuccess
                                                                                    : InstantMessaging::kRefused);
}

Reply Gift(Messaging& service, User& user, const Request& request) {
    const std::optional<uint64_t> id = RequestIdOf(user, request);
    const std::optional<int32_t> giftId = TryParse<int32_t>(ValueOf(request, "giftId"));
    const std::optional<int32_t> count = TryParse<int32_t>(ValueOf(request, "giftCount"));
    const std::string sender = ValueOf(request, "sender");
    if (!id || !giftId || !count) return Code(InstantMessaging::kBadArguments);
    try {
        GiftSenderInfo::FromJson(sender);
    } catch (const FormatError&) {
        return Code(InstantMessaging::kBadArguments);
    }
    // Everyone who is logged in watches the anchor.
    const Json line = {
        {"body", static_cast<int32_t>(IMMessage::BodyType::Gift)},
        {"chat", static_cast<int32_t>(InstantMessaging::ChatType::Room)},
        {"sender", user.userId},
        {"request", std::to_string(*id)},
        {"gift",
         {{"anchor", ValueOf(request, "anchor")}, {"giftId", *giftId}, {"giftCount", *count}, {"sender", sender}}}};
    for (auto& [token, other] : service.byToken)
        if (other.userId != user.userId) other.inbox.push_back(line.dump());
    return Code(InstantMessaging::kSuccess);
}

Reply Voice(Messaging& service, User& user, const Request& request) {
    const std::optional<uint64_t> id = RequestIdOf(user, request);
    const std::optional<int32_t> chatType = TryParse<int32_t>(ValueOf(request, "chatType"));
    const std::string wav = ValueOf(request, "voice");
    if (!id || !chatType) return Code(InstantMessaging::kBadArguments);
    float seconds = 0;
    try {
        seconds = AudioClip::Decode(wav)->Length();
    } catch (const Error&) {
        return Code(InstantMessaging::kBadArguments);
    }
    if (seconds < kShortestSpeech) return Code(InstantMessaging::kSpeechTooShort);
    const int32_t duration = static_cast<int32_t>(std::lround(seconds));
    // The service recognises no words in the sample's voices.
    const Json line = {{"body", static_cast<int32_t>(IMMessage::BodyType::Voice)},
                       {"chat", *chatType},
                       {"sender", user.userId},
                       {"request", std::to_string(*id)},
                       {"attached", ValueOf(request, "attached")},
                       {"duration", duration},
                       {"recognised", ""}};
    std::optional<std::set<std::string>> listeners =
        Relay(service, user, *chatType, ValueOf(request, "receiver"), line);
    if (!listeners) return Code(InstantMessaging::kRefused);
    listeners->insert(user.userId);
    if (service.voices.insert_or_assign(*id, KeptVoice{wav, std::move(*listeners)}).second)
        service.voiceOrder.push_back(*id);
    if (service.voiceOrder.size() > kKeptVoices) {
        service.voices.erase(service.voiceOrder.front());
        service.voiceOrder.pop_front();
    }
    return Code(InstantMessaging::kSuccess, {{"text", ""}, {"duration", duration}});
}

/// Only the sender and those whom the message reached may fetch it.
Reply VoiceFile(Messaging& service, const User& user, const Request& request) {
    const std::string name = request.path.substr(request.path.rfind('/') + 1);
    const std::optional<uint64_t> id = TryParse<uint64_t>(name);
    const auto found = id ? service.voices.find(*id) : service.voices.end();
    if (found == service.voices.end() || !found->second.listeners.contains(user.userId)) return {.status = kNotFound};
    return {.body = found->second.wav, .contentType = "audio/wav"};
}

Reply Poll(User& user) {
    std::string lines;
    for (const std::string& line : std::exchange(user.inbox, {})) lines += line + "\n";
    return {.body = lines, .contentType = "text/plain"};
}

/// A route that needs a login, under the service's lock.
WebService::Route ForUser(const std::shared_ptr<Messaging>& service,
                          std::function<Reply(Messaging&, User&, const Request&)> answer) {
    return [service, answer = std::move(answer)](const Request& request) {
        const std::lock_guard lock(service->mutex);
        User* user = UserOf(*service, request);
        return user ? answer(*service, *user, request) : Reply{.status = kUnknownLogin};
    };
}

void Serve(WebService& web, const std::shared_ptr<Messaging>& service) {
    web.On("/im/login", [service](const Request& request) {
        const std::lock_guard lock(service->mutex);
        return Login(*service, request);
    });
    web.On("/im/logout", [service](const Request& request) {
        const std::lock_guard lock(service->mutex);
        service->byToken.erase(ValueOf(request, "token"));
        return Code(InstantMessaging::kSuccess);
    });
    web.On("/im/join", ForUser(service, [](Messaging&, User& user, const Request& request) {
               const std::string room = ValueOf(request, "room");
               if (room.empty()) return Code(InstantMessaging::kBadArguments);
               user.rooms.insert(room);
               return Code(InstantMessaging::kSuccess);
           }));
    web.On("/im/leave", ForUser(service, [](Messaging&, User& user, const Request& request) {
               return Code(user.rooms.erase(ValueOf(request, "room")) ? InstantMessaging::kSuccess
                                                                      : InstantMessaging::kBadArguments);
           }));
    web.On("/im/text", ForUser(service, Text));
    web.On("/im/gift", ForUser(service, Gift));
    web.On("/im/voice", ForUser(service, Voice));
    web.On("/im/voice/", ForUser(service, [](Messaging& messaging, User& user, const Request& request) {
               return VoiceFile(messaging, user, request);
           }));
    web.On("/im/poll", ForUser(service, [](Messaging&, User& user, const Request&) { return Poll(user); }),
           WebService::Listed::No);
}

const Feature kMessaging("Messaging", [](Sandbox& sandbox) {
    const auto service = std::make_shared<Messaging>();
    {
        const std::lock_guard lock(RegistryMutex());
        Registry()[&sandbox] = service;
    }
    MakeSettings(*service);
    Serve(sandbox.web, service);
    Json& edition = sandbox.clientConfig["edition"];
    edition["IMServer"] = sandbox.web.Url() + "/im";
    edition["AppKey"] = service->appKey;
    edition["AppSecrect"] = service->appSecret;
    edition["IMPassword"] = service->password;

    sandbox.game.When(GameServer::Moment::LoginEnded, [service](Session& session) {
        const std::lock_guard lock(service->mutex);
        service->inGame.insert(session.role->Guid());
    });
    sandbox.game.When(GameServer::Moment::Left, [service](Session& session) {
        const std::lock_guard lock(service->mutex);
        if (!session.role) return;
        const std::string guid = session.role->Guid();
        service->inGame.erase(guid);
        // The game session's end ends the messaging login too.
        std::erase_if(service->byToken, [&](const auto& entry) { return entry.second.userId == guid; });
    });
});

}  // namespace

bool IsInGame(const Sandbox& sandbox, const std::string& guid) {
    std::shared_ptr<Messaging> service;
    {
        const std::lock_guard lock(RegistryMutex());
        const auto found = Registry().find(&sandbox);
        if (found != Registry().end()) service = found->second.lock();
    }
    if (!service) return false;
    const std::lock_guard lock(service->mutex);
    return service->inGame.contains(guid);
}

}  // namespace sandbox
