/*
 * Keeps named int, float and string values in one map in memory and mirrors them to a JSON file.
 * Getters and setters touch only the map; a setter that alters something marks the store as
 * changed, and `Save` writes the whole map when that mark is set and a file name is held. `Open`
 * throws away what was set before it, so it comes first. When a bad file cannot be moved aside,
 * the name is dropped, which turns saving off.
 */
#include "engine/storage/Preferences.h"

#include <map>
#include <nlohmann/json.hpp>
#include <variant>

#include "base/Digest.h"
#include "base/Files.h"
#include "base/Immortal.h"
#include "base/Json.h"
#include "base/Log.h"
#include "base/Numbers.h"
#include "base/Text.h"

namespace {

using Json = nlohmann::json;
using Value = std::variant<int32_t, float, std::string>;

struct Store {
    std::string file;
    std::optional<std::string> setAside;
    /// The file set aside was read, and only its values longer than any of the client's were dropped.
    bool isSetAsideInPart = false;
    std::map<std::string, Value> values;
    bool hasChanged = false;
};

/// Of a name quoted in the log.
constexpr int32_t kQuotedName = 40;

Store& TheStore() { return Immortal<Store>(); }

size_t LengthOf(const Value& value) {
    const std::string* text = std::get_if<std::string>(&value);
    return text ? text->size() : 0;
}

/// Drops the values, and names, longer than any that the client keeps; tells whether there were any.
bool DropOverlong(std::map<std::string, Value>& values) {
    // A name or text of exactly 1048576 bytes stays, one of 1048577 goes. Numbers count as 0, so
    // only their names can be too long.
    return std::erase_if(values, [](const auto& entry) {
               const auto& [key, value] = entry;
               if (key.size() <= Preferences::kLongestValue && LengthOf(value) <= Preferences::kLongestValue)
                   return false;
               Log::Warning("The preference \"{0}\" holds {1} bytes, more than any field shows, and was dropped",
                            Text::Left(key, kQuotedName), std::max(key.size(), LengthOf(value)));
               return true;
           }) > 0;
}

template <class T>
T Get(const std::string& key, const T& fallback) {
    // `find` does not add an unknown key, as `operator[]` would.
    const auto found = TheStore().values.find(key);
    const T* value = found == TheStore().values.end() ? nullptr : std::get_if<T>(&found->second);
    return value ? *value : fallback;
}

void Set(const std::string& key, Value value) {
    // This copies `value`, which is still whole for the comparison and the move below. An equal
    // value causes no new write; int 1 over float 1 is a change, since variants of differing types
    // are unequal.
    const auto [place, isNew] = TheStore().values.try_emplace(key, value);
    if (!isNew && place->second == value) return;
    place->second = std::move(value);
    TheStore().hasChanged = true;
}

// What JSON cannot carry, text that is not UTF-8 and numbers that are not finite, goes in a one-member object.
Json ToJson(int32_t number) { return number; }
// Infinity becomes {"float": "inf"}, since a plain JSON number would be dumped as null.
Json ToJson(float number) { return std::isfinite(number) ? Json(number) : Json{{"float", std::to_string(number)}}; }
Json ToJson(const std::string& text) {
    return Text::IsValid(text) ? Json(text) : Json{{"base64", Digest::Base64(AsBytes(text))}};
}

// The number's form picks the type: 2 is an int, while a float 2 was dumped as 2.0 and stays a
// float. A bool, null or array falls through to the last line, where `get` throws and `Open` takes
// the whole file for damaged.
Value FromJson(const Json& json) {
    if (json.is_number_integer()) return json.get<int32_t>();
    if (json.is_number_float()) return json.get<float>();
    if (json.contains("float")) return Parse<float>(json["float"].get<std::string>());
    if (json.contains("base64"))
        return std::string(AsText(Digest::FromBase64(json["base64"].get<std::string>()).value()));
    return json.get<std::string>();
}

}  // namespace

int32_t Preferences::GetInt(const std::string& key, int32_t fallback) { return Get(key, fallback); }
float Preferences::GetFloat(const std::string& key, float fallback) { return Get(key, fallback); }
std::string Preferences::GetString(const std::string& key, const std::string& fallback) { return Get(key, fallback); }
void Preferences::SetInt(const std::string& key, int32_t value) { Set(key, value); }
void Preferences::SetFloat(const std::string& key, float value) { Set(key, value); }
void Preferences::SetString(const std::string& key, const std::string& value) { Set(key, value); }

bool Preferences::Has(const std::string& key) { return TheStore().values.contains(key); }
// Or-ing keeps the mark of an earlier change when the key is absent.
void Preferences::Remove(const std::string& key) { TheStore().hasChanged |= TheStore().values.erase(key) > 0; }

void Preferences::Clear() {
    TheStore().values.clear();
    TheStore().hasChanged = true;
}

void Preferences::Save() {
    Store& store = TheStore();
    if (!store.hasChanged || store.file.empty()) return;
    Json document = Json::object();
    for (const auto& [key, value] : store.values) {
        document[key] = std::visit([](const auto& held) { return ToJson(held); }, value);
    }
    try {
        // Keys, unlike text values, may still hold bytes that are not UTF-8; without `replace` the
        // dump would throw something other than a `FileError`. The mark is cleared after the
        // write, so a failed one is tried again at the next `Save`.
        Files::WriteText(store.file, document.dump(1, ' ', false, Json::error_handler_t::replace));
        store.hasChanged = false;
    } catch (const FileError& error) {
        Log::Warning("The preferences were not saved: {0}", error.what());
    }
}

void Preferences::Open(const std::string& file) {
    // Resets the values and marks too. A file that is absent keeps its name here, so the first
    // `Save` after a change creates it.
    Store& store = TheStore() = {file};
    if (!Files::IsPresent(file)) return;
    const std::optional<Bytes> content = Files::TryRead(file);
    try {
        if (!content) throw FileError("it cannot be read");
        const nlohmann::json document = ReadJson(AsText(*content));
        if (!document.is_object()) throw FormatError("it holds no JSON object");
        // A throw midway leaves the earlier entries in the map, hence the clearing on the failure
        // path.
        for (const auto& [key, value] : document.items()) store.values[key] = FromJson(value);
        if (!DropOverlong(store.values)) return;
        // The rest are kept, and written anew; the file as it was stays for the player.
        store.hasChanged = true;
        store.setAside = Files::SetAside(file);
        store.isSetAsideInPart = store.setAside.has_value();
        if (!store.setAside) store.file.clear();
        return;
    } catch (const std::exception&) {
        // What the parser says may quote the file, which names accounts.
    }
    // Saving over it would lose what a player could still mend.
    store.values.clear();
    store.setAside = Files::SetAside(file);
    if (!store.setAside) store.file.clear();
    Log::Warning("The preferences in {0} are damaged; they were set aside as {1}, and defaults are used", file,
                 store.setAside.value_or("(nothing, so they will not be saved)"));
}

const std::optional<std::string>& Preferences::SetAside() { return TheStore().setAside; }

bool Preferences::IsSetAsideInPart() { return TheStore().isSetAsideInPart; }
