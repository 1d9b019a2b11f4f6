#include "base/Json.h"

#include <nlohmann/json.hpp>
#include <unordered_map>

#include "base/Errors.h"
#include "base/Format.h"
#include "base/Numbers.h"

namespace {

/// Builds a document from the parser's events. An object of the ordered kind is a list, in which the parser's own
/// builder looks each key up from the start, so that a million keys took hours; here a key is looked up by its hash.
template <class Document>
class Builder {
public:
    using Object = typename Document::object_t;
    static constexpr bool kIsList = requires { typename Object::Container; };

    explicit Builder(Document& root) : mRoot(root) {}

    bool null() { return Put(nullptr); }
    bool boolean(bool value) { return Put(value); }
    bool number_integer(typename Document::number_integer_t value) { return Put(value); }
    bool number_unsigned(typename Document::number_unsigned_t value) { return Put(value); }
    bool number_float(typename Document::number_float_t value, const std::string&) { return Put(value); }
    bool string(std::string& value) { return Put(std::move(value)); }
    bool binary(typename Document::binary_t& value) { return Put(std::move(value)); }

    bool start_object(size_t) {
        mOpen.push_back(&Place(Document::value_t::object));
        if constexpr (kIsList) mKeys.emplace_back();
        return true;
    }

    bool key(std::string& key) {
        CheckDepth();
        Object& object = *mOpen.back()->template get_ptr<Object*>();
        if constexpr (kIsList) {
            // A key given twice keeps its first place and takes its last value, as the parser's own builder does.
            auto& list = static_cast<typename Object::Container&>(object);
            const auto [known, isNew] = mKeys.back().try_emplace(key, list.size());
            if (isNew) list.emplace_back(std::move(key), nullptr);
            mElement = &list[known->second].second;
        } else {
            mElement = &object[std::move(key)];
        }
        return true;
    }

    bool end_object() {
        if constexpr (kIsList) mKeys.pop_back();
        mOpen.pop_back();
        return true;
    }

    bool start_array(size_t) {
        mOpen.push_back(&Place(Document::value_t::array));
        return true;
    }

    bool end_array() {
        mOpen.pop_back();
        return true;
    }

    template <class Exception>
    bool parse_error(size_t, const std::string&, const Exception& error) {
        // Its own message quotes the bytes around the fault, or the number that is too large.
        if constexpr (std::is_same_v<Exception, nlohmann::json::parse_error>)
            throw FormatError(Format("The JSON is malformed at byte {0}", error.byte));
        throw FormatError("The JSON holds a number too large to read");
    }

private:
    /// The outermost value is at depth 0.
    void CheckDepth() const {
        if (mOpen.size() >= kDeepestJson)
            throw FormatError(Format("The JSON is nested too deeply, past {0}", kDeepestJson));
    }

    template <class Value>
    bool Put(Value&& value) {
        Place(std::forward<Value>(value));
        return true;
    }

    template <class Value>
    Document& Place(Value&& value) {
        CheckDepth();
        if (mOpen.empty()) return mRoot = Document(std::forward<Value>(value));
        if (mOpen.back()->is_array()) return mOpen.back()->emplace_back(std::forward<Value>(value));
        return *mElement = Document(std::forward<Value>(value));
    }

    Document& mRoot;
    /// The arrays and objects that are being read, the innermost last.
    std::vector<Document*> mOpen;
    /// For each object that is being read, where each of its keys is.
    std::vector<std::unordered_map<std::string, size_t>> mKeys;
    Document* mElement = nullptr;
};

template <class Document>
Document ReadAs(std::string_view text, JsonOptions options) {
    Document document;
    Builder<Document> builder(document);
    Document::sax_parse(text, &builder, nlohmann::json::input_format_t::json, /*strict=*/true, options.allowsComments);
    return document;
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

std::string JsonMemberText(const nlohmann::json& json, std::string_view key) {
    const auto member = json.find(key);
    // Writing out a nested value would recurse as deep as its sender liked.
    if (member == json.end() || member->is_null() || member->is_structured()) return {};
    return member->is_string() ? member->get<std::string>() : member->dump();
}

std::optional<int32_t> JsonMemberWhole(const nlohmann::json& json, std::string_view key) {
    const auto member = json.find(key);
    // The digits as they came, since a conversion of a number past 32 bits, or past 63, keeps only what fits.
    return member != json.end() && member->is_number_integer() ? TryParse<int32_t>(member->dump()) : std::nullopt;
}
