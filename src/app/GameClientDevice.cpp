/*
 * Answers questions about the device and fits widgets and the exit question to the running game.
 * `MeasureSafeArea` works out one inset when the client is created, and `SetSafeAreaAnchor`
 * applies it each time a caller's remembered orientation differs from the current one. Host
 * services may be absent, in which case the address and the unique id fall back to fixed texts.
 */
#include <nlohmann/json.hpp>

#include "app/GameClient.h"
#include "base/Log.h"
#include "base/Numbers.h"
#include "data/StringsMgr.h"
#include "engine/platform/Screen.h"
#include "engine/platform/SystemInfo.h"
#include "host/HostServices.h"
#include "ui/ScreenInfo.h"
#include "ui/UIManager.h"
#include "ui/notices/MsgBoxInfo.h"
#include "widgets/Widget.h"

namespace {

// The member pointer picks the edge, so one loop serves both sides. The distance is added to the
// current offset, so a repeated call moves the widgets further; null entries are skipped.
void ShiftEdge(const List<Ref<Widget>>& widgets, EdgeAnchor Widget::*edge, int32_t distance) {
    for (const Ref<Widget>& widget : widgets) {
        if (!widget) continue;
        (*widget.*edge).offset += distance;
        widget->UpdateAnchors();
    }
}

}  // namespace

bool GameClient::AskToLeave(const std::function<void()>& leave) {
    constexpr std::string_view kQuestion = "ExitGame_Ask";
    // A second press of the key asks again in place of the first question, rather than queue one more.
    const std::string kBoxName = "ExitGame_Box";
    const std::optional<std::string> question = StringsMgr::GetString(kQuestion);
    // Needs both the text table and the notice window. On false no box was shown, and the caller
    // has to handle leaving itself.
    if (!question || !UIManager::Instance().GetUIByName("UINoticeAndMessage")) return false;
    const Ref<MsgBoxInfo> box =
        New<MsgBoxInfo>(*question, eMsgBtnType::Both, Callback<>([leave] { leave(); }), Callback<>(),
                        StringsMgr::Get("ExitGame_Leave"), StringsMgr::Get("ExitGame_Stay"));
    // The box carries the same name that `RemoveMessageBox` is given below, which is how a later
    // call finds and replaces it.
    box->MsgCallBack = kBoxName;
    UIManager::RemoveMessageBox(kBoxName);
    UIManager::ShowMessageBox(box);
    return true;
}

std::string GameClient::GetMacAddress() {
    const std::string address = HostServices::device ? HostServices::device->HardwareAddress() : "";
    return address.empty() ? "unknown" : address;
}

std::string GameClient::GetDeviceInfo() {
    const SystemInfo::Graphics graphics = SystemInfo::GraphicsDevice();
    // The ordered type keeps the keys in the order written here. Sizes and ids are sent as text,
    // not as JSON numbers.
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
    // Writes one compact line. Bytes that are not valid UTF-8, as a driver name might contain, are
    // replaced; by default `dump` would throw on them.
    return device.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void GameClient::MeasureSafeArea() {
    constexpr int32_t kMargin = 60;
    const int32_t hidden = Screen::Height() - Screen::SafeHeight();
    // The margin is added only if something is hidden: 1080 high with 1000 safe gives 80 + 60 =
    // 140, while a fully safe screen gives 0, which switches `SetSafeAreaAnchor` off.
    safeAreaOffset = static_cast<float>(hidden > 0 ? hidden + kMargin : hidden);
}

void GameClient::SetSafeAreaAnchor(const List<Ref<Widget>>& SpecialScreenLeft,
                                   const List<Ref<Widget>>& SpecialScreenRight,
                                   ScreenOrientation& mCurScreenOrentation) {
    const ScreenOrientation orientation = Screen::Orientation();
    if (safeAreaOffset <= 0 || mCurScreenOrentation == orientation) return;
    Log::Info("SafeAreaOffset:{0}", safeAreaOffset);

    const int32_t offset = FloorToInt(safeAreaOffset);
    // The first move has nothing to undo on the other side. With an offset of 140, a first
    // LandscapeLeft adds 140 to the left widgets. Turning to LandscapeRight then adds -140 to the
    // right ones and takes the left ones back to 0.
    const bool hasMovedBefore = mCurScreenOrentation != ScreenOrientation::Unknown;
    if (orientation == ScreenOrientation::LandscapeLeft) {
        ShiftEdge(SpecialScreenLeft, &Widget::left, offset);
        if (hasMovedBefore) ShiftEdge(SpecialScreenRight, &Widget::right, offset);
    } else if (orientation == ScreenOrientation::LandscapeRight) {
        ShiftEdge(SpecialScreenRight, &Widget::right, -offset);
        if (hasMovedBefore) ShiftEdge(SpecialScreenLeft, &Widget::left, -offset);
    }
    Messenger<>::Broadcast(kSafeAreaAnchorEvent);
    mCurScreenOrentation = orientation;
}
