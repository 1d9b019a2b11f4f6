#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

namespace sandbox {

class GameServer;
class Sandbox;

/// Makes two roles friends, as an accepted request would, telling whichever of them is in the world.
void MakeFriends(Sandbox& sandbox, uint32_t first, uint32_t second);
/// Swears the roles into one brotherhood named `name`, in the order given (the first is position 1), each wearing the
/// title; everyone on their maps sees it on their name plates.
void SwearBrotherhood(GameServer& game, std::initializer_list<uint32_t> roleIds, const std::string& name);

}  // namespace sandbox
