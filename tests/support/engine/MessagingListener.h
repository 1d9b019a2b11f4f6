/*
 * Records callbacks for a test to compare once frames have run. Login and download codes are kept
 * as they come, failures included, in order of arrival. The other callbacks are empty because the
 * interface asks for them.
 */
#pragma once

#include <map>

#include "engine/scene/Time.h"
#include "host/InstantMessaging.h"

/// Notes what the messaging service tells of logins, downloads and messages, and in which frame each message came.
class MessagingListener final : public IMListener {
public:
    std::vector<int32_t> logins;
    std::vector<int32_t> downloads;
    std::map<int32_t, size_t> messagesByFrame;
    size_t messages = 0;

    void OnLogin(int32_t code, const std::string&) override { logins.push_back(code); }
    void OnLogout() override {}
    void OnJoinRoom(int32_t, const std::string&) override {}
    void OnLeaveRoom(int32_t, const std::string&) override {}
    void OnSendMessageStatus(uint64_t, int32_t, uint32_t, bool, int32_t, uint64_t) override {}
    void OnStartSendAudioMessage(uint64_t, int32_t, const std::string&, const std::string&, int32_t) override {}
    void OnSendAudioMessageStatus(uint64_t, int32_t, const std::string&, const std::string&, int32_t, uint32_t, bool,
                                  int32_t, uint64_t) override {}
    void OnRecvMessage(const IMMessage&) override {
        // A frame's count starts at zero when first touched, so a frame without messages has no
        // entry. Two messages in frame 5 and one in frame 6 give {5: 2, 6: 1}, with `messages` at
        // 3.
        ++messagesByFrame[Time::FrameCount()];
        ++messages;
    }
    void OnDownload(int32_t code, const IMMessage&, const std::string&) override { downloads.push_back(code); }
    void OnGetForbiddenSpeakInfo(int32_t, const std::vector<IMForbiddenSpeakInfo>&) override {}
    void OnGetUserInfo(int32_t, const std::string&, const IMUserInfo&) override {}
};
