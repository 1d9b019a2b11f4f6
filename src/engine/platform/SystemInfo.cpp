#include "engine/platform/SystemInfo.h"

#include <GLES3/gl3.h>
#include <SDL.h>
#include <sys/utsname.h>

#include <charconv>
#include <fstream>

namespace {

std::string GlText(GLenum name) {
    const GLubyte* text = glGetString(name);
    return text ? reinterpret_cast<const char*>(text) : "";
}

}  // namespace

std::string SystemInfo::OperatingSystem() {
    utsname system{};
    if (uname(&system) != 0) return SDL_GetPlatform();
    return std::string(system.sysname) + " " + system.release + " " + system.machine;
}

std::string SystemInfo::DeviceModel() {
    std::string model;
    std::getline(std::ifstream("/sys/class/dmi/id/product_name"), model);
    return model.empty() ? "PC" : model;
}

int32_t SystemInfo::MemoryMegabytes() { return SDL_GetSystemRAM(); }

size_t SystemInfo::LastCacheBytes() {
    // Each cache of the processor is a folder that tells its level and its size ("32768K"); the C library's own
    // answer is not to be trusted in a virtual machine, which may pass on the host's.
    constexpr int32_t kMostCaches = 8;
    constexpr size_t kKilobyte = 1024;
    size_t largest = 0;
    for (int32_t index = 0; index < kMostCaches; ++index) {
        std::string size;
        std::getline(std::ifstream("/sys/devices/system/cpu/cpu0/cache/index" + std::to_string(index) + "/size"), size);
        size_t kilobytes = 0;
        const auto [end, error] = std::from_chars(size.data(), size.data() + size.size(), kilobytes);
        if (error == std::errc() && std::string_view(end, size.data() + size.size()) == "K")
            largest = std::max(largest, kilobytes * kKilobyte);
    }
    return largest;
}

SystemInfo::Graphics SystemInfo::GraphicsDevice() {
    if (!SDL_WasInit(SDL_INIT_VIDEO) || !SDL_GL_GetCurrentContext()) return {};
    return {GlText(GL_RENDERER), GlText(GL_VENDOR), GlText(GL_VERSION)};
}
