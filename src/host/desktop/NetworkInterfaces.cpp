/*
 * Finds a hardware address by reading the small text files that describe each network interface.
 * FirstHardwareAddress has the folders listed and sorted by index, passes over loopback, and
 * answers from the first one left. It does not go on to later interfaces when that one has no
 * usable address.
 */
#include "host/desktop/NetworkInterfaces.h"

#include <fstream>
#include <optional>
#include <sstream>

#include "base/List.h"
#include "base/Numbers.h"
#include "base/Text.h"

namespace fs = std::filesystem;

namespace {

/// The kernel's flag of a loopback interface.
constexpr uint32_t kLoopbackFlag = 0x8;

/// The files of such a folder report a size that they do not have, so they are read to their end.
std::optional<std::string> ReadAttribute(const fs::path& path) {
    std::ifstream file(path);
    std::ostringstream text;
    // Streaming an empty file sets the failure bit, so a file with nothing in it gives nothing,
    // just as one that cannot be opened.
    if (!file || !(text << file.rdbuf())) return std::nullopt;
    return std::string(Text::Trim(text.str()));
}

struct Interface {
    int32_t index = 0;
    fs::path folder;
};

bool IsLoopback(const fs::path& folder) {
    const std::optional<std::string> flags = ReadAttribute(folder / "flags");
    if (!flags) return false;
    // The prefix goes before parsing: "0x9" becomes 9, which has the loopback bit, while "0x1003"
    // does not.
    const std::string_view digits = flags->starts_with("0x") ? std::string_view(*flags).substr(2) : *flags;
    return (TryParse<uint32_t>(digits, 16).value_or(0) & kLoopbackFlag) != 0;
}

/// In the order of their indices.
List<Interface> ListInterfaces(const fs::path& folder) {
    List<Interface> interfaces;
    std::error_code error;
    // An error ends the walk, and the interfaces found by then are kept.
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        const std::optional<std::string> index = ReadAttribute(entry->path() / "ifindex");
        if (const std::optional<int32_t> number = index ? TryParse<int32_t>(*index) : std::nullopt)
            interfaces.Add({*number, entry->path()});
    }
    interfaces.Sort([](const Interface& one, const Interface& other) { return one.index < other.index; });
    return interfaces;
}

// True for an empty address as well.
bool IsAllZero(std::string_view address) {
    return std::ranges::all_of(address, [](char letter) { return letter == '0' || letter == ':'; });
}

}  // namespace

std::string NetworkInterfaces::FirstHardwareAddress(const fs::path& folder) {
    for (const Interface& candidate : ListInterfaces(folder)) {
        if (IsLoopback(candidate.folder)) continue;
        const std::optional<std::string> address = ReadAttribute(candidate.folder / "address");
        return address && !IsAllZero(*address) ? *address : "";
    }
    return "";
}
