/*
 * Turns each client call into an HTTP request and keeps it in `mPending` together with a callback
 * for its answer. `Step`, run once a frame in the input phase, moves the finished requests out,
 * runs their callbacks, hands over polled messages and starts the next poll. A return value of
 * `kSuccess` therefore means only that a request was sent or a recording begun; how a request went
 * comes later through the listener. `mToken` is the state on which the rest hangs: it is set by a
 * successful login, sent with later requests, and empty while nobody is logged in.
 */
#include "host/desktop/LoopbackMessaging.h"

#include <nlohmann/json.hpp>
#include <optional>

#include "base/Digest.h"
#include "base/Errors.h"
#include "base/Files.h"
#include "base/Format.h"
#include "base/Json.h"
#include "base/Log.h"
#include "base/Numbers.h"
#include "base/Text.h"
#include "engine/audio/AudioClip.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Time.h"
#include "engine/web/HttpStream.h"
#include "engine/web/WebRequest.h"

namespace {

using Json = nlohmann::json;

/// How often the service is asked for the messages of others, in seconds.
constexpr float kPollSeconds = 0.25f;
// `Bound` sets this on every request, polls and voice files included.
constexpr float kRequestSeconds = 10;
/// The service answers a poll of a login that it no longer knows with this.
constexpr int32_t kUnknownLogin = 401;
constexpr int64_t kMillisecondsPerSecond = 1000;
/// What a warning quotes of a line that is no message.
constexpr size_t kQuotedBytes = 120;

// Weak, so that the frame loop does not keep the service alive. Once the object is gone, `Lock`
// gives nothing and the frame step does nothing.
[[clang::no_destroy]] WeakRef<LoopbackMessaging> gActive;

void StepActive();

// Registers the step while static objects are set up, before there is any service to step. The
// comma expression merely gives the constant a value to hold.
[[maybe_unused]] const bool kIsScheduled = (FrameLoop::AddSystem(FramePhase::Input, &StepActive), true);

/// What the request's own thread makes of an answer that holds a code: the whole object, which is small.
std::any ReadAnswer(const Bytes& body) {
    // An array or a bare number is valid JSON too, but the lookups by key that follow need an
    // object, so other kinds are turned down here.
    Json reply = ReadJson(AsText(body));
    if (!reply.is_object()) throw FormatError("The answer is not a JSON object");
    return reply;
}

// Only for a request whose parser was `ReadAnswer` and which has succeeded: `any_cast` throws
// `std::bad_any_cast` when something else, or nothing, is held. Callers go through `CodeOf` first,
// which checks for success.
const Json& AnswerOf(const WebRequest& request) { return std::any_cast<const Json&>(request.Parsed()); }

// A member that is missing or is no whole number reads as 0, so a caller cannot tell these from a
// real 0. `CodeOf` must tell them apart, and so asks `JsonMemberWhole` itself.
int32_t IntAt(const Json& object, const char* key) { return JsonMemberWhole(object, key).value_or(0); }

// Nothing is converted: a member that holds the number 5 gives an empty text, as a missing one
// does.
std::string TextAt(const Json& object, const char* key) {
    const auto found = object.find(key);
    return found != object.end() && found->is_string() ? found->get<std::string>() : "";
}

/// Mono, at the clip's own frequency.
std::vector<int16_t> MonoSamples(const AudioClip& clip) {
    // Whatever is not mono is read as two interleaved channels, and each pair is averaged. The sum
    // is worked out as `int`, so loud pairs do not overflow: 30000 and 20000 add up to 50000, past
    // what 16 bits hold, and give 25000.
    const std::span<const int16_t> samples = clip.Samples();
    if (clip.Channels() == 1) return {samples.begin(), samples.end()};
    std::vector<int16_t> mono(samples.size() / 2);
    for (size_t i = 0; i < mono.size(); ++i) mono[i] = static_cast<int16_t>((samples[2 * i] + samples[2 * i + 1]) / 2);
    return mono;
}

}  // namespace

// Lives from `StartAudioMessage` until it is stopped or cancelled. Either `heard` fills up from
// frame to frame, or `stand` is set and `startTime` tells how much of it to use; `RecordedSamples`
// chooses by whether `stand` is set.
struct LoopbackMessaging::Recording {
    uint64_t requestId = 0;
    std::string receiverId;
    ChatType chatType = ChatType::Room;
    float startTime = 0;
    /// What the microphone has given so far.
    std::vector<int16_t> heard;
    /// Without a microphone, the file that stands for it.
    Ref<AudioClip> stand;
};

namespace {

void StepActive() {
    // The strong reference is held for the whole step, so a listener that lets go of the service
    // inside a callback does not destroy it while `Step` is still running.
    if (const Ref<LoopbackMessaging> messaging = gActive.Lock()) messaging->Step();
}

}  // namespace

// The service constructed last is the one that the frame loop steps.
LoopbackMessaging::LoopbackMessaging() { gActive = this; }

// Defined here and not in the header, because `std::unique_ptr<Recording>` can only be destroyed
// where `Recording` is a complete type.
LoopbackMessaging::~LoopbackMessaging() = default;

// Checks everything before storing anything, so a refused call leaves earlier settings as they
// were. The backup domain, address and port are not used.
int32_t LoopbackMessaging::Init(const std::string& appKey, const std::string& appSecret, int32_t zone,
                                const std::string& domain, const std::string&, const std::string&, const std::string&) {
    // The password, the signature and the token travel in the requests, so they go only where nobody listens between.
    if (appKey.empty() || appSecret.empty() || zone != kSingaporeZone || !WebRequest::IsWebAddress(domain) ||
        !IsSecureAddress(domain))
        return kBadArguments;
    mAppKey = appKey;
    mAppSecret = appSecret;
    // Paths are appended with their own leading slash, so one at the end of the domain would be
    // doubled. A filled `mUrl` is also how `Login` knows that `Init` has succeeded.
    mUrl = std::string(Text::TrimEnd(domain, "/"));
    return kSuccess;
}

// ---- Requests

void LoopbackMessaging::Bound(WebRequest& request, int64_t largestAnswer) {
    // To be called before the request is sent. The size limit is the caller's, since answers
    // differ: 4096 bytes for a plain one, 4 MiB for a poll.
    request.SetTimeOut(kRequestSeconds);
    request.RequireSecureAddresses();
    // Every request carries the token, or the login's password and signature.
    request.StayOnHost();
    request.SetMaxBytes(largestAnswer);
}

// Sends a form and leaves `answer` for a later `Step` to run. Callbacks may capture `this`,
// because they are kept in the object's own lists and run only from its `Step`.
void LoopbackMessaging::Post(const std::string& path, std::vector<std::pair<std::string, std::string>> values,
                             Answer answer) {
    std::vector<FormPart> parts;
    // Absent for a login, which is posted while there is no token. It is copied into the form
    // here, so `Logout` can clear the member right after posting.
    if (!mToken.empty()) parts.push_back({.name = "token", .data = mToken});
    for (auto& [name, value] : values) parts.push_back({.name = std::move(name), .data = std::move(value)});
    const Ref<WebRequest> request = WebRequest::PostForm(mUrl + path, std::move(parts));
    Bound(*request, kLargestAnswer);
    request->SetParser(ReadAnswer);
    mPending.push_back({request->Send(), std::move(answer)});
}

// Gives the service's own code, whatever its value, when there is one. A failed request and an
// answer without a usable code both become `kNetworkError`, so callers have a single value to
// test.
int32_t LoopbackMessaging::CodeOf(const WebRequest& request, std::string_view path) {
    if (!request.Succeeded()) {
        Log::Warning("The messaging service's answer to {0} failed: {1}", path, Text::Excerpt(request.Error()));
        return kNetworkError;
    }
    const Json& reply = AnswerOf(request);
    // Only a whole number is a code: 0.0 or "0" is none, and certainly no success.
    if (const std::optional<int32_t> code = JsonMemberWhole(reply, "code")) return *code;
    const auto code = reply.find("code");
    Log::Warning("The messaging service's answer to {0} holds no whole \"code\": {1}", path,
                 code == reply.end() ? "none" : Text::Excerpt(code->dump()));
    return kNetworkError;
}

void LoopbackMessaging::Step() {
    // Drained each frame, so that the samples gather in `heard`; `StopAudioMessage` fetches what
    // has come since the last frame.
    if (mRecording && mMicrophone.IsRecording()) {
        const std::vector<int16_t> samples = mMicrophone.Take();
        mRecording->heard.insert(mRecording->heard.end(), samples.begin(), samples.end());
    }
    // Answers may start further requests, which wait for a later frame. The room for those done is kept between
    // frames.
    std::vector<Pending> done = std::exchange(mDone, {});
    // Finished requests are moved out before any callback runs. A callback may post, which appends
    // to `mPending` and could reallocate it in the middle of this loop.
    std::erase_if(mPending, [&](Pending& pending) {
        if (!pending.request->IsDone()) return false;
        done.push_back(std::move(pending));
        return true;
    });
    // Errors are caught for each answer on its own, so one that cannot be read does not keep the
    // others from their callbacks.
    for (const Pending& pending : done) {
        try {
            pending.answer(*pending.request);
        } catch (const Error& error) {
            Log::Error("The messaging service's answer could not be read: {0}", error.what());
        }
    }
    // Clearing keeps the vector's capacity, and moving it back lets the next frame use that again.
    done.clear();
    mDone = std::move(done);
    HandOver();
    // One poll at a time, and none until the inbox is empty. With 45 messages waiting, three
    // frames tell 20, 20 and 5, and the third may then poll at once. This keeps the inbox to what
    // a single poll brings.
    if (!mToken.empty() && !mIsPolling && mInbox.empty() && Time::UnscaledNow() >= mNextPoll) Poll();
}

void LoopbackMessaging::HandOver() {
    for (size_t told = 0; told < kMessagesPerFrame && !mInbox.empty(); ++told) {
        // Taken out of the queue before the listener hears of it, since the listener may call
        // `Logout`, which clears the inbox. For the same reason the loop looks at `mInbox` afresh
        // each time round.
        const IMMessage message = std::move(mInbox.front());
        mInbox.pop_front();
        const Ref<IMListener> listener = mListener.Lock();
        // With nobody to tell, the waiting messages are dropped; kept, they would hold back
        // polling, which waits for an empty inbox.
        if (!listener) return mInbox.clear();
        listener->OnRecvMessage(message);
    }
}

// ---- Login

int32_t LoopbackMessaging::Login(const std::string& userId, const std::string& password, const std::string&) {
    if (mUrl.empty()) return kNotInitialised;
    // A second login does not replace the first: the same user is told so, and another one is
    // refused until `Logout`.
    if (!mToken.empty()) return userId == mUserId ? kAlreadyLoggedIn : kRefused;
    if (userId.empty()) return kBadArguments;
    // The secret itself stays here: the service checks that the login was signed with it.
    const std::string signature = Digest::Hex(Digest::HmacSha1(AsBytes(mAppSecret), AsBytes(userId)));
    Post("/login", {{"appKey", mAppKey}, {"signature", signature}, {"userId", userId}, {"password", password}},
         [this, userId](const WebRequest& request) {
             int32_t code = CodeOf(request, "/login");
             // The token is stored before `OnLogin` is told, so the listener can join a room or
             // send from within that callback. An answer with a success code but unusable contents
             // is reported as `kNetworkError`.
             if (code == kSuccess && !TakeLogin(AnswerOf(request), userId)) code = kNetworkError;
             if (const Ref<IMListener> listener = mListener.Lock()) listener->OnLogin(code, userId);
         });
    return kSuccess;
}

// Checks the whole answer before it stores any of it, so a refused one leaves the client logged
// out.
bool LoopbackMessaging::TakeLogin(const Json& reply, const std::string& userId) {
    // Without a token nothing more can be asked, so such a login has failed, and is tried again. The token goes back
    // with every request, so a long one is refused too.
    const std::string token = TextAt(reply, "token");
    if (token.empty()) {
        Log::Warning("The messaging service's answer to a login holds no \"token\"");
        return false;
    }
    if (token.size() > kLongestToken) {
        Log::Warning("The messaging service's answer to a login holds a \"token\" of {0} bytes, past {1}", token.size(),
                     kLongestToken);
        return false;
    }
    const auto client = reply.find("client");
    // The number becomes the upper 32 bits of request ids, so a larger one would lose bits in the
    // shift. Negative numbers and fractions are refused as well; 4294967295 is the largest that
    // passes.
    if (client != reply.end() && !(client->is_number_unsigned() && client->get<uint64_t>() <= UINT32_MAX)) {
        Log::Warning("The messaging service's answer to a login holds a \"client\" that is no number below 2^32: {0}",
                     Text::Excerpt(client->dump()));
        return false;
    }
    mToken = token;
    // With client 7, the first request id is 7 * 2^32 + 1 = 30064771073. A missing number counts
    // as 0, and the ids are then just the running count.
    mClientNumber = client != reply.end() ? client->get<uint32_t>() : 0;
    mUserId = userId;
    return true;
}

void LoopbackMessaging::Logout() {
    CancelAudioMessage();
    // What came for the login that ends is not told to the next.
    mInbox.clear();
    // Without a login there is nothing to ask of the service, so the listener is told at once,
    // inside this call.
    if (mToken.empty()) {
        if (const Ref<IMListener> listener = mListener.Lock()) listener->OnLogout();
        return;
    }
    // Posted before the token is cleared, because `Post` takes it from `mToken`. The client counts
    // as logged out straight away; the listener hears of it once the request is done, whether or
    // not it succeeded.
    Post("/logout", {}, [this](const WebRequest&) {
        if (const Ref<IMListener> listener = mListener.Lock()) listener->OnLogout();
    });
    mToken.clear();
    mUserId.clear();
}

void LoopbackMessaging::Poll() {
    mIsPolling = true;
    // One request serves every poll of a login.
    if (!mPoll || mPollToken != mToken) {
        mPollToken = mToken;
        mPoll = WebRequest::Get(Format("{0}/poll?token={1}", mUrl, Text::UrlEncode(mToken)));
        Bound(*mPoll, kLargestPoll);
        // Captures nothing and calls a static method, so the request's thread touches no member of
        // this object.
        mPoll->SetParser([](const Bytes& body) -> std::any { return ParseMessages(AsText(body)); });
        mPoll->Send();
    } else {
        mPoll->SendAgain();
    }
    mPending.push_back({mPoll, [this](const WebRequest& polled) { OnPolled(polled); }});
}

void LoopbackMessaging::OnPolled(const WebRequest& request) {
    // Cleared before any of the returns below: while it is set, `Step` starts no further poll. The
    // pause counts from the answer, not from the sending, so a slow service is not asked faster
    // than it replies.
    mIsPolling = false;
    mNextPoll = Time::UnscaledNow() + kPollSeconds;
    // A poll of a login that has since ended tells nothing of the one that holds now, if any.
    if (mPollToken != mToken) return;
    // Looked at before the general failure check, so that a forgotten login ends here and is not
    // retried as a passing fault.
    if (request.Status() == kUnknownLogin) {
        // The service has forgotten this login: to the client, a logout that it did not ask for.
        mToken.clear();
        mUserId.clear();
        mPollFailures = 0;
        mInbox.clear();
        if (const Ref<IMListener> listener = mListener.Lock()) listener->OnLogout();
        return;
    }
    if (!request.Succeeded()) {
        // A service that keeps failing is told once, and asked less often until it answers again.
        if (mPollFailures++ == 0)
            Log::Warning("The messaging service's answer to a poll failed: {0}", Text::Excerpt(request.Error()));
        // Replaces the short pause set above: 5 seconds in place of 0.25.
        mNextPoll = Time::UnscaledNow() + kPollRetrySeconds;
        return;
    }
    if (mPollFailures > 0) Log::Info("The messaging service answers polls again, after {0} that failed", mPollFailures);
    mPollFailures = 0;
    const Polled& polled = std::any_cast<const Polled&>(request.Parsed());
    if (polled.dropped > 0)
        Log::Warning("{0} lines of a poll of the messaging service were dropped, the first as {1}", polled.dropped,
                     polled.firstDropped);
    if (polled.pastCount > 0)
        Log::Warning(
            "{0} lines of a poll of the messaging service were left unread, past the {1} messages that one may "
            "bring",
            polled.pastCount, kMostPolledMessages);
    // Added at the back, while `HandOver` takes from the front, so messages are told in the order
    // in which the service listed them.
    mInbox.insert(mInbox.end(), polled.messages.begin(), polled.messages.end());
}

namespace {

/// Throws `FormatError` unless the line is a message.
IMMessage MessageOf(std::string_view line) {
    // The length is checked before parsing, so an overlong line costs no JSON work.
    if (line.size() > LoopbackMessaging::kLongestLine)
        throw FormatError(Format("A message is longer than {0} bytes", LoopbackMessaging::kLongestLine));
    const std::optional<Json> read = TryReadJson(line);
    if (!read || !read->is_object()) throw FormatError("A message is not a JSON object");
    const Json& object = *read;
    IMMessage message;
    // Members that are missing or of another kind become 0 or empty text and do not reject the
    // message. Only a gift message must bring its "gift" object.
    message.bodyType = static_cast<IMMessage::BodyType>(IntAt(object, "body"));
    message.chatType = IntAt(object, "chat");
    message.senderId = TextAt(object, "sender");
    // Request ids use up to 64 bits, more than `IntAt` can return, so they travel as text.
    message.requestId = Parse<uint64_t>(TextAt(object, "request"));
    message.text = TextAt(object, "text");
    message.attachedText = TextAt(object, "attached");
    message.duration = IntAt(object, "duration");
    message.recognisedText = TextAt(object, "recognised");
    if (message.bodyType == IMMessage::BodyType::Gift) {
        const auto gift = object.find("gift");
        if (gift == object.end() || !gift->is_object()) throw FormatError("A gift message carries no gift");
        // "sender" is itself JSON written as text inside the JSON object, the form in which
        // `SendGift` posts it.
        message.gift = IMGiftMessage{.anchorId = TextAt(*gift, "anchor"),
                                     .giftId = IntAt(*gift, "giftId"),
                                     .giftCount = IntAt(*gift, "giftCount"),
                                     .senderInfo = GiftSenderInfo::FromJson(TextAt(*gift, "sender"))};
    }
    return message;
}

}  // namespace

LoopbackMessaging::Polled LoopbackMessaging::ParseMessages(std::string_view text) {
    // The service gives each message once, so one that cannot be read costs only itself.
    Polled polled;
    for (size_t start = 0; start < text.size();) {
        // The last line may lack its newline: `find` then gives `npos`, and `min` turns that into
        // the end of the text. For "a\nb" the lines end at 1 and 3, and `start` becomes 2 and then
        // 4, which ends the loop.
        const size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        if (Text::Trim(line).empty()) continue;
        // Counts messages that were read, not lines, so dropped lines use up none of the room.
        // With 503 good lines, 500 are kept and `pastCount` is 3; those past the limit are not
        // parsed.
        if (polled.messages.size() == kMostPolledMessages) {
            ++polled.pastCount;
            continue;
        }
        try {
            polled.messages.push_back(MessageOf(line));
        } catch (const FormatError& error) {
            // Only the first bad line is described, with the reason and the line both cut short,
            // so a poll full of bad lines yields a single short warning.
            if (polled.dropped++ == 0)
                polled.firstDropped =
                    Format("{0}: {1}", Text::Excerpt(error.what(), kQuotedBytes), Text::Excerpt(line, kQuotedBytes));
        }
    }
    return polled;
}

// ---- Rooms

int32_t LoopbackMessaging::JoinChatRoom(const std::string& roomId) {
    if (mToken.empty()) return kNotLoggedIn;
    // `roomId` is captured by value, since the answer comes frames later, when the caller's string
    // may be gone.
    Post("/join", {{"room", roomId}}, [this, roomId](const WebRequest& request) {
        if (const Ref<IMListener> listener = mListener.Lock()) listener->OnJoinRoom(CodeOf(request, "/join"), roomId);
    });
    return kSuccess;
}

int32_t LoopbackMessaging::LeaveChatRoom(const std::string& roomId) {
    if (mToken.empty()) return kNotLoggedIn;
    Post("/leave", {{"room", roomId}}, [this, roomId](const WebRequest& request) {
        if (const Ref<IMListener> listener = mListener.Lock()) listener->OnLeaveRoom(CodeOf(request, "/leave"), roomId);
    });
    return kSuccess;
}

// ---- Texts and gifts

uint32_t LoopbackMessaging::SendTime() {
    // Taken when the answer is handled, from this device's clock. The division drops the fraction:
    // 1999 milliseconds give 1.
    return static_cast<uint32_t>(Time::UtcNow().UnixMilliseconds() / kMillisecondsPerSecond);
}

// The callback keeps `path` as a view, so the text must outlive the request. Both callers pass
// string literals, which do.
LoopbackMessaging::Answer LoopbackMessaging::SendStatusOf(std::string_view path, uint64_t requestId) {
    return [this, path, requestId](const WebRequest& request) {
        const int32_t code = CodeOf(request, path);
        if (const Ref<IMListener> listener = mListener.Lock())
            listener->OnSendMessageStatus(requestId, code, SendTime(), false, 0, 0);
    };
}

int32_t LoopbackMessaging::SendTextMessage(const std::string& receiverId, ChatType chatType, const std::string& text,
                                           const std::string& attachedText, uint64_t& requestId) {
    if (mToken.empty()) return kNotLoggedIn;
    if (receiverId.empty()) return kBadArguments;
    // Set only once the arguments have passed, so a refused call leaves the caller's variable
    // alone and uses up no number. The same id comes back in `OnSendMessageStatus`, by which the
    // caller matches the outcome to the message.
    const uint64_t id = requestId = NextRequestId();
    Post("/text",
         {{"receiver", receiverId},
          {"chatType", std::to_string(static_cast<int32_t>(chatType))},
          {"text", text},
          {"attached", attachedText},
          {"requestId", std::to_string(id)}},
         SendStatusOf("/text", id));
    return kSuccess;
}

int32_t LoopbackMessaging::SendGift(const std::string& anchorId, const std::string& channel, int32_t giftId,
                                    int32_t giftCount, const GiftSenderInfo& senderInfo, uint64_t& requestId) {
    if (mToken.empty()) return kNotLoggedIn;
    if (anchorId.empty() || giftCount <= 0) return kBadArguments;
    const uint64_t id = requestId = NextRequestId();
    Post("/gift",
         {{"anchor", anchorId},
          {"channel", channel},
          {"giftId", std::to_string(giftId)},
          {"giftCount", std::to_string(giftCount)},
          {"sender", senderInfo.ToJson()},
          {"requestId", std::to_string(id)}},
         SendStatusOf("/gift", id));
    return kSuccess;
}

// ---- Voice

int32_t LoopbackMessaging::StartAudioMessage(const std::string& receiverId, ChatType chatType, uint64_t& requestId) {
    if (mToken.empty()) return kNotLoggedIn;
    if (receiverId.empty() || mCacheFolder.empty()) return kBadArguments;
    // Ends a recording that is still running, and frees the microphone for the `Start` below. It
    // comes after the argument checks, so a call with bad arguments does not disturb that
    // recording.
    CancelAudioMessage();
    auto recording = std::make_unique<Recording>();
    // The file is tried when the microphone is switched off and also when it will not start. A
    // missing file and one that cannot be decoded give the same `kNoRecordingDevice`.
    if (!usesMicrophone || !mMicrophone.Start()) {
        const std::optional<Bytes> file = voiceFile.empty() ? std::nullopt : Files::TryRead(voiceFile);
        if (!file) return kNoRecordingDevice;
        try {
            recording->stand = AudioClip::Decode(AsText(*file));
        } catch (const Error&) {
            return kNoRecordingDevice;
        }
    }
    recording->requestId = requestId = NextRequestId();
    recording->receiverId = receiverId;
    recording->chatType = chatType;
    recording->startTime = Time::UnscaledNow();
    mRecording = std::move(recording);
    return kSuccess;
}

// Moves the microphone's samples out of the recording, so it can be called only once for each.
std::vector<int16_t> LoopbackMessaging::RecordedSamples(Recording& recording) const {
    if (!recording.stand) {
        constexpr size_t kMostHeard = static_cast<size_t>(kLongestVoiceSeconds) * Microphone::kFrequency;
        if (recording.heard.size() > kMostHeard) recording.heard.resize(kMostHeard);
        return std::move(recording.heard);
    }
    // The file plays from its start, and again, for as long as the button was held.
    const std::vector<int16_t> source = MonoSamples(*recording.stand);
    // The lower bound matters too: a negative float cannot be converted to `size_t` with a defined
    // result.
    const float seconds =
        std::clamp(Time::UnscaledNow() - recording.startTime, 0.0f, static_cast<float>(kLongestVoiceSeconds));
    // 1.5 seconds at 16000 Hz make 24000 samples. From a file of 10000, the loop below plays it
    // twice and then its first 4000 again.
    const auto count = static_cast<size_t>(seconds * static_cast<float>(recording.stand->Frequency()));
    // An empty file gives no samples, which also keeps the loop from taking a remainder by zero.
    std::vector<int16_t> samples(source.empty() ? 0 : count);
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = source[i % source.size()];
    return samples;
}

int32_t LoopbackMessaging::StopAudioMessage(const std::string& attachedText) {
    if (!mRecording) return kNotRecording;
    // Taken out of the member first, so a second stop gets `kNotRecording`.
    const std::unique_ptr<Recording> recording = std::move(mRecording);
    if (mMicrophone.IsRecording()) {
        // What was heard since the last `Step` is still in the microphone, and has to be fetched
        // before it is stopped.
        const std::vector<int16_t> rest = mMicrophone.Take();
        recording->heard.insert(recording->heard.end(), rest.begin(), rest.end());
        mMicrophone.Stop();
    }
    const int32_t frequency = recording->stand ? recording->stand->Frequency() : Microphone::kFrequency;
    const AudioClip clip(RecordedSamples(*recording), 1, frequency);
    const std::string wav = clip.ToWav();
    // Named by request id, so each message sent gets a file of its own in the cache folder.
    const std::string path = Format("{0}/{1}.wav", mCacheFolder, recording->requestId);
    try {
        Files::Write(path, AsBytes(wav));
    } catch (const FileError& error) {
        // Only the local copy is lost: the upload below uses the samples in memory and goes ahead.
        Log::Warning("A voice message could not be kept: {0}", error.what());
    }
    const uint64_t id = recording->requestId;
    // Built here and not through `Post`, whose name and value pairs have no room for a file name
    // and a content type.
    std::vector<FormPart> parts{{.name = "token", .data = mToken},
                                {.name = "receiver", .data = recording->receiverId},
                                {.name = "chatType", .data = std::to_string(static_cast<int32_t>(recording->chatType))},
                                {.name = "attached", .data = attachedText},
                                {.name = "requestId", .data = std::to_string(id)},
                                {.name = "voice", .data = wav, .fileName = "voice.wav", .contentType = "audio/wav"}};
    const Ref<WebRequest> request = WebRequest::PostForm(mUrl + "/voice", std::move(parts));
    Bound(*request, kLargestAnswer);
    request->SetParser(ReadAnswer);
    mPending.push_back({request->Send(), [this, id, path](const WebRequest& sent) {
                            const int32_t code = CodeOf(sent, "/voice");
                            // After a failure an empty object stands in, so the text reads as
                            // empty and the duration as 0 without touching an answer that may not
                            // be there.
                            const Json reply = code == kSuccess ? AnswerOf(sent) : Json::object();
                            const std::string text = TextAt(reply, "text");
                            const int32_t duration = IntAt(reply, "duration");
                            const uint32_t sendTime = SendTime();
                            const Ref<IMListener> listener = mListener.Lock();
                            if (!listener) return;
                            // The service answers once, so both callbacks are told together, the
                            // start before the status and with the same code.
                            listener->OnStartSendAudioMessage(id, code, text, path, duration);
                            listener->OnSendAudioMessageStatus(id, code, text, path, duration, sendTime, false, 0, 0);
                        }});
    return kSuccess;
}

// Also fine when nothing is being recorded, as `Logout` and `StartAudioMessage` call it without
// asking.
void LoopbackMessaging::CancelAudioMessage() {
    mRecording.reset();
    mMicrophone.Stop();
}

// The answer is the voice file itself and not a JSON object, so `CodeOf` does not apply: the
// request's own success decides the code.
int32_t LoopbackMessaging::DownloadFile(uint64_t requestId, const std::string& savePath) {
    if (mToken.empty()) return kNotLoggedIn;
    const Ref<WebRequest> request =
        WebRequest::Download(Format("{0}/voice/{1}?token={2}", mUrl, requestId, Text::UrlEncode(mToken)), savePath);
    Bound(*request, static_cast<int64_t>(kLargestVoiceFile));
    mPending.push_back({request->Send(), [this, requestId, savePath](const WebRequest& fetched) {
                            // Only the kind and the id are filled in; the listener finds the
                            // message by its `requestId` and the file at `savePath`.
                            IMMessage message;
                            message.bodyType = IMMessage::BodyType::Voice;
                            message.requestId = requestId;
                            const int32_t code = fetched.Succeeded() ? kSuccess : kNetworkError;
                            if (code != kSuccess)
                                Log::Warning("The messaging service's voice message {0} did not come: {1}", requestId,
                                             Text::Excerpt(fetched.Error()));
                            if (const Ref<IMListener> listener = mListener.Lock())
                                listener->OnDownload(code, message, savePath);
                        }});
    return kSuccess;
}
