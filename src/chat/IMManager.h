#pragma once

#include <string>

#include "base/Log.h"
#include "core/Singleton.h"

namespace Chat {
class ChatInputLinkInfo;
}

/// Instant messages and voice.
class IMManager final : public Singleton<IMManager> {
public:
    void Init() { Unbuilt("IMManager::Init"); }
    void IMLogin() { Unbuilt("IMManager::IMLogin"); }
    void IMLoginOut() { Unbuilt("IMManager::IMLoginOut"); }
    /// The room of a channel: the team's by its id, say.
    void JoinChatRoom(int32_t /*chatChannel*/, uint32_t /*roomId*/) { Unbuilt("IMManager::JoinChatRoom"); }
    void LeaveChatRoom(int32_t /*chatChannel*/) { Unbuilt("IMManager::LeaveChatRoom"); }
    /// Through the instant-message service, to a channel it carries.
    bool SendTextMessage(int32_t /*chatChannel*/, const std::string& /*text*/, int32_t /*kind*/,
                         const Ref<Chat::ChatInputLinkInfo>& /*link*/) {
        Unbuilt("IMManager::SendTextMessage");
        return false;
    }
};
