#pragma once

#include <filesystem>
#include <string>

/// The network interfaces as Linux describes them: a folder for each, holding its index, flags and address.
class NetworkInterfaces {
public:
    static constexpr const char* kSystemFolder = "/sys/class/net";

    /// The hardware address of the first interface in the kernel's order, as the kernel writes it
    /// ("52:54:00:12:34:56"). The loopback interface is not on a network, and is passed over. Empty when there is no
    /// interface, the first has no address or an empty or all-zero one, or reading it fails.
    static std::string FirstHardwareAddress(const std::filesystem::path& folder = kSystemFolder);
};
