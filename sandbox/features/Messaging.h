#pragma once

#include <string>

namespace sandbox {

class Sandbox;

/// Whether the game server has let in the role of that GUID, and it has not left. Safe on any thread.
bool IsInGame(const Sandbox& sandbox, const std::string& guid);

}  // namespace sandbox
