#pragma once

#include "base/Log.h"
#include "chat/ChatInfo.h"
#include "core/managers/ManagerBasic.h"
#include "data/TableHandler.h"

namespace Chat {
class ChatInputLinkInfo;
}

/// The chat channels and their messages.
class ChatManager final : public Manager<ChatManager> {
public:
    /// Whether the instant-messaging service is in use.
    static inline bool UseIM = false;
    [[clang::no_destroy]] static inline std::string AnchorUrl;
    /// The record that was filed last.
    Ref<Chat::ChatInfo> LastChatInfo;

    void SaveDataToDisk() { Unbuilt("ChatManager::SaveDataToDisk"); }
    void OnLoadConfig(std::string_view, ByteView) { Unbuilt("ChatManager::OnLoadConfig"); }

    static bool StringIsInRobotName(const std::string&) {
        Unbuilt("ChatManager::StringIsInRobotName");
        return false;
    }
    void AddChat(int32_t /*chatChannel*/, const std::string& /*msg*/, bool /*pushTip*/) {
        Unbuilt("ChatManager::AddChat");
    }
    void AddChat(const Ref<Chat::ChatInfo>&) { Unbuilt("ChatManager::AddChat"); }
    bool SendChatLink(int32_t /*channel*/, const std::string& /*target*/, const Ref<Chat::ChatInputLinkInfo>&) {
        Unbuilt("ChatManager::SendChatLink");
        return false;
    }
    float GetLeftSendCdTime(int32_t /*channel*/) const {
        Unbuilt("ChatManager::GetLeftSendCdTime");
        return 0;
    }
};
