#include "host/desktop/DesktopSdk.h"

#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>

#include "base/Files.h"
#include "base/Format.h"
#include "base/Json.h"
#include "base/Log.h"
#include "base/Text.h"
#include "engine/platform/Application.h"
#include "engine/platform/Workers.h"
#include "engine/web/WebRequest.h"
#include "host/HostMessages.h"
#include "host/HostServices.h"
#include "host/desktop/DesktopFileDialogs.h"

namespace {

using Json = nlohmann::json;

constexpr int32_t kKeptEvents = 100;
constexpr size_t kUserIdDigits = 8;
constexpr float kFullSignal = 100;

/// What needs a phone or a publisher's service.
constexpr const char* kUnavailable[] = {"InstallApk", "callSpecailFunc"};
constexpr const char* kPhotoTypes[] = {".png", ".jpg", ".jpeg"};

std::string TextAt(const HostArguments& arguments, int32_t index) {
    return HostValueAs<std::string>(At(arguments, index));
}

/// Shows the system's message box and gives whether it was confirmed. With no screen to ask on, or no box, it was not.
bool Ask(const std::string& title, const std::string& text, const std::string& confirm,
         const std::string& cancel = "") {
    SDL_Window* window = SDL_WasInit(SDL_INIT_VIDEO) ? SDL_GL_GetCurrentWindow() : nullptr;
    if (!window || std::string_view(SDL_GetCurrentVideoDriver()) == "offscreen") return false;
    const SDL_MessageBoxButtonData buttons[] = {{SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, confirm.c_str()},
                                                {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, cancel.c_str()}};
    const SDL_MessageBoxData box{SDL_MESSAGEBOX_INFORMATION, window,  title.c_str(), text.c_str(),
                                 cancel.empty() ? 1 : 2,     buttons, nullptr};
    int chosen = 0;
    if (SDL_ShowMessageBox(&box, &chosen) == 0) return chosen == 1;
    // Without X's core fonts, for one, the box cannot be drawn; the question then goes unanswered.
    Log::Warning("The system's message box \"{0}\" could not be shown: {1}", title, SDL_GetError());
    return false;
}

float BatteryLevel() {
    int percent = -1;
    SDL_GetPowerInfo(nullptr, &percent);
    return percent < 0 ? 1.0f : static_cast<float>(percent) / 100;
}

namespace fs = std::filesystem;

/// A file whose name says that it holds a picture.
bool IsPhoto(const fs::path& path) {
    std::error_code error;
    const std::string type = Text::ToLower(path.extension().string());
    return fs::is_regular_file(path, error) && std::ranges::find(kPhotoTypes, type) != std::end(kPhotoTypes);
}

/// The user's pictures folder, where there are file dialogs.
std::optional<fs::path> PicturesFolder() {
    const Ref<FileDialogs> dialogs = HostServices::fileDialogs;
    if (!dialogs) return std::nullopt;
    return fs::path(dialogs->PicturesFolder());
}

/// Whether photos can be written into the folder: it, or the nearest folder that it would be made in, takes files.
bool CanWriteInto(fs::path folder) {
    std::error_code error;
    while (!fs::exists(folder, error) && folder.has_relative_path()) folder = folder.parent_path();
    return fs::is_directory(folder, error) && access(folder.c_str(), W_OK) == 0;
}

/// The name in `folder`, or with a number added, that no file has yet: what the user keeps there stays.
fs::path FreeName(const fs::path& folder, const fs::path& name) {
    std::error_code error;
    fs::path path = ConfinedPath(folder.string(), name.filename().string());
    for (int32_t number = 2; fs::exists(path, error); ++number) {
        const std::string numbered = Format("{0} ({1}){2}", name.stem().string(), number, name.extension().string());
        path = ConfinedPath(folder.string(), numbered);
    }
    return path;
}

void SavePhoto(const fs::path& path) {
    const std::optional<fs::path> folder = PicturesFolder();
    if (!folder || !IsPhoto(path)) return Log::Warning("{0} is no photo that can be saved", path.filename().string());
    const fs::path saved = FreeName(*folder, path.filename());
    Files::Write(saved, Files::Read(path));
    Log::Info("The photo is saved as {0}", saved.string());
}

}  // namespace

DesktopSdk::DesktopSdk(const std::string& installationId)
    : HostObject(HostServices::kSdkClass), userId("local" + installationId.substr(0, kUserIdDigits)) {
    DefineAccounts();
    DefineDevice();
    DefineDialogs();
    DefinePayments();
    DefinePhotos();
    DefineAction("GameEvent", [this](const HostArguments& arguments) {
        gameEvents.Add(TextAt(arguments, 0));
        if (gameEvents.Count() > kKeptEvents) gameEvents.RemoveAt(0);
    });
    for (const char* name : kUnavailable) {
        DefineAction(name, [name](const HostArguments&) { Log::Info("{0} is not available on a desktop", name); });
    }
}

void DesktopSdk::DefineAction(const std::string& name, std::function<void(const HostArguments&)> action) {
    DefineMethod(name, [action](const HostArguments& arguments) {
        action(arguments);
        return HostValue();
    });
}

void DesktopSdk::DefineAccounts() {
    DefineAction("AppStartup", [](const HostArguments& arguments) {
        const Json options = ReadJson(TextAt(arguments, 0));
        HostMessages::Send("onAppStartup", Json{{"ChannelCode", options.value("ChannelCode", "")}}.dump());
    });
    DefineAction("AuthLogin", [this](const HostArguments&) {
        HostMessages::Send("onSDKLoginSucess", Json{{"SessionID", Json{{"userid", userId}}.dump()}}.dump());
    });
    DefineAction("AuthLogout", [](const HostArguments&) { HostMessages::Send("onLogout", ""); });
    DefineAction("DeleteAccount", [](const HostArguments&) { HostMessages::Send("onLogout", ""); });
    DefineAction("SwitchAccount", [](const HostArguments&) { HostMessages::Send("onSwitchAccount", ""); });
}

void DesktopSdk::DefineDevice() {
    DefineMethod("checkRecordAudioPermission", [](const HostArguments&) { return true; });
    DefineMethod("GetBatteryLevel", [](const HostArguments&) { return BatteryLevel(); });
    DefineMethod("GetSignalLevel", [](const HostArguments&) { return kFullSignal; });
}

void DesktopSdk::DefinePhotos() {
    DefineMethod("checkPhotoPermission", [](const HostArguments&) {
        const std::optional<fs::path> folder = PicturesFolder();
        return folder && CanWriteInto(*folder);
    });
    DefineAction("savePhoto", [](const HostArguments& arguments) { SavePhoto(TextAt(arguments, 0)); });
    // A cancelled choice is not answered.
    DefineAction("SelectPhoto", [this](const HostArguments&) {
        ChoosePhoto([](const std::string& photo) { HostMessages::Send("onPhotoSelected", photo); });
    });
}

void DesktopSdk::ChoosePhoto(const std::function<void(const std::string& path)>& chosen) const {
    if (!photoFile.empty()) {
        if (IsPhoto(photoFile)) return chosen(fs::absolute(photoFile).string());
        return Log::Warning("The photo to choose, {0}, is no picture file", photoFile);
    }
    const std::optional<fs::path> folder = PicturesFolder();
    if (!folder) return;
    FileDialog dialog{.title = "Choose a photo", .initialFolder = folder->string()};
    for (const char* type : kPhotoTypes) {
        dialog.filters.emplace_back(Format("Photos (*{0})", type), Format("*{0}", type));
        dialog.filters.emplace_back("", Text::ToUpper(Format("*{0}", type)));
    }
    // The folder may hold any number of files: it is listed once, on a worker, for the system's box and, where that
    // cannot be drawn, for the game's own chooser.
    const auto found = std::make_shared<std::vector<std::string>>();
    Workers::Run([dialog, found] { *found = DesktopFileDialogs::Offered(dialog, kMostPhotosOffered); },
                 [dialog, found, chosen]() mutable {
                     dialog.offered = std::move(*found);
                     const Ref<FileDialogs> dialogs = HostServices::fileDialogs;
                     if (dialogs && dialogs->Open(dialog)) {
                         if (IsPhoto(dialog.file)) chosen(dialog.file);
                         return;
                     }
                     if (dialog.shown || !chooseInGame) return;
                     const auto list = [names = *dialog.offered](size_t most) {
                         return std::vector(names.begin(), names.begin() + std::min(most, names.size()));
                     };
                     chooseInGame(dialog, list, [chosen](const std::string& path) {
                         if (IsPhoto(path)) chosen(path);
                     });
                 });
}

void DesktopSdk::DefinePayments() {
    DefineAction("GetProductData", [this](const HostArguments& arguments) { products = TextAt(arguments, 0); });
    DefineAction("BuyProduct", [this](const HostArguments& arguments) {
        const std::string text = TextAt(arguments, 0);
        purchases.Add(text);
        if (payments == Payments::Refuse) return;
        const Json payment = ReadJson(text);
        const Json notice{{"Order", payment.value("Order", "")}, {"ProductId", payment.value("ProductId", "")}};
        // A payment service tells the game's server, which gives what was bought; the client only hears that it went.
        WebRequest::Post(payment.value("Url", ""), notice.dump(), "application/json")->Send();
        HostMessages::Send("onPurchaseSuccess", notice.value("ProductId", ""));
    });
}

void DesktopSdk::DefineDialogs() {
    DefineAction("showExitDialog", [](const HostArguments&) {
        const auto leave = [] {
            HostMessages::Send("onExit");
            Application::Quit();
        };
        if (askToLeave && askToLeave(leave)) return;
        // Before the game's own texts are read. The system's box may lack Chinese glyphs, so these are English.
        if (Ask(Application::kName, "Leave the game?", "Leave", "Stay")) leave();
    });
    DefineAction("ShowUserInformation", [this](const HostArguments&) { Ask("Account", userId, "OK"); });
    DefineAction("ShowDialog", [](const HostArguments& texts) {
        const bool confirmed = Ask(TextAt(texts, 0), TextAt(texts, 1), TextAt(texts, 2), TextAt(texts, 3));
        HostMessages::SendTo(TextAt(texts, 4), TextAt(texts, 5), confirmed ? "ok" : "cancel");
    });
}
