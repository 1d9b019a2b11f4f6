/*
 * Turns JSON and the resource server's list into checked values, with `FormatError` for what does
 * not fit. `PatchList::Parse` reads the first line as a JSON head and the other lines as rows,
 * using the small readers above it for each member of the head.
 */
#include "assets/update/VersionFiles.h"

#include <nlohmann/json.hpp>

#include "base/Json.h"
#include "base/Text.h"

using Json = nlohmann::json;

Json ParseJsonObject(std::string_view text) {
    Json document = TryReadJson(text).value_or(Json());
    if (!document.is_object()) throw FormatError("The text is not a JSON object");
    return document;
}

int32_t IntegerOf(const Json& value) {
    if (!value.is_number_integer() || value < INT32_MIN || value > INT32_MAX)
        throw FormatError(Format("Found {0} where an integer of 32 bits belongs", value.type_name()));
    return value.get<int32_t>();
}

std::string StringOf(const Json& value) {
    if (!value.is_string()) throw FormatError(Format("Found {0} where a string belongs", value.type_name()));
    return value.get<std::string>();
}

// A missing key and an explicit null look the same to the caller. The result refers into `object`
// or to the static null, so `object` has to outlive it.
const Json& MemberOf(const Json& object, const char* key) {
    static const Json kNone;
    const auto found = object.find(key);
    return found == object.end() ? kNone : *found;
}

PatchList PatchList::Parse(std::string_view text) {
    List<std::string> lines = Text::Split(Text::Replace(text, "\r", ""), '\n');
    const Json head = ParseJsonObject(lines.TakeAt(0));
    PatchList list;
    // Another title returns early with `hasTitle` false, while a missing title or one that is no
    // string throws.
    list.hasTitle = StringOf(MemberOf(head, "Title")) == kResourceListTitle;
    if (!list.hasTitle) return list;

    // "AdV" may be absent and then stays 0. The check comes first because `[]` on a const object
    // needs an existing key.
    if (head.contains("AdV")) list.reviewVersion = IntegerOf(head["AdV"]);
    list.version = IntegerOf(MemberOf(head, "Version"));
    const Json& recompress = MemberOf(head, "Recompress");
    // Checked by hand, since the conversion below would throw the JSON library's own exception and
    // not `FormatError`.
    if (!recompress.is_boolean()) throw FormatError("\"Recompress\" is neither true nor false");
    list.recompress = recompress;
    for (const std::string& line : lines)
        if (Ref<ZebPack::ResInfo> row = ZebPack::ResInfo::Parse(line)) list.rows.Add(std::move(row));
    return list;
}
