#include "host/desktop/DesktopSdk.h"

#include <SDL.h>

#include <nlohmann/json.hpp>

#include "base/Files.h"
#include "base/Json.h"
#include "base/Log.h"
#include "engine/platform/Application.h"
#include "engine/web/WebRequest.h"
#include "host/HostMessages.h"
#include "host/HostServices.h"

namespace {

using Json = nlohmann::json;

constexpr int32_t kKeptEvents = 100;
constexpr size_t kUserIdDigits = 8;
constexpr float kFullSignal = 100;

/// What needs a phone or a publisher's service.
constexpr const char* kUnavailable[] = {"SelectPhoto", "InstallApk", "callSpecailFunc"};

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

/// The data folder's "Pictures" stands for the phone's album.
void SavePhoto(const std::filesystem::path& path) {
    Files::Write(ConfinedPath(Application::DataPath() + "/Pictures", path.filename().string()), Files::Read(path));
}

}  // namespace

DesktopSdk::DesktopSdk(const std::string& installationId)
    : HostObject(HostServices::kSdkClass), userId("local" + installationId.substr(0, kUserIdDigits)) {
    DefineAccounts();
    DefineDevice();
    DefineDialogs();
    DefinePayments();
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
    DefineMethod("checkPhotoPermission", [](const HostArguments&) { return true; });
    DefineMethod("checkRecordAudioPermission", [](const HostArguments&) { return true; });
    DefineMethod("GetBatteryLevel", [](const HostArguments&) { return BatteryLevel(); });
    DefineMethod("GetSignalLevel", [](const HostArguments&) { return kFullSignal; });
    DefineAction("savePhoto", [](const HostArguments& arguments) { SavePhoto(TextAt(arguments, 0)); });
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
