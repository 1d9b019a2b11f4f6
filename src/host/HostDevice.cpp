#include "host/HostDevice.h"

#include "base/Log.h"
#include "base/Text.h"

bool HostDevice::OpenUrl(const std::string& url) {
    const std::string lower = Text::ToLower(url);
    const bool hasControls = std::ranges::any_of(url, [](unsigned char letter) { return letter < ' '; });
    if (!hasControls && (lower.starts_with("http://") || lower.starts_with("https://"))) return OpenBrowser(url);
    Log::Warning("Only web addresses are opened, not \"{0}\"", url);
    return false;
}
