#include "engine/platform/SystemInfo.h"

#include <GLES3/gl3.h>
#include <SDL.h>
#include <sys/utsname.h>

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

SystemInfo::Graphics SystemInfo::GraphicsDevice() {
    if (!SDL_WasInit(SDL_INIT_VIDEO) || !SDL_GL_GetCurrentContext()) return {};
    return {GlText(GL_RENDERER), GlText(GL_VENDOR), GlText(GL_VERSION)};
}
