#pragma once

#include <cstdint>
#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <string_view>

#include "core/defines/SdkType.h"

/// The JSON file that `--config` names: what differs between editions of the client and their servers.
/// Each feature reads its own section.
class ClientConfig {
public:
    /// No edition needs a file larger.
    static constexpr uintmax_t kMostBytes = 1 << 20;

    /// Throws `FileError`, for a file larger than `kMostBytes` too, or `FormatError` unless the file holds a JSON
    /// object.
    static void Load(const std::filesystem::path& file);
    /// A setting of the "edition" section that is not of its kind, or a section that is no object, is logged as an
    /// error and left out, so that the default stands.
    static void Set(nlohmann::json document);

    /// An empty object when there is no such section.
    static const nlohmann::json& Section(std::string_view name);
    /// What the "edition" setting of that name must be: "text", "truth value", "whole number" or "list of texts";
    /// empty for a name that the client does not read there.
    static std::string_view KindOfEditionSetting(std::string_view name);
};

/// The edition's settings that the foundation and the features read. The start-up component copies its own here when
/// it is created; the resource update decides the review mode.
struct EditionSettings {
    static constexpr int32_t kDefaultProtocolVersion = 10000;

    /// Sent to the gateway at sign-in.
    static inline int32_t ProtocolVersion = kDefaultProtocolVersion;
    static inline bool UseLocalResource = false;
    static inline bool UseSubPackage = false;
    static inline bool UseGoogleAab = false;
    /// Review mode.
    static inline bool Forbidden = false;
    /// Whether the scripts log what is only information.
    static inline bool LogsInformation = true;

    // What the features read. The start-up fills it from the "edition" section.
    /// The login service.
    static inline SdkType sdkType = SdkType::VoDev;
};
