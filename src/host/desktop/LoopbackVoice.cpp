/*
 * Talks to a voice service over one queue of web requests: Post and Poll append, SendNext sends
 * the front one, and Hear takes its answer and sends the next. A request carries the value that a
 * serial counter had when it was queued, and Hear skips the callback once that counter has moved
 * on; so starting, ending, joining and leaving raise the counters to disown older answers. Step
 * runs in the frame loop from Init on: it ends finished music, moves sound, hands queued notices
 * to the receiver, then polls for more. Songs are decoded on a worker and reach StartMusic under a
 * serial of their own.
 */
#include "host/desktop/LoopbackVoice.h"

#include <nlohmann/json.hpp>

#include "base/Files.h"
#include "base/Json.h"
#include "base/Log.h"
#include "base/Text.h"
#include "engine/audio/AudioSource.h"
#include "engine/platform/Workers.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Time.h"
#include "engine/web/WebRequest.h"
#include "host/HostMessages.h"

using Json = nlohmann::json;

namespace {

// Counted from the answer to the last poll, not from its sending, so a slow service is not asked
// faster than it answers.
constexpr float kSecondsBetweenPolls = 0.25f;
constexpr float kSecondsToAnswer = 10;
/// What the service answers for a request that it took.
constexpr int32_t kServiceAccepted = 0;

/// Empty unless the object has a text of that name.
std::string TextOf(const Json& object, const char* key) {
    if (!object.is_object()) return "";
    const auto found = object.find(key);
    return found != object.end() && found->is_string() ? found->get<std::string>() : "";
}

// The layout that TalkerOf takes apart. An empty channel or parameter still keeps its comma, so an
// error 1005 without either ends in ",1005,,".
std::string EventText(VoiceEvent event, int32_t error, const std::string& channel, const std::string& parameter) {
    return Format("{0},{1},{2},{3}", static_cast<int32_t>(event), error, channel, parameter);
}

// Chooses both the size limit and the parser of a request.
bool IsPoll(const std::string& route) { return route == "/rtc/events"; }

/// The result code of an answer, which is an object: only a whole number within 32 bits is one.
int32_t CodeOf(const Json& answer) { return JsonMemberWhole(answer, "code").value_or(LoopbackVoice::kNoAnswer); }

using Answer = std::pair<int32_t, Json>;

/// Read on the request's own thread.
Answer ReadAnswer(std::string_view text) {
    std::optional<Json> answer = TryReadJson(text);
    if (!answer || !answer->is_object()) return {LoopbackVoice::kNoAnswer, Json::object()};
    // Read before the answer is moved from on the next line.
    const int32_t code = CodeOf(*answer);
    return {code, std::move(*answer)};
}

/// The member that the text of an event that a member talks, or has stopped, is about.
std::optional<std::string_view> TalkerOf(std::string_view text) {
    // The view returned points into the given text and must not outlive it.
    for (const VoiceEvent event : {VoiceEvent::OtherMicOn, VoiceEvent::OtherMicOff}) {
        // The comma belongs to the prefix, so that an event 1 does not match a text of event 12.
        const std::string start = Format("{0},", static_cast<int32_t>(event));
        if (!text.starts_with(start)) continue;
        // The error and the channel come before the member.
        size_t at = start.size();
        // In "N,0,room,anna", with N the event's number, the first round steps past "0,", the
        // second past "room,", and "anna" is left. With fewer commas the search ends at npos and
        // no talker is found.
        for (int32_t part = 0; part < 2 && at != std::string_view::npos; ++part) {
            at = text.find(',', at);
            if (at != std::string_view::npos) ++at;
        }
        if (at != std::string_view::npos) return text.substr(at);
    }
    return std::nullopt;
}

}  // namespace

LoopbackVoice::LoopbackVoice() = default;

LoopbackVoice::~LoopbackVoice() = default;

// Routes begin with a slash, so all trailing ones go. An address of slashes alone becomes empty,
// which Init answers with kNoServer.
void LoopbackVoice::SetServerAddress(std::string address) {
    while (address.ends_with('/')) address.pop_back();
    mAddress = std::move(address);
}

// ---- Requests

void LoopbackVoice::Post(const std::string& route, Json body, Answered answered, int32_t LoopbackVoice::*serial) {
    // The session goes in when the request is queued, not when it is sent, so that UnInit can
    // queue its farewell and clear the session straight after.
    if (!mSession.empty()) body["session"] = mSession;
    // The serial is noted here, so a caller that wants its answer raises the counter before it
    // posts; raised afterwards, it would disown the request itself.
    mRequests.push_back({.route = route,
                         .body = body.dump(),
                         .answered = std::move(answered),
                         .serial = serial,
                         .sentSerial = this->*serial});
    SendNext();
}

Ref<WebRequest> LoopbackVoice::MadeRequest(const std::string& route, const std::string& body) const {
    const Ref<WebRequest> request = WebRequest::Post(mAddress + route, body, "application/json");
    request->SetTimeOut(kSecondsToAnswer);
    // The key, the secret and the session travel in every request.
    request->RequireSecureAddresses();
    request->StayOnHost();
    // 1 << 20 is 1,048,576 bytes for a poll, 16 << 10 is 16,384 for the rest.
    request->SetMaxBytes(IsPoll(route) ? kLargestEventsAnswer : kLargestAnswer);
    // The parser settles the type that Parsed holds: Polled casts it to Notices, AnswerOf to
    // Answer. A route given the wrong parser would look as if no answer had come. Neither parser
    // captures the voice, as they run off its thread.
    if (IsPoll(route))
        request->SetParser([](const Bytes& answer) { return ReadNotices(AsText(answer)); });
    else
        request->SetParser([](const Bytes& answer) { return ReadAnswer(AsText(answer)); });
    return request;
}

void LoopbackVoice::SendNext() {
    // One at a time, so that the service takes them in the order they were made.
    if (mIsSending || mRequests.empty()) return;
    // Kept in mSent until the answer comes, since Hear needs its callback and serial.
    mSent = std::move(mRequests.front());
    mRequests.erase(mRequests.begin());
    mIsSending = true;
    if (!mHeard) {
        // Made once and used for all requests. A request still under way does not keep the voice
        // alive: if it is gone by then, Lock gives nothing and the answer is dropped.
        mHeard = [self = WeakRef(this)](const Ref<Operation>& done) {
            if (const Ref<LoopbackVoice> voice = self.Lock()) voice->Hear(*done.Cast<WebRequest>());
        };
    }
    const Ref<WebRequest> request = mSent.poll ? mSent.poll : MadeRequest(mSent.route, mSent.body);
    request->completed = mHeard;
    // A poll's request that has finished an earlier round is sent again; a fresh one goes for the
    // first time.
    request->IsDone() ? request->SendAgain() : request->Send();
}

void LoopbackVoice::Hear(const WebRequest& reply) {
    // Cleared before the callback runs, because a callback may Post, which sends at once. The
    // SendNext at the end then finds a request under way and does nothing.
    mIsSending = false;
    // Moved into a local, so that a request sent from within the callback can fill mSent without
    // overwriting the one being handled.
    const Request sent = std::exchange(mSent, {});
    // Polls that fail alike, again and again, are told of once.
    if (!reply.Succeeded() && (!sent.poll || std::exchange(mPollError, reply.Error()) != reply.Error()))
        Log::Warning("The voice service's answer to {0} failed: {1}", sent.poll ? "/rtc/events" : sent.route,
                     Text::Excerpt(reply.Error()));
    // A join queued while mChannelSerial was 7 is followed by a leave, which makes it 8: the
    // join's answer finds 7 against 8 and is not acted on, so mChannel stays empty.
    if (sent.sentSerial == this->*sent.serial) {
        if (sent.poll) {
            Polled(reply);
        } else if (sent.answered) {
            const auto [code, answer] = AnswerOf(reply);
            sent.answered(code, answer);
        }
    }
    SendNext();
}

std::pair<int32_t, Json> LoopbackVoice::AnswerOf(const WebRequest& reply) {
    // The pointer form of any_cast gives null for another type instead of throwing, so a mismatch
    // ends as kNoAnswer.
    const auto* answer = reply.Succeeded() ? std::any_cast<Answer>(&reply.Parsed()) : nullptr;
    return answer ? *answer : Answer{kNoAnswer, Json::object()};
}

void LoopbackVoice::Notify(const std::string& method, const std::string& text) const {
    HostMessages::SendTo(mReceiver, method, text);
}

void LoopbackVoice::NotifyEvent(VoiceEvent event, int32_t error, const std::string& channel,
                                const std::string& parameter) const {
    Notify("OnEvent", EventText(event, error, channel, parameter));
}

void LoopbackVoice::Step() {
    // A paused channel is left out, as its source was halted by PauseChannel and not by the song's
    // end. Playing implies that mMusicSource exists, since StartMusic makes it first.
    if (mMusic == Music::Playing && !mIsPaused && !mMusicSource->IsPlaying()) EndMusic(VoiceEvent::MusicEnded);
    StepSound();
    HandOnNotices();
    // Notices left over hold back the next poll: 120 of them go out as 50, 50 and 20 over three
    // frames, and only then may a poll follow. A paused channel does not poll, but notices already
    // fetched are still handed on.
    if (mSession.empty() || mIsPolling || !mNotices.empty() || mIsPaused || Time::UnscaledNow() < mNextPoll) return;
    Poll();
}

void LoopbackVoice::Poll() {
    // Set when the poll is queued, not when it is sent, so that a second one cannot line up behind
    // it while other requests are ahead.
    mIsPolling = true;
    // One request serves every poll of a session. A join or a leave meanwhile does not drop the notices, which the
    // service gives only once.
    if (!mPoll || mPollSerial != mSessionSerial) {
        mPoll = MadeRequest("/rtc/events", Json{{"session", mSession}}.dump());
        mPollSerial = mSessionSerial;
    }
    mRequests.push_back({.poll = mPoll, .serial = &LoopbackVoice::mSessionSerial, .sentSerial = mSessionSerial});
    SendNext();
}

void LoopbackVoice::Polled(const WebRequest& reply) {
    mIsPolling = false;
    // Set after a failed poll as well, so a service that is away is asked at the same pace.
    mNextPoll = Time::UnscaledNow() + kSecondsBetweenPolls;
    const auto* notices = reply.Succeeded() ? std::any_cast<Notices>(&reply.Parsed()) : nullptr;
    if (!notices) return;
    // Answers that hold notices it cannot read, one after another, are told of as polls that fail alike.
    const std::string unreadable = notices->unread > 0 ? "notices that cannot be read" : "";
    // The exchange comes first, so that a well-read answer empties mPollError even though nothing
    // is logged, and a later failure is told of again.
    if (std::exchange(mPollError, unreadable) != unreadable && notices->unread > 0)
        Log::Warning("The voice service sent {0} {1}", notices->unread, unreadable);
    // An answer that was no JSON object still has the default kNoAnswer and stops here too.
    if (notices->code != kServiceAccepted) return;
    mNotices.insert(mNotices.end(), notices->read.begin(), notices->read.end());
}

LoopbackVoice::Notices LoopbackVoice::ReadNotices(std::string_view answer) {
    Notices notices;
    const std::optional<Json> read = TryReadJson(answer);
    if (!read || !read->is_object()) return notices;
    notices.code = CodeOf(*read);
    const auto list = read->find("notices");
    if (list == read->end() || !list->is_array()) return notices;
    // Thrown before any entry is read, so none of an oversized list is handed on.
    if (list->size() > kMostNotices) throw FormatError(Format("The answer lists more than {0} notices", kMostNotices));
    for (const Json& notice : *list) {
        std::string method = TextOf(notice, "method");
        std::string text = TextOf(notice, "text");
        // Only these three method names can reach the receiver; an entry with another is counted
        // as unread.
        const bool isKnown = method == "OnEvent" || method == "OnMemberChange" || method == "OnRequestRestApi";
        // A missing text reads as empty and still passes. One of 1024 bytes passes, one of 1025
        // does not.
        if (isKnown && text.size() <= kLongestNotice)
            notices.read.push_back({std::move(method), std::move(text)});
        else
            ++notices.unread;
    }
    return notices;
}

void LoopbackVoice::HandOnNotices() {
    for (int32_t count = 0; count < kNoticesPerFrame && !mNotices.empty(); ++count) {
        // Moved out and popped before the receiver is told, so that a receiver that calls UnInit
        // from within, which clears the queue, leaves this notice whole.
        const Notice notice = std::move(mNotices.front());
        mNotices.pop_front();
        const bool isStart = notice.method == "OnEvent" && notice.text.starts_with("0,");
        // Ready is set before the notice goes out, so that a receiver that joins a channel in
        // reply is not refused with kNotReady.
        if (isStart && mState == State::Starting) mState = State::Ready;
        if (IsHeld(notice)) Notify(notice.method, notice.text);
    }
    // Told of once until the channel has room again, however many polls tell of more.
    if (mUntold > 0 && mNotices.empty() && !std::exchange(mToldUntold, true)) {
        // The count starts again from zero, but mToldUntold stays set until IsHeld removes a
        // member or ForgetTalking runs.
        Log::Warning("The voice service told of {0} more members talking than the {1} that a channel holds",
                     std::exchange(mUntold, 0), kMostTalking);
    }
}

bool LoopbackVoice::IsHeld(const Notice& notice) {
    const std::optional<std::string_view> talker = notice.method == "OnEvent" ? TalkerOf(notice.text) : std::nullopt;
    if (!talker) return true;
    const std::string member(*talker);
    if (notice.text.starts_with(Format("{0},", static_cast<int32_t>(VoiceEvent::OtherMicOff)))) {
        // Only a member that was held makes room and allows a new warning. A stop for an unknown
        // member changes nothing here but is still passed on.
        if (mTalking.erase(member) > 0) {
            mUntold = 0;
            mToldUntold = false;
        }
        return true;
    }
    // With 200 held, a repeated notice of one of them passes, while one of a new member is dropped
    // and counted.
    if (mTalking.contains(member) || mTalking.size() < kMostTalking) {
        mTalking.insert(member);
        return true;
    }
    ++mUntold;
    return false;
}

void LoopbackVoice::ForgetTalking() {
    mTalking.clear();
    mUntold = 0;
    mToldUntold = false;
}

// ---- Start and end

int32_t LoopbackVoice::Init(const std::string& appKey, const std::string& appSecret, VoiceRegion region,
                            const std::string& /*customRegion*/, bool /*asksMicrophonePermission*/) {
    if (mAddress.empty()) return kNoServer;
    if (appKey.empty() || appSecret.empty() || mReceiver.empty()) return kBadArgument;
    // A start already under way or done is left as it is; the new key, secret and region are not
    // used.
    if (mState != State::Off) return kAccepted;
    // Both counters rise before the post below, which notes the session's, so answers from before
    // this start no longer count.
    ++mSessionSerial;
    ++mChannelSerial;
    mState = State::Starting;
    mNextPoll = 0;
    // Step stays registered after a failed start, so the flag keeps a second Init from adding it
    // twice.
    if (!std::exchange(mIsStepping, true)) FrameLoop::AddSystem(FramePhase::Input, {this, &LoopbackVoice::Step});
    const Json body{{"appKey", appKey}, {"appSecret", appSecret}, {"region", static_cast<int32_t>(region)}};
    Post(
        "/rtc/init", body,
        [this](int32_t code, const Json& answer) {
            mSession = TextOf(answer, "session");
            if (mSession.size() > kLongestSession) {
                Log::Warning("The voice service's session is longer than {0} bytes", kLongestSession);
                code = kNoAnswer;
            }
            // The state stays Starting here. It turns Ready only when HandOnNotices meets the
            // event numbered 0, which the polls that the session now allows bring.
            if (code == kServiceAccepted && !mSession.empty()) return OpenSoundLink(answer);
            mSession.clear();
            mState = State::Off;
            // An accepted answer with no session is told of as kNoAnswer, so that this event does
            // not carry the code for success.
            NotifyEvent(VoiceEvent::InitFailed, code == kServiceAccepted ? kNoAnswer : code);
        },
        &LoopbackVoice::mSessionSerial);
    return kAccepted;
}

int32_t LoopbackVoice::UnInit() {
    if (mState == State::Off) return kNotReady;
    StopBackgroundMusic();
    // Must come before the session is cleared below, as Post copies it into the body. The queue is
    // not emptied, so this still goes out after UnInit returns. Without a session there is nothing
    // to end.
    if (!mSession.empty()) Post("/rtc/uninit", Json::object());
    CloseSoundLink();
    ++mSessionSerial;
    ++mChannelSerial;
    mState = State::Off;
    mSession.clear();
    mChannel.clear();
    mNotices.clear();
    ForgetTalking();
    // The answer to a poll still under way is now disowned and will not reach Polled, which
    // otherwise clears this; left set, it would keep the next session from polling.
    mIsPolling = false;
    mWasMicrophoneOpen = false;
    if (std::exchange(mIsStepping, false)) FrameLoop::RemoveSystem(FramePhase::Input, {this, &LoopbackVoice::Step});
    return kAccepted;
}

// ---- Channels

int32_t LoopbackVoice::JoinSingleChannel(const std::string& userId, const std::string& channelId, VoiceUserRole role,
                                         bool mustExist) {
    if (mState != State::Ready || mSession.empty()) return kNotReady;
    if (userId.empty() || channelId.empty()) return kBadArgument;
    ++mChannelSerial;
    // Empty until the service accepts the join, which keeps ReportMicrophone quiet in between.
    mChannel.clear();
    ForgetTalking();
    mWasMicrophoneOpen = false;
    StopCapture();
    ForgetPlayouts();
    const Json body{
        {"user", userId}, {"channel", channelId}, {"role", static_cast<int32_t>(role)}, {"mustExist", mustExist}};
    Post("/rtc/join", body, [this, channelId](int32_t code, const Json&) {
        if (code != kServiceAccepted) return NotifyEvent(VoiceEvent::JoinFailed, code, channelId);
        // Set before ReportMicrophone, which does nothing without a channel.
        mChannel = channelId;
        SendHello();
        ReportMicrophone();
        NotifyEvent(VoiceEvent::JoinedChannel, code, channelId);
    });
    return kAccepted;
}

void LoopbackVoice::LeaveAllChannels() {
    if (mState != State::Ready) return;
    // Music goes into the channel, so it ends with it.
    StopBackgroundMusic();
    ++mChannelSerial;
    const std::string left = std::exchange(mChannel, "");
    ForgetTalking();
    mWasMicrophoneOpen = false;
    StopCapture();
    ForgetPlayouts();
    Post("/rtc/leave", Json::object());
    // Told at once, without waiting for the service. A join not yet answered has left mChannel
    // empty, so leaving then brings no event.
    if (!left.empty()) NotifyEvent(VoiceEvent::LeftChannel, kAccepted, left);
}

// ---- Microphone and speaker

void LoopbackVoice::SetMicrophoneMute(bool mute) {
    // The event comes only on a change, and carries an empty channel when none is joined.
    if (std::exchange(mIsMicrophoneMuted, mute) != mute)
        NotifyEvent(mute ? VoiceEvent::MicOff : VoiceEvent::MicOn, kAccepted, mChannel);
    ReportMicrophone();
}

void LoopbackVoice::SetSpeakerMute(bool mute) {
    if (std::exchange(mIsSpeakerMuted, mute) != mute)
        NotifyEvent(mute ? VoiceEvent::SpeakerOff : VoiceEvent::SpeakerOn, kAccepted, mChannel);
}

void LoopbackVoice::ReleaseMicSync() {
    // Kept apart from the mute, so that ResumeMicSync brings back whatever the mute says.
    mIsMicrophoneLent = true;
    // The recording that borrows the microphone opens it straight after, so it is let go now, not at the next step.
    StopCapture();
    ReportMicrophone();
}

void LoopbackVoice::ResumeMicSync() {
    mIsMicrophoneLent = false;
    ReportMicrophone();
}

void LoopbackVoice::SetHeadsetMonitorOn(bool microphone, bool backgroundMusic) {
    mMonitorsMicrophone = microphone;
    mMonitorsMusic = backgroundMusic;
    FitMusicVolume();
}

void LoopbackVoice::PauseChannel() {
    mIsPaused = true;
    ForgetPlayouts();
    // mMusic stays Playing although the source is halted. That is how ResumeChannel tells this
    // song from one that PauseBackgroundMusic paused, which must stay silent.
    if (mMusic == Music::Playing) mMusicSource->Pause();
    ReportMicrophone();
}

void LoopbackVoice::ResumeChannel() {
    mIsPaused = false;
    if (mMusic == Music::Playing) mMusicSource->Resume();
    ReportMicrophone();
}

void LoopbackVoice::ReportMicrophone() {
    const bool isOpen = !mChannel.empty() && IsMicrophoneOpen();
    // The empty channel is tested first, so that nothing is recorded as reported outside one.
    // Joining resets the record to false: a muted microphone then sends nothing, an open one sends
    // a single report.
    if (mChannel.empty() || std::exchange(mWasMicrophoneOpen, isOpen) == isOpen) return;
    Post("/rtc/microphone", Json{{"open", isOpen}});
}

// ---- Music

/// A song read and decoded on a worker, so that a long one costs the game no frame.
struct LoopbackVoice::Song {
    AudioSamples sound;
    /// Why no sound came of the file; empty when one did.
    std::string error;

    // Runs on the worker and touches only this song. A failure is kept as text, which StartMusic
    // logs and turns into MusicFailed.
    void Read(const std::string& path) {
        try {
            const std::optional<Bytes> bytes = Files::TryRead(path);
            // As it goes into the channel.
            const VoiceFormat& format = VoiceFormat::kMusic;
            sound = AudioClip::DecodeSamplesInto(bytes ? AsText(*bytes) : std::string_view(), format.channels,
                                                 format.frequency);
        } catch (const std::exception& failure) {
            error = failure.what();
        }
    }
};

int32_t LoopbackVoice::PlayBackgroundMusic(const std::string& path, bool loops) {
    if (mState != State::Ready) return kNotReady;
    if (path.empty()) return kBadArgument;
    if (!Files::Exists(path)) return kNoFile;
    // Comes after the checks, so a refused call leaves the present song playing, and before
    // Loading is set, since it resets the state and any pause asked for.
    StopBackgroundMusic();
    mMusic = Music::Loading;
    const int32_t serial = ++mMusicSerial;
    // Shared by both functions below, so the song lives until the second has run, even if the
    // voice is gone.
    auto song = std::make_shared<Song>();
    Workers::Run([path, song] { song->Read(path); },
                 [self = WeakRef(this), path, song, loops, serial] {
                     const Ref<LoopbackVoice> voice = self.Lock();
                     if (voice) voice->StartMusic(path, *song, loops, serial);
                 });
    return kAccepted;
}

void LoopbackVoice::StartMusic(const std::string& path, Song& song, bool loops, int32_t serial) {
    // A stop or a newer song has raised mMusicSerial meanwhile, so this one is dropped without an
    // event.
    if (serial != mMusicSerial || mMusic != Music::Loading) return;
    if (!song.error.empty()) {
        Log::Warning("The music {0} cannot be played: {1}", path, song.error);
        return EndMusic(VoiceEvent::MusicFailed);
    }
    const Ref<AudioClip> clip = AudioClip::Make(std::move(song.sound));
    // Made for the first song and used again for later ones.
    if (!mMusicObject) {
        mMusicObject = SceneObject::Create("VoiceMusic");
        mMusicObject->KeepAcrossScenes();
        mMusicSource = mMusicObject->AddComponent<AudioSource>();
        mMusicSource->playOnActivate = false;
    }
    mMusicSource->clip = clip;
    mMusicSource->loop = loops;
    mMusicSent = mMusicRounds = 0;
    mMusicPosition = 0;
    FitMusicVolume();
    mMusicSource->Play();
    mMusic = std::exchange(mStartsPaused, false) ? Music::Paused : Music::Playing;
    // When only the channel is paused, mMusic stays Playing, so that ResumeChannel sets the song
    // going.
    if (mMusic == Music::Paused || mIsPaused) mMusicSource->Pause();
}

void LoopbackVoice::EndMusic(VoiceEvent event) {
    // Set before the event, so that a receiver that starts the next song from it does not have its
    // Loading overwritten.
    mMusic = Music::None;
    NotifyEvent(event, event == VoiceEvent::MusicEnded ? kAccepted : kUnplayable, mChannel);
}

void LoopbackVoice::StopBackgroundMusic() {
    // Disowns a song that is still being decoded.
    ++mMusicSerial;
    mMusicSent = mMusicRounds = 0;
    mMusicPosition = 0;
    mMusic = Music::None;
    mStartsPaused = false;
    if (mMusicSource) mMusicSource->Stop();
}

void LoopbackVoice::PauseBackgroundMusic() {
    // The source may not exist yet, so the wish is kept for StartMusic.
    if (mMusic == Music::Loading) mStartsPaused = true;
    if (mMusic != Music::Playing) return;
    mMusic = Music::Paused;
    mMusicSource->Pause();
}

void LoopbackVoice::ResumeBackgroundMusic() {
    if (mMusic == Music::Loading) mStartsPaused = false;
    if (mMusic != Music::Paused) return;
    mMusic = Music::Playing;
    // In a paused channel only the state changes; the source waits for ResumeChannel.
    if (!mIsPaused) mMusicSource->Resume();
}

void LoopbackVoice::SetBackgroundMusicVolume(int32_t volume) {
    // -5 becomes 0 and 150 becomes 100.
    mMusicVolume = std::clamp(volume, 0, static_cast<int32_t>(kMaxVolume));
    FitMusicVolume();
}

void LoopbackVoice::FitMusicVolume() {
    if (!mMusicSource) return;
    constexpr float kFull = kMaxVolume;
    // A volume of 40 gives 0.4, or 0 when the headset does not monitor music; mMusicVolume keeps
    // the 40 for when it does again.
    mMusicSource->volume = mMonitorsMusic ? static_cast<float>(mMusicVolume) / kFull : 0.0f;
}

// The state is tested first because mMusicSource is null until a first song has started.
bool LoopbackVoice::IsMusicPlaying() const { return mMusic == Music::Playing && mMusicSource->IsPlaying(); }
