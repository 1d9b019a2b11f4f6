#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

/// JSON from files and peers is read here. A document nested deeper than this is refused while it is read, so that
/// no later copy, comparison or dump of it can run out of stack.
inline constexpr int kDeepestJson = 200;

struct JsonOptions {
    /// Skips comments of both kinds.
    bool allowsComments = false;
};

/// Throws `FormatError` for text that is not one whole JSON value, or is nested too deeply. The message never quotes
/// the text, which may hold what belongs to a player.
nlohmann::json ReadJson(std::string_view text, JsonOptions options = {});
nlohmann::ordered_json ReadOrderedJson(std::string_view text, JsonOptions options = {});
/// Nothing where `ReadJson` throws.
std::optional<nlohmann::json> TryReadJson(std::string_view text, JsonOptions options = {});
/// A member as text; empty when there is none, or it is an object or a list.
std::string JsonMemberText(const nlohmann::json& json, std::string_view key);
/// A member that is a whole number within 32 bits: 2.0, "2" and 2^32 are none, rather than what is left of them.
std::optional<int32_t> JsonMemberWhole(const nlohmann::json& json, std::string_view key);
