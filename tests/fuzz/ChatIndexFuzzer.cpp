// The input is the index of a role's private conversations.

#include <filesystem>

#include <nlohmann/json.hpp>

#include "base/Files.h"
#include "chat/ChatManager.h"
#include "engine/platform/Application.h"
#include "fuzz/Fuzzer.h"
#include "world/player/Player.h"

namespace {

void Feed(ByteView input) {
    // This initialiser runs on the first input only, so the paths and the player's id are set once
    // per process.
    static const std::filesystem::path folder = [] {
        const std::filesystem::path path = std::filesystem::temp_directory_path() / "wayfarer-chat-index-fuzz";
        Application::SetPaths(Application::ContentPath(), path.string());
        Player::me()->mGuidString = "G";
        return path;
    }();
    ChatManager& chat = ChatManager::Instance();
    chat.ClearPrivateChatData("");
    // The loader takes no bytes, so the input must be on disk before it is called.
    Files::Write(ChatManager::HistoryIndexPath(), input);
    chat.LoadHistoryChatData();
    // The JSON is thrown away; only the writing of what loaded is exercised.
    for (const auto& [roleId, conversation] : chat.PrivateChats()) (void)conversation->ToJson();
}

const Fuzzer kFuzzer("ChatIndex", Feed);

}  // namespace
