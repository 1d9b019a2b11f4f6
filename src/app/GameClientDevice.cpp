#include <nlohmann/json.hpp>

#include "app/GameClient.h"
#include "base/Format.h"
#include "engine/platform/Screen.h"
#include "engine/platform/SystemInfo.h"
#include "host/HostServices.h"

std::string GameClient::GetMacAddress() {
    const std::string address = HostServices::device ? HostServices::device->HardwareAddress() : "";
    return address.empty() ? "unknown" : address;
}

std::string GameClient::GetDeviceInfo() {
    const SystemInfo::Graphics graphics = SystemInfo::GraphicsDevice();
    const nlohmann::ordered_json device = {
        {"screenSolution", Format("{0}x{1}", Screen::Width(), Screen::Height())},
        {"deviceModel", SystemInfo::DeviceModel()},
        {"deviceType", SystemInfo::DeviceType()},
        {"graphicsDeviceID", ToText(graphics.deviceId)},
        {"deviceUId", HostServices::device ? HostServices::device->UniqueId() : ""},
        {"graphicsDeviceName", graphics.name},
        {"graphicsDeviceVersion", graphics.version},
        {"graphicsDeviceVendor", graphics.vendor},
        {"graphicsMemorySize", ToText(graphics.memoryMegabytes)},
        {"systemMemorySize", ToText(SystemInfo::MemoryMegabytes())},
        {"graphicsMultiThreaded", ToText(graphics.multiThreaded)},
    };
    return device.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}
