#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/audio/Microphone.h"
#include "host/InstantMessaging.h"

class AudioClip;
class WebRequest;

/// The messaging service over HTTP, at the address that `Init` names. Its answers and the messages of others are
/// fetched and read on the requests' own threads, and told to the listener in the frame's input phase, a few messages
/// a frame. A voice message is recorded from the microphone; where there is none, or `usesMicrophone` is off,
/// `voiceFile` stands for what it would hear, played from its start for as long as the recording lasts.
class LoopbackMessaging final : public InstantMessaging {
public:
    /// An answer but a poll's or a voice file's holds a code and a few short texts.
    static constexpr int64_t kLargestAnswer = 4096;
    /// A poll's answer, of a few hundred messages at most.
    static constexpr int64_t kLargestPoll = int64_t{4} << 20;
    /// A message's line: the sender's data, a line of chat or a gift, and their names.
    static constexpr size_t kLongestLine = 8192;
    /// The messages that one poll may bring; those after them are dropped.
    static constexpr size_t kMostPolledMessages = 500;
    /// The messages told to the listener in one frame; the next poll waits until all have been told.
    static constexpr size_t kMessagesPerFrame = 20;
    /// The token goes back with every request.
    static constexpr size_t kLongestToken = 256;
    /// After a poll that failed, the next waits this long.
    static constexpr float kPollRetrySeconds = 5;

    LoopbackMessaging();
    ~LoopbackMessaging() override;

    bool usesMicrophone = true;
    /// A WAV file, or empty.
    std::string voiceFile;

    void SetListener(const Ref<IMListener>& listener) override { mListener = listener; }
    int32_t Init(const std::string& appKey, const std::string& appSecret, int32_t zone, const std::string& domain,
                 const std::string& backupDomain, const std::string& backupAddress,
                 const std::string& backupPort) override;
    void SetAudioCacheDir(const std::string& folder) override { mCacheFolder = folder; }
    int32_t Login(const std::string& userId, const std::string& password, const std::string& token) override;
    void Logout() override;
    int32_t JoinChatRoom(const std::string& roomId) override;
    int32_t LeaveChatRoom(const std::string& roomId) override;
    int32_t SendTextMessage(const std::string& receiverId, ChatType chatType, const std::string& text,
                            const std::string& attachedText, uint64_t& requestId) override;
    int32_t SendGift(const std::string& anchorId, const std::string& channel, int32_t giftId, int32_t giftCount,
                     const GiftSenderInfo& senderInfo, uint64_t& requestId) override;
    int32_t StartAudioMessage(const std::string& receiverId, ChatType chatType, uint64_t& requestId) override;
    int32_t StopAudioMessage(const std::string& attachedText) override;
    void CancelAudioMessage() override;
    int32_t DownloadFile(uint64_t requestId, const std::string& savePath) override;

    /// What one answer to a poll holds: a JSON object on each line.
    struct Polled {
        std::vector<IMMessage> messages;
        /// The lines that are no message, and why the first was dropped.
        size_t dropped = 0;
        std::string firstDropped;
        /// The messages past `kMostPolledMessages`.
        size_t pastCount = 0;
    };
    /// Reads an answer to a poll. It runs on the poll's own thread.
    static Polled ParseMessages(std::string_view text);

    /// Hands over what has come. The frame's input phase calls it.
    void Step();

private:
    struct Recording;
    using Answer = std::function<void(const WebRequest&)>;

    /// Sets up a request as every request to the service is: its secrets go nowhere else, and its answer is bounded
    /// in size and time.
    static void Bound(WebRequest& request, int64_t largestAnswer);
    void Post(const std::string& path, std::vector<std::pair<std::string, std::string>> values, Answer answer);
    void Poll();
    void OnPolled(const WebRequest& request);
    /// Tells the listener of a few of the messages that have come.
    void HandOver();
    /// The result code of an answer: a whole number, or `kNetworkError` when there is none, with a warning.
    static int32_t CodeOf(const WebRequest& request, std::string_view path);
    /// Now, in seconds since 1970, as the service reports when a message went.
    static uint32_t SendTime();
    /// Tells the listener how the text or gift of `requestId` went.
    Answer SendStatusOf(std::string_view path, uint64_t requestId);
    /// Takes the token and the client's number from a successful login's answer; false, with a warning, when it
    /// holds no token that can be sent back.
    bool TakeLogin(const nlohmann::json& reply, const std::string& userId);
    uint64_t NextRequestId() { return mClientNumber << 32 | ++mRequestCount; }
    std::vector<int16_t> RecordedSamples(Recording& recording) const;

    WeakRef<IMListener> mListener;
    std::string mUrl;
    std::string mAppKey;
    std::string mAppSecret;
    std::string mCacheFolder;
    std::string mUserId;
    std::string mToken;
    uint64_t mClientNumber = 0;
    uint32_t mRequestCount = 0;
    struct Pending {
        Ref<WebRequest> request;
        Answer answer;
    };
    std::vector<Pending> mPending;
    std::vector<Pending> mDone;
    /// Sent again for each poll while the login lasts.
    Ref<WebRequest> mPoll;
    std::string mPollToken;
    bool mIsPolling = false;
    float mNextPoll = 0;
    /// The polls that have failed in a row: only the first of them is told in the log.
    int32_t mPollFailures = 0;
    /// The messages that have come and are still to be told.
    std::deque<IMMessage> mInbox;
    std::unique_ptr<Recording> mRecording;
    Microphone mMicrophone;
};
