#pragma once

#include <filesystem>

/// Tells the player, once the login screen can show it, that a saved file could not be read and was kept under the
/// name `aside` (`Files::SetAside`), so that what it held may still be mended by hand. With `isReadInPart`, it was
/// read but for what was dropped from it.
void TellOfSetAsideFile(const std::filesystem::path& aside, bool isReadInPart = false);
