/*
 * Builds small interface folders in a temporary directory and checks which hardware address is
 * picked from them. Each test lays out its own tree through the fake, then asks for the address
 * with that tree as the root, so the machine's real interfaces play no part.
 */
#include "host/desktop/NetworkInterfaces.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/Files.h"
#include "support/base/TemporaryFolder.h"

namespace {

/// A folder laid out as the kernel's, with one folder for each interface.
class FakeInterfaces {
public:
    /// An address of nullptr leaves the file out.
    void Add(const std::string& name, int32_t index, const char* flags, const char* address) {
        const std::filesystem::path folder = mRoot.Path() / name;
        Files::WriteText(folder / "ifindex", std::to_string(index) + "\n");
        Files::WriteText(folder / "flags", std::string(flags) + "\n");
        if (address) Files::WriteText(folder / "address", std::string(address) + "\n");
    }

    std::string First() const { return NetworkInterfaces::FirstHardwareAddress(mRoot.Path()); }
    std::filesystem::path Path() const { return mRoot.Path(); }

private:
    TemporaryFolder mRoot;
};

constexpr const char* kUp = "0x1003";

}  // namespace

TEST(NetworkInterfaces, TheFirstInTheKernelsOrderPassingOverTheLoopback) {
    FakeInterfaces system;
    // Added out of index order: lo at 1 is passed over, so eth0 at 2 wins over wlan0 at 3.
    system.Add("wlan0", 3, kUp, "a0:b1:c2:d3:e4:f5");
    system.Add("lo", 1, "0x9", "00:00:00:00:00:00");
    system.Add("eth0", 2, kUp, "52:54:00:12:34:56");
    EXPECT_EQ(system.First(), "52:54:00:12:34:56");
}

TEST(NetworkInterfaces, NothingWhenTheFirstHasNoAddress) {
    const std::pair<const char*, const char*> cases[] = {
        {"no file", nullptr},
        {"empty", ""},
        {"white space", "  "},
        {"all zero", "00:00:00:00:00:00"},
    };
    for (const auto& [what, address] : cases) {
        SCOPED_TRACE(what);
        FakeInterfaces system;
        // Index 2 puts tun0 ahead of eth0 at 3, though eth0 sorts first by name. The empty result
        // shows that a usable address further on is no substitute.
        system.Add("tun0", 2, "0x1091", address);
        system.Add("eth0", 3, kUp, "52:54:00:12:34:56");
        EXPECT_EQ(system.First(), "");
    }
}

TEST(NetworkInterfaces, NothingWhenThereIsNoInterfaceOrItCannotBeRead) {
    FakeInterfaces system;
    EXPECT_EQ(system.First(), "");
    system.Add("lo", 1, "0x9", "00:00:00:00:00:00");
    EXPECT_EQ(system.First(), "");
    EXPECT_EQ(NetworkInterfaces::FirstHardwareAddress(system.Path() / "absent"), "");

    // A directory stands where the address file belongs, so the entry exists but cannot be read as
    // text.
    std::filesystem::create_directories(system.Path() / "eth0/address");
    Files::WriteText(system.Path() / "eth0/ifindex", "2");
    EXPECT_EQ(system.First(), "");
}
