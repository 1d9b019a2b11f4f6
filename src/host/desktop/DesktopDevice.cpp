/*
 * Keeps one random installation id in the preferences and hands web addresses to the system's
 * browser.
 */
#include "host/desktop/DesktopDevice.h"

#include <SDL.h>

#include <random>

#include "base/Digest.h"
#include "base/Log.h"
#include "engine/storage/Preferences.h"
#include "host/desktop/NetworkInterfaces.h"

namespace {

constexpr const char* kInstallationIdKey = "Host.InstallationId";
constexpr size_t kIdBytes = 16;

}  // namespace

DesktopDevice::DesktopDevice() : mInstallationId(Preferences::GetString(kInstallationIdKey)) {
    // 16 bytes make 32 hex digits, so a stored text of another length, such as the empty one of a
    // first start, is replaced.
    if (mInstallationId.size() == kIdBytes * 2) return;
    std::random_device random;
    Bytes id(kIdBytes);
    // A `random_device` cannot be copied, hence the reference.
    std::ranges::generate(id, std::ref(random));
    mInstallationId = Digest::Hex(id);
    Preferences::SetString(kInstallationIdKey, mInstallationId);
    Preferences::Save();
}

std::string DesktopDevice::HardwareAddress() const { return NetworkInterfaces::FirstHardwareAddress(); }

bool DesktopDevice::OpenBrowser(const std::string& url) {
    Log::Info("Opening {0}", url);
    const char* driver = SDL_GetCurrentVideoDriver();
    // SDL gives null while no video driver runs, and a `string_view` must not be made from null.
    const bool isOnScreen = driver && std::string_view(driver) != "offscreen";
    return isOnScreen && SDL_OpenURL(url.c_str()) == 0;
}
