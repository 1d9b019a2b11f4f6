#include "host/desktop/DesktopFileDialogs.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>

#include "base/Log.h"

namespace {

namespace fs = std::filesystem;

constexpr int kCancelled = -1;

/// The folder that the variable names, or else that name in the home folder.
std::string UserFolder(const char* variable, const char* name) {
    if (const char* folder = std::getenv(variable); folder && *folder) return folder;
    const char* home = std::getenv("HOME");
    return (fs::path(home ? home : ".") / name).string();
}

/// A pattern such as "*.replay" takes the names that end as it does after its star; "*.*" and "*" take all.
bool Takes(std::string_view pattern, std::string_view name) {
    if (pattern == "*" || pattern == "*.*") return true;
    if (!pattern.starts_with('*')) return name == pattern;
    return name.ends_with(pattern.substr(1));
}

bool AnyTakes(const FileDialog& dialog, std::string_view name) {
    if (dialog.filters.empty()) return true;
    return std::ranges::any_of(dialog.filters, [&](const auto& filter) { return Takes(filter.second, name); });
}

/// Set once a box could not be drawn, as on a display without the fonts that it takes: it will not be drawn later
/// either, and each try would list a folder for nothing and warn again.
std::atomic<bool> sBoxCannotBeDrawn = false;

/// The window that a box would be shown over, or none where no box can be shown.
SDL_Window* Screen() {
    SDL_Window* window = SDL_WasInit(SDL_INIT_VIDEO) ? SDL_GL_GetCurrentWindow() : nullptr;
    if (!window || sBoxCannotBeDrawn || std::string_view(SDL_GetCurrentVideoDriver()) == "offscreen") return nullptr;
    return window;
}

/// The index of the button chosen, or `kCancelled`. With no screen to ask on, or no box, nothing is chosen and the
/// dialog is not shown. The box draws with the display's own fonts, and a plain X server may have none that it takes.
int Choose(FileDialog& dialog, const std::string& text, const std::vector<std::string>& choices,
           const std::string& cancel) {
    const std::string& title = dialog.title;
    SDL_Window* window = Screen();
    if (!window) return kCancelled;
    std::vector<SDL_MessageBoxButtonData> buttons;
    for (size_t index = 0; index < choices.size(); ++index)
        buttons.push_back({index == 0 ? SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT : 0u, static_cast<int>(index),
                           choices[index].c_str()});
    buttons.push_back({SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, kCancelled, cancel.c_str()});
    const SDL_MessageBoxData box{SDL_MESSAGEBOX_INFORMATION,       window,         title.c_str(), text.c_str(),
                                 static_cast<int>(buttons.size()), buttons.data(), nullptr};
    int chosen = kCancelled;
    if (SDL_ShowMessageBox(&box, &chosen) == 0) {
        dialog.shown = true;
        return chosen;
    }
    Log::Info("The file dialog \"{0}\" could not be shown: {1}", title, SDL_GetError());
    sBoxCannotBeDrawn = true;
    return kCancelled;
}

/// Fills the answer, unless it does not fit the dialog's room.
bool Answer(FileDialog& dialog, const fs::path& path) {
    const std::string file = path.string();
    const std::string title = path.filename().string();
    if (file.size() >= dialog.fileCapacity || title.size() >= dialog.fileTitleCapacity) {
        Log::Warning("The path chosen in \"{0}\" is too long", dialog.title);
        return false;
    }
    dialog.file = file;
    dialog.fileTitle = title;
    return true;
}

}  // namespace

DesktopFileDialogs::DesktopFileDialogs(std::string desktopFolder, std::string picturesFolder)
    : mDesktopFolder(desktopFolder.empty() ? UserFolder("XDG_DESKTOP_DIR", "Desktop") : std::move(desktopFolder)),
      mPicturesFolder(picturesFolder.empty() ? UserFolder("XDG_PICTURES_DIR", "Pictures") : std::move(picturesFolder)) {
}

std::vector<std::string> DesktopFileDialogs::Offered(const FileDialog& dialog, size_t most) {
    using Found = std::pair<fs::file_time_type, std::string>;
    // The newest first, and of two as new the one first by name; the heap's top is the one to let go of next.
    const auto isNewer = [](const Found& a, const Found& b) {
        return a.first != b.first ? a.first > b.first : a.second < b.second;
    };
    std::vector<Found> newest;
    std::error_code error;
    for (fs::directory_iterator entry(dialog.initialFolder, error), end; !error && entry != end;
         entry.increment(error)) {
        std::string name = entry->path().filename().string();
        if (!entry->is_regular_file(error) || !AnyTakes(dialog, name)) continue;
        const fs::file_time_type time = entry->last_write_time(error);
        if (most == 0 || (newest.size() == most && !isNewer({time, name}, newest.front()))) continue;
        newest.emplace_back(time, std::move(name));
        std::ranges::push_heap(newest, isNewer);
        if (newest.size() > most) {
            std::ranges::pop_heap(newest, isNewer);
            newest.pop_back();
        }
    }
    std::ranges::sort_heap(newest, isNewer);
    std::vector<std::string> names;
    for (Found& found : newest) names.push_back(std::move(found.second));
    return names;
}

bool DesktopFileDialogs::Open(FileDialog& dialog) {
    // Without a screen to ask on, the folder is not listed at all.
    if (!Screen()) return false;
    std::vector<std::string> names = dialog.offered ? *dialog.offered : Offered(dialog);
    if (names.size() > kMostOffered) names.resize(kMostOffered);
    if (names.empty()) {
        Log::Warning("\"{0}\": no file to choose in {1}", dialog.title, dialog.initialFolder);
        return false;
    }
    const int chosen = Choose(dialog, dialog.initialFolder, names, "取消");
    return chosen != kCancelled && Answer(dialog, fs::path(dialog.initialFolder) / names[chosen]);
}

bool DesktopFileDialogs::Save(FileDialog& dialog) {
    const fs::path path = fs::path(dialog.initialFolder) / dialog.defaultName;
    if (dialog.defaultName.empty() || Choose(dialog, path.string(), {"儲存"}, "取消") == kCancelled) return false;
    return Answer(dialog, path);
}
