#pragma once

#include <string>
#include <vector>

namespace sandbox {

class GameServer;

/// The words that the web service publishes for hiding chat lines, under a new version.
void PublishKeywords(GameServer& game, const std::vector<std::string>& words);

}  // namespace sandbox
