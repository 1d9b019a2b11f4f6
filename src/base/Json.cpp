#include "base/Json.h"

#include <nlohmann/json.hpp>

#include "base/Errors.h"
#include "base/Format.h"

namespace {

template <class Document>
Document ReadAs(std::string_view text, JsonOptions options) {
    const auto limitDepth = [](int depth, typename Document::parse_event_t, const Document&) {
        // The outermost value is at depth 0.
        if (depth >= kDeepestJson) throw FormatError(Format("The JSON is nested too deeply, past {0}", kDeepestJson));
        return true;
    };
    try {
        return Document::parse(text, limitDepth, /*allow_exceptions=*/true, options.allowsComments);
    } catch (const nlohmann::json::parse_error& error) {
        // Its own message quotes the bytes around the fault.
        throw FormatError(Format("The JSON is malformed at byte {0}", error.byte));
    }
}

}  // namespace

nlohmann::json ReadJson(std::string_view text, JsonOptions options) { return ReadAs<nlohmann::json>(text, options); }

nlohmann::ordered_json ReadOrderedJson(std::string_view text, JsonOptions options) {
    return ReadAs<nlohmann::ordered_json>(text, options);
}

std::optional<nlohmann::json> TryReadJson(std::string_view text, JsonOptions options) {
    try {
        return ReadJson(text, options);
    } catch (const FormatError&) {
        return std::nullopt;
    }
}
