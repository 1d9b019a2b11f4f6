#pragma once

#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <string_view>

/// The JSON file that `--config` names: what differs between editions of the client and their servers.
/// Each feature reads its own section.
class ClientConfig {
public:
    /// Throws `FileError`, or `FormatError` unless the file holds a JSON object.
    static void Load(const std::filesystem::path& file);
    static void Set(nlohmann::json document);

    /// An empty object when there is no such section.
    static const nlohmann::json& Section(std::string_view name);
};
