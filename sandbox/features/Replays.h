#pragma once

#include <filesystem>

namespace sandbox {

class GameServer;

/// Has every later login recorded into the folder, one ".replay" file a session: what the server sent, and the window
/// reports of the client, which the role's task value asks for.
void RecordReplays(GameServer& game, const std::filesystem::path& folder);

}  // namespace sandbox
