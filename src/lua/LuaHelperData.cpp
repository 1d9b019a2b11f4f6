/*
 * Gives scripts functions for text, JSON, host objects and web requests. The JSON getters read
 * through ReadElement, which turns a failed lookup or conversion into a logged warning and a
 * default value. Calls on host objects turn each loosely typed argument into a HostValue, find the
 * object or the class, and convert the result to the type that the entry point returns. A web
 * request is built first, after a check of its address, and goes out when the HttpRequest
 * coroutine sends it. Nothing here keeps state between calls.
 */
#include <regex>

#include "base/Log.h"
#include "base/Text.h"
#include "base/reflect/Enums.h"
#include "engine/web/WebRequest.h"
#include "host/HostObject.h"
#include "lua/LuaEnv.h"
#include "lua/LuaHelper.h"
#include "lua/LuaScriptMgr.h"

namespace {

/// Where the calling script is.
std::string ScriptStack() {
    const auto traceback = LuaScriptMgr::GetLuaMemberInPath<LuaFunction>("debug.traceback");
    return traceback ? traceback->Call<std::string>() : "";
}

/// Gives what `read` makes of the element, or the default for a null and, after a warning, for any failure.
template <class Read>
auto ReadElement(const Ref<JsonDocument>& document, const Any& key, const Read& read) {
    using Result = decltype(read(document));
    // Both the lookup and `read` run inside the try, so an unusable key and a value of the wrong
    // type end the same way.
    try {
        const Ref<JsonDocument> element = document->Get(key);
        return element ? read(element) : Result();
    } catch (const std::exception& error) {
        Log::Warning("key:{0} {1}\n{2}", key, error.what(), ScriptStack());
        return Result();
    }
}

std::wstring Widen(std::string_view text) {
    // The library's matcher recurses once for each character.
    constexpr size_t kMaxLength = 2048;
    // Decoding comes before the length check, so the limit counts characters and not bytes: 1000
    // characters of three bytes each pass, though they fill 3000 bytes.
    const std::u32string characters = Text::Decode(text);
    if (characters.size() > kMaxLength) throw ArgumentError("The text is too long for a regular expression");
    return {characters.begin(), characters.end()};
}

// A text is taken as a class name, which lets a script name a class where it has no object. Any
// other value must hold a host object.
Ref<HostObject> ToHostObject(const Any& object) {
    return object.Type().IsText() ? HostObject::FindClass(object.As<std::string>()) : object.As<Ref<HostObject>>();
}

// Narrows a script value to the kinds that the host takes. Whole numbers become 32-bit and
// whatever is left at the end becomes a float, so a double of 2.5 arrives intact but one with more
// digits than a float holds is rounded.
HostValue ToHostValue(const Any& value) {
    if (value.IsEmpty()) return {};
    if (const bool* flag = value.Find<bool>()) return *flag;
    if (value.Type().IsInteger()) return value.As<int32_t>();
    if (value.Type().IsText()) return value.As<std::string>();
    if (value.Type().IsIndirect()) return value.As<Ref<HostObject>>();
    return value.As<float>();
}

/// A method that gives nothing gives no object and no text.
template <class T>
T FromHostValue(const HostValue& value) {
    // An integer result has no such default: an empty value still goes to HostValueAs.
    return std::holds_alternative<std::monostate>(value) && !std::is_integral_v<T> ? T() : HostValueAs<T>(value);
}

// `Call` is the member function to run, fixed at compile time, so one body serves both Call and
// CallStatic.
template <class T, auto Call>
T CallHost(const Any& object, const std::string& method, const List<Any>& args) {
    HostArguments arguments;
    for (const Any& argument : args) arguments.push_back(ToHostValue(argument));
    // The temporary reference that ToHostObject returns lives until the end of this statement,
    // which keeps the object held while the call runs.
    return FromHostValue<T>(std::invoke(Call, *ToHostObject(object), method, arguments));
}

// Hands back the reference it was given, so it can wrap an argument in place, and throws before a
// request is created.
const std::string& CheckWebAddress(const std::string& url) {
    if (WebRequest::IsWebAddress(url)) return url;
    throw ArgumentError(Format("\"{0}\" is not a web address", url));
}

}  // namespace

// Counts UTF-16 units, not characters or bytes. A character above 0xFFFF needs a surrogate pair
// there, so the letter "a" followed by one emoji counts as 1 + 2 = 3.
int32_t LuaHelper::GetStringCharCount(std::string_view text) {
    constexpr char32_t kLastSingleUnit = 0xFFFF;
    int32_t count = 0;
    for (const char32_t character : Text::Decode(text)) count += character > kLastSingleUnit ? 2 : 1;
    return count;
}

// A `count` below 1 removes all matches. The search restarts at the beginning after each removal,
// so text that closes up can match again: removing "ab" from "aabb" leaves "ab" and then nothing,
// while a count of 1 stops at "ab".
std::string LuaHelper::StringRemove(std::string text, std::string_view search, int32_t count) {
    // An empty `search` is found at position 0 each time and erases nothing, so without this test
    // the loop would not end for a count below 1.
    for (int32_t removed = 0; !search.empty() && (count < 1 || removed < count); ++removed) {
        const size_t position = text.find(search);
        if (position == text.npos) break;
        text.erase(position, search.size());
    }
    return text;
}

std::string LuaHelper::StringFormat(std::string_view format, const List<Any>& values) {
    std::vector<FormatArgument> arguments;
    for (const Any& value : values) {
        // Whole numbers and fractions are unwrapped, so FormatList gets a plain int64_t or double.
        // Other values, texts among them, stay wrapped as Any.
        if (const int64_t* whole = value.Find<int64_t>()) {
            arguments.emplace_back(*whole);
        } else if (const double* fraction = value.Find<double>()) {
            arguments.emplace_back(*fraction);
        } else {
            arguments.emplace_back(value);
        }
    }
    return FormatList(format, arguments);
}

int64_t LuaHelper::StringToMagicEnum(std::string_view name) { return Reflect::ParseEnumerator("MAGIC_ATTRIB", name); }

// Finds a match anywhere in the text, so "[0-9]+" matches "abc123"; a pattern for the whole text
// needs its own anchors. Text and pattern are both bound by the length limit in Widen, and a
// malformed pattern throws std::regex_error to the caller.
bool LuaHelper::MatchesRegular(std::string_view text, std::string_view pattern) {
    return std::regex_search(Widen(text), std::wregex(Widen(pattern)));
}

// A text that is not valid JSON is logged with the script stack and gives null, so callers must
// test the result.
Ref<JsonDocument> LuaHelper::String2Json(std::string_view text) {
    try {
        return JsonDocument::Parse(text);
    } catch (const FormatError& error) {
        Log::Error("{0}\n{1}", error.what(), ScriptStack());
        return nullptr;
    }
}

std::string LuaHelper::GetJsonString(Json document, const Any& key) {
    return ReadElement(document, key, [](Json element) { return element->Value().As<std::string>(); });
}

// A missing element and a failed conversion both give 0, which the caller cannot tell from a
// stored 0.
int64_t LuaHelper::GetJsonInt(Json document, const Any& key) {
    return ReadElement(document, key, [](Json element) { return element->Value().As<int64_t>(); });
}

Ref<JsonDocument> LuaHelper::GetJsonData(Json document, const Any& key) {
    return ReadElement(document, key, [&](Json element) {
        // Under a text key, a string element is itself parsed as JSON: if "a" holds the string
        // "[1,2]", the result is the list and not the string. Under a key of another type the
        // string element is returned unparsed.
        return key.Type().IsText() && element->IsString() ? JsonDocument::Parse(element->Value().ToString()) : element;
    });
}

Ref<HostObject> LuaHelper::AndroidCall(const Any& object, const std::string& method, const List<Any>& args) {
    return CallHost<Ref<HostObject>, &HostObject::Call>(object, method, args);
}

int32_t LuaHelper::AndroidCallInt(const Any& object, const std::string& method, const List<Any>& args) {
    return CallHost<int32_t, &HostObject::Call>(object, method, args);
}

std::string LuaHelper::AndroidCallString(const Any& object, const std::string& method, const List<Any>& args) {
    return CallHost<std::string, &HostObject::Call>(object, method, args);
}

Ref<HostObject> LuaHelper::AndroidCallStatic(const Any& object, const std::string& method, const List<Any>& args) {
    return CallHost<Ref<HostObject>, &HostObject::CallStatic>(object, method, args);
}

int32_t LuaHelper::AndroidCallStaticInt(const Any& object, const std::string& method, const List<Any>& args) {
    return CallHost<int32_t, &HostObject::CallStatic>(object, method, args);
}

std::string LuaHelper::AndroidCallStaticString(const Any& object, const std::string& method, const List<Any>& args) {
    return CallHost<std::string, &HostObject::CallStatic>(object, method, args);
}

// The field's own type is not consulted. ToHostValue alone decides what is sent: an int32_t for a
// whole number, a float for a fraction.
void LuaHelper::AndroidSet(const Any& object, const std::string& field, const Any& value) {
    ToHostObject(object)->Set(field, ToHostValue(value));
}

void LuaHelper::AndroidStaticSet(const Any& object, const std::string& field, const Any& value) {
    ToHostObject(object)->SetStatic(field, ToHostValue(value));
}

Ref<HostObject> LuaHelper::AndroidGet(const Any& object, const std::string& field) {
    return FromHostValue<Ref<HostObject>>(ToHostObject(object)->Get(field));
}

int32_t LuaHelper::AndroidGetInt(const Any& object, const std::string& field) {
    return FromHostValue<int32_t>(ToHostObject(object)->Get(field));
}

std::string LuaHelper::AndroidGetString(const Any& object, const std::string& field) {
    return FromHostValue<std::string>(ToHostObject(object)->Get(field));
}

Ref<HostObject> LuaHelper::AndroidStaticGet(const Any& object, const std::string& field) {
    return FromHostValue<Ref<HostObject>>(ToHostObject(object)->GetStatic(field));
}

int32_t LuaHelper::AndroidGetStaticInt(const Any& object, const std::string& field) {
    return FromHostValue<int32_t>(ToHostObject(object)->GetStatic(field));
}

std::string LuaHelper::AndroidGetStaticString(const Any& object, const std::string& field) {
    return FromHostValue<std::string>(ToHostObject(object)->GetStatic(field));
}

// The request is returned unsent, so the script can still change it before passing it to
// HttpRequest.
Ref<WebRequest> LuaHelper::PrepareHttpGet(const std::string& url) { return WebRequest::Get(CheckWebAddress(url)); }

Ref<WebRequest> LuaHelper::PrepareHttpPost(const std::string& url, std::string postData, std::string contentType) {
    return WebRequest::Post(CheckWebAddress(url), std::move(postData), std::move(contentType));
}

// Both parameters are taken by value because they must live in the coroutine's frame across the
// wait; a reference could dangle by then. The outcome is not examined here, so the callback has to
// check the request itself.
Routine LuaHelper::HttpRequest(Ref<WebRequest> request, WebCallback callback) {
    co_await request->Send()->End();
    callback(request);
}
