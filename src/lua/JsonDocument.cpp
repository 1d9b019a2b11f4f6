#include "lua/JsonDocument.h"

#include <nlohmann/json.hpp>

#include "base/Json.h"
#include "base/Numbers.h"

using Json = nlohmann::ordered_json;

/// A path rather than a pointer, since the elements around it may move.
struct JsonDocument::Place {
    std::shared_ptr<Json> root = std::make_shared<Json>();
    Json::json_pointer path;

    Json& Value() const { return root->at(path); }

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
    *document->mPlace->root = ReadOrderedJson(text);
    return document;
}

std::string JsonDocument::ToString() const {
    return mPlace->Value().dump(-1, ' ', false, Json::error_handler_t::replace);
}

Ref<JsonDocument> JsonDocument::Get(const Any& key) const {
    const Json& value = mPlace->Value();
    const bool isName = key.Type().IsText();
    if ((isName ? value.at(key.As<std::string>()) : value.at(key.As<uint32_t>())).is_null()) return nullptr;
    const Ref<JsonDocument> part = New<JsonDocument>();
    *part->mPlace = {mPlace->root, isName ? mPlace->path / key.As<std::string>() : mPlace->path / key.As<uint32_t>()};
    return part;
}

void JsonDocument::Set(const Any& key, const Any& value) {
    Json element = Place::From(value);
    Json& whole = mPlace->Value();
    (key.Type().IsText() ? whole[key.As<std::string>()] : whole.at(key.As<uint32_t>())) = std::move(element);
}

void JsonDocument::Append(const Any& value) { mPlace->Value().push_back(Place::From(value)); }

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
