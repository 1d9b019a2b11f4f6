#include <nlohmann/json.hpp>

#include "app/GameClient.h"
#include "base/Log.h"
#include "base/Numbers.h"
#include "engine/platform/Screen.h"
#include "engine/platform/SystemInfo.h"
#include "host/HostServices.h"
#include "ui/ScreenInfo.h"
#include "widgets/Widget.h"

namespace {

void ShiftEdge(const List<Ref<Widget>>& widgets, EdgeAnchor Widget::*edge, int32_t distance) {
    for (const Ref<Widget>& widget : widgets) {
        if (!widget) continue;
        (*widget.*edge).offset += distance;
        widget->UpdateAnchors();
    }
}

}  // namespace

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

void GameClient::MeasureSafeArea() {
    constexpr int32_t kMargin = 60;
    const int32_t hidden = Screen::Height() - Screen::SafeHeight();
    safeAreaOffset = static_cast<float>(hidden > 0 ? hidden + kMargin : hidden);
}

void GameClient::SetSafeAreaAnchor(const List<Ref<Widget>>& SpecialScreenLeft,
                                   const List<Ref<Widget>>& SpecialScreenRight,
                                   ScreenOrientation& mCurScreenOrentation) {
    const ScreenOrientation orientation = Screen::Orientation();
    if (safeAreaOffset <= 0 || mCurScreenOrentation == orientation) return;
    Log::Info("SafeAreaOffset:{0}", safeAreaOffset);

    const int32_t offset = FloorToInt(safeAreaOffset);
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
