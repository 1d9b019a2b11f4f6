#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Microphone.h"
#include "host/InstantMessaging.h"

class AudioClip;
class WebRequest;

/// The messaging service over HTTP, at the address that `Init` names. Its answers and the messages of others are
/// fetched in the frame's input phase and told to the listener there. A voice message is recorded from the
/// microphone; where there is none, or `usesMicrophone` is off, `voiceFile` stands for what it would hear, played
/// from its start for as long as the recording lasts.
class LoopbackMessaging final : public InstantMessaging {
public:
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

    /// The messages of one answer to a poll, a JSON object on each line, into `messages`; gives why each line that is
    /// not a message was dropped.
    static std::vector<std::string> ParseMessages(std::string_view text, std::vector<IMMessage>& messages);

    /// Hands over what has come. The frame's input phase calls it.
    void Step();

private:
    struct Recording;
    using Answer = std::function<void(const WebRequest&)>;

    void Post(const std::string& path, std::vector<std::pair<std::string, std::string>> values, Answer answer);
    void Poll();
    void OnPolled(const WebRequest& request);
    /// The result code of an answer, or `kNetworkError` when there was none.
    static int32_t CodeOf(const WebRequest& request);
    /// Now, in seconds since 1970, as the service reports when a message went.
    static uint32_t SendTime();
    /// Tells the listener how the text or gift of `requestId` went.
    Answer SendStatusOf(uint64_t requestId);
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
    std::unique_ptr<Recording> mRecording;
    Microphone mMicrophone;
};
