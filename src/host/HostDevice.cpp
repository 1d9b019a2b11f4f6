/*
 * Passes an address on to `OpenBrowser` only if it is a web address without control characters.
 */
#include "host/HostDevice.h"

#include "base/Log.h"
#include "engine/web/WebRequest.h"

bool HostDevice::OpenUrl(const std::string& url) {
    // As a signed `char`, a UTF-8 byte above 127 would be negative and pass for a control.
    const bool hasControls = std::ranges::any_of(url, [](unsigned char letter) { return letter < ' '; });
    if (!hasControls && WebRequest::IsWebAddress(url)) return OpenBrowser(url);
    Log::Warning("Only web addresses are opened, not \"{0}\"", url);
    return false;
}
