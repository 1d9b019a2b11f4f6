/*
 * Keeps process-wide settings in globals of its own, which the static methods read and write.
 * SetPaths replaces both folder strings, and the path getters return references to those same
 * strings, so a reference held earlier shows the new value. Quit only raises a flag for others to
 * poll through IsQuitRequested, and CancelQuit lowers it.
 */
#include "engine/platform/Application.h"

#include <SDL.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "base/Immortal.h"

namespace {

// The local Tag is a different type in each of these functions, which gives each its own
// instantiation of Immortal and keeps the strings apart.
std::string& gContentPath() {
    struct Tag;
    return Immortal<std::string, Tag>();
}
std::string& gDataPath() {
    struct Tag;
    return Immortal<std::string, Tag>();
}
int32_t gTargetFrameRate = 0;
std::atomic<bool> gIsQuitRequested = false;
std::string& gClipboardWithoutWindow() {
    struct Tag;
    return Immortal<std::string, Tag>();
}

std::string AbsoluteFolder(const std::string& path) {
    // An empty path is passed through unresolved.
    if (path.empty()) return path;
    std::string folder = std::filesystem::absolute(path).lexically_normal();
    // Normalizing keeps a final slash: "data/./" under /srv becomes "/srv/data/", then
    // "/srv/data". The size test spares the root "/".
    if (folder.size() > 1 && folder.ends_with('/')) folder.pop_back();
    return folder;
}

}  // namespace

const std::string& Application::ContentPath() { return gContentPath(); }
const std::string& Application::DataPath() { return gDataPath(); }

std::string Application::DefaultDataPath() {
    // A variable that is set but empty counts as unset. Without HOME the result is relative, until
    // SetPaths makes it absolute.
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome && *dataHome) return std::filesystem::path(dataHome) / kIdentifier;
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home ? home : ".") / ".local/share" / kIdentifier;
}

void Application::SetPaths(const std::string& content, const std::string& data) {
    gContentPath() = AbsoluteFolder(content);
    gDataPath() = AbsoluteFolder(data);
}

int32_t Application::TargetFrameRate() { return gTargetFrameRate; }
void Application::SetTargetFrameRate(int32_t framesPerSecond) { gTargetFrameRate = framesPerSecond; }

void Application::Quit() { gIsQuitRequested = true; }
void Application::CancelQuit() { gIsQuitRequested = false; }
bool Application::IsQuitRequested() { return gIsQuitRequested; }

std::string Application::Clipboard() {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return gClipboardWithoutWindow();
    // SDL allocates the text, so SDL_free must release it.
    const std::unique_ptr<char, decltype(&SDL_free)> text(SDL_GetClipboardText(), SDL_free);
    return text ? text.get() : "";
}

void Application::SetClipboard(const std::string& text) {
    // Kept even while video runs, so Clipboard can still answer from it once video has shut down.
    gClipboardWithoutWindow() = text;
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_SetClipboardText(text.c_str());
}
