#pragma once

#include <cstdint>
#include <string>

/// What the machine is. Whatever identifies one device is the host's business: see `HostDevice`.
class SystemInfo {
public:
    struct Graphics {
        std::string name;
        std::string vendor;
        std::string version;
        // OpenGL ES tells neither of these.
        int32_t deviceId = 0;
        int32_t memoryMegabytes = 0;
        bool multiThreaded = false;
    };

    static std::string OperatingSystem();
    static std::string DeviceType() { return "Desktop"; }
    static std::string DeviceModel();
    static int32_t MemoryMegabytes();
    /// The size of the largest cache of the first processor; 0 when the system does not tell.
    static size_t LastCacheBytes();
    /// Empty texts when there is no window.
    static Graphics GraphicsDevice();
};
