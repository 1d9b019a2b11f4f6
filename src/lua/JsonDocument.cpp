#include "lua/JsonDocument.h"

#include <nlohmann/json.hpp>
#include <unordered_map>
#include <variant>

#include "base/Json.h"
#include "base/Numbers.h"

using Json = nlohmann::ordered_json;

namespace {

/// A whole document, with where the keys of each object that was searched are. An object keeps its keys in a list,
/// in which each was sought from the first, so that a script that read every member of a large one took the square
/// of its size. Any change may move the objects, and forgets all that.
struct Whole {
    Json root;
    std::unordered_map<const Json*, std::unordered_map<std::string, size_t>> keys;

    Json& Member(Json& object, const std::string& key) {
        if (!object.is_object()) return object.at(key);
        auto& members = static_cast<Json::object_t::Container&>(*object.get_ptr<Json::object_t*>());
        auto [place, isNew] = keys.try_emplace(&object);
        if (isNew) {
            for (size_t at = 0; at < members.size(); ++at) place->second.try_emplace(members[at].first, at);
        }
        const auto found = place->second.find(key);
        // The object's own error says what is missing.
        return found == place->second.end() ? object.at(key) : members[found->second].second;
    }
};

}  // namespace

/// A path rather than a pointer, since the elements around it may move.
struct JsonDocument::Place {
    std::shared_ptr<Whole> whole = std::make_shared<Whole>();
    std::vector<std::variant<std::string, uint32_t>> path;

    Json& Value() const {
        Json* value = &whole->root;
        for (const auto& step : path) {
            const std::string* key = std::get_if<std::string>(&step);
            value = key ? &whole->Member(*value, *key) : &value->at(std::get<uint32_t>(step));
        }
        return *value;
    }

    /// Before a change.
    Json& Changed() const {
        Json& value = Value();
        whole->keys.clear();
        return value;
    }

    static Json From(const Any& value) {
        if (value.IsEmpty()) return nullptr;
        if (const bool* flag = value.Find<bool>()) return *flag;
        if (value.Type().IsInteger()) return value.As<int64_t>();
        if (value.Type().IsText()) return value.As<std::string>();
        if (!value.Type().IsIndirect()) return value.As<double>();
        const auto document = value.As<Ref<JsonDocument>>();
        return document ? document->mPlace->Value() : Json();
    }
};

JsonDocument::JsonDocument() : mPlace(std::make_unique<Place>()) {}

JsonDocument::~JsonDocument() = default;

Ref<JsonDocument> JsonDocument::Parse(std::string_view text) {
    const Ref<JsonDocument> document = New<JsonDocument>();
    document->mPlace->whole->root = ReadOrderedJson(text);
    return document;
}

std::string JsonDocument::ToString() const {
    return mPlace->Value().dump(-1, ' ', false, Json::error_handler_t::replace);
}

Ref<JsonDocument> JsonDocument::Get(const Any& key) const {
    Json& value = mPlace->Value();
    std::variant<std::string, uint32_t> step;
    if (key.Type().IsText())
        step = key.As<std::string>();
    else
        step = key.As<uint32_t>();
    const std::string* name = std::get_if<std::string>(&step);
    if ((name ? mPlace->whole->Member(value, *name) : value.at(std::get<uint32_t>(step))).is_null()) return nullptr;
    const Ref<JsonDocument> part = New<JsonDocument>();
    part->mPlace->whole = mPlace->whole;
    part->mPlace->path = mPlace->path;
    part->mPlace->path.push_back(std::move(step));
    return part;
}

void JsonDocument::Set(const Any& key, const Any& value) {
    Json element = Place::From(value);
    Json& whole = mPlace->Changed();
    (key.Type().IsText() ? whole[key.As<std::string>()] : whole.at(key.As<uint32_t>())) = std::move(element);
}

void JsonDocument::Append(const Any& value) { mPlace->Changed().push_back(Place::From(value)); }

int32_t JsonDocument::Count() const { return CheckedCast<int32_t>(mPlace->Value().size()); }

List<std::string> JsonDocument::Keys() const {
    List<std::string> keys;
    if (!IsObject()) return keys;
    for (const auto& entry : mPlace->Value().items()) keys.Add(entry.key());
    return keys;
}

bool JsonDocument::IsObject() const { return mPlace->Value().is_object(); }

bool JsonDocument::IsArray() const { return mPlace->Value().is_array(); }

bool JsonDocument::IsString() const { return mPlace->Value().is_string(); }

Any JsonDocument::Value() const {
    const Json& value = mPlace->Value();
    if (value.is_boolean()) return value.get<bool>();
    if (value.is_number_integer()) return value.get<int64_t>();
    if (value.is_number()) return value.get<double>();
    return value.is_string() ? Any(value.get<std::string>()) : Any();
}
