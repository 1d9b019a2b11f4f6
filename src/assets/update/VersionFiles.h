#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>

#include "assets/update/ResInfo.h"
#include "base/List.h"

// Readers of what describes the installed and the published resources. All throw `FormatError`.

/// What each list of the resource server calls itself.
inline constexpr std::string_view kResourceListTitle = "quorin";

nlohmann::json ParseJsonObject(std::string_view text);
int32_t IntegerOf(const nlohmann::json& value);
std::string StringOf(const nlohmann::json& value);
/// Null when there is no such member.
const nlohmann::json& MemberOf(const nlohmann::json& object, const char* key);

/// The resource server's "version.txt".
struct PatchList {
    /// A file with another title is read no further.
    static PatchList Parse(std::string_view text);

    bool hasTitle = false;
    /// The packed version that is under review at the app store.
    int32_t reviewVersion = 0;
    int32_t version = 0;
    bool recompress = false;
    List<Ref<ZebPack::ResInfo>> rows;
};
