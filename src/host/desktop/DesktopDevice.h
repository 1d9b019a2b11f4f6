#pragma once

#include "host/HostDevice.h"

/// A desktop: always on a local network, no emulator, nothing installed and every permission granted.
/// Its id is a random one made at the first start; only the hardware address is the machine's own.
class DesktopDevice : public HostDevice {
public:
    DesktopDevice();

    Reachability network = Reachability::LocalNetwork;

    Reachability Network() const override { return network; }
    std::string UniqueId() const override { return mInstallationId; }
    std::string HardwareAddress() const override;
    int32_t CpuAbi() const override { return 0; }
    std::vector<std::string> InstalledPackages() const override { return {}; }

    // The monitor is not ours to dim, so the value is only kept.
    float WindowBrightness() const override { return mWindowBrightness; }
    void SetWindowBrightness(float brightness) override { mWindowBrightness = brightness; }
    int32_t SystemBrightness() const override { return 255; }

    bool HasPermission(const std::string&) const override { return true; }
    void RequestPermission(const std::string&) override {}

private:
    bool OpenBrowser(const std::string& url) override;

    std::string mInstallationId;
    float mWindowBrightness = kSystemBrightness;
};
