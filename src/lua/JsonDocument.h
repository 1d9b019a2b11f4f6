#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "base/Marks.h"
#include "base/reflect/Any.h"

/// A JSON value for scripts. What `Get` gives is a part of this document, and changing it changes the whole.
/// A key is a field's name, or an index from 0.
class REFLECTED JsonDocument final : public Object {
public:
    /// Null, until it is first used as an object or an array.
    JsonDocument();
    ~JsonDocument() override;

    /// Throws `FormatError`.
    static Ref<JsonDocument> Parse(std::string_view text);
    std::string ToString() const;

    /// Empty for a null; throws when there is no such element.
    Ref<JsonDocument> Get(const Any& key) const;
    /// A value is a number, a flag, a text, a document (which is copied) or nothing.
    void Set(const Any& key, const Any& value);
    void Append(const Any& value);
    int32_t Count() const;
    List<std::string> Keys() const;

    bool IsObject() const;
    bool IsArray() const;
    bool IsString() const;
    /// The number, flag or text that it is; nothing for an object or an array.
    Any Value() const;

private:
    struct Place;

    std::unique_ptr<Place> mPlace;
};
