#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/Ref.h"

enum class Reachability : uint8_t { None, CarrierData, LocalNetwork };

/// What the operating system and the host's native library tell about the device.
class HostDevice : public Object {
public:
    /// The window brightness that means "as the system setting says".
    static constexpr float kSystemBrightness = -1;

    virtual Reachability Network() const = 0;
    virtual std::string UniqueId() const = 0;
    /// Of the first network interface, as the system writes it in hexadecimal; empty when there is none.
    virtual std::string HardwareAddress() const = 0;
    /// 2 marks an emulator.
    virtual int32_t CpuAbi() const = 0;
    virtual std::vector<std::string> InstalledPackages() const = 0;

    /// From 0 to 1, or `kSystemBrightness`.
    virtual float WindowBrightness() const = 0;
    virtual void SetWindowBrightness(float brightness) = 0;
    /// From 0 to 255.
    virtual int32_t SystemBrightness() const = 0;

    virtual bool HasPermission(const std::string& name) const = 0;
    virtual void RequestPermission(const std::string& name) = 0;

    /// Shows a web page in the system's browser. Anything but an HTTP or HTTPS address is refused with a warning.
    bool OpenUrl(const std::string& url);

protected:
    virtual bool OpenBrowser(const std::string& url) = 0;
};
