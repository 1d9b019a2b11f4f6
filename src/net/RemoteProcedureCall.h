#pragma once

#include <concepts>
#include <string_view>
#include <variant>

#include "base/Bytes.h"
#include "base/Marks.h"

class Any;

/// One argument of a server script. Its exact type picks its tag on the wire, so nothing converts to it by itself.
class ScriptArgument {
public:
    /// A 64-bit number travels as an unsigned 32-bit one, and must fit.
    using Value = std::variant<std::nullptr_t, bool, uint8_t, int16_t, uint16_t, int32_t, uint32_t, int64_t, float,
                               double, std::string_view>;

    template <class T>
        requires std::constructible_from<Value, std::in_place_type_t<T>>
    ScriptArgument(T value) : mValue(std::in_place_type<T>, value) {}

    /// Text is only borrowed.
    template <class Text>
        requires(!std::constructible_from<Value, std::in_place_type_t<Text>> &&
                 std::convertible_to<const Text&, std::string_view>)
    ScriptArgument(const Text& text) : mValue(std::string_view(text)) {}

    const Value& Get() const { return mValue; }

private:
    Value mValue;
};

/// Calls of the server's named script commands.
class REFLECTED RemoteProcedureCall {
public:
    /// `CallServerScript("AngerCmd", "ApplyFight", 7)`
    template <std::convertible_to<ScriptArgument>... Values>
    static void CallServerScript(std::string_view method, const Values&... values) {
        Send(method, {ScriptArgument(values)...});
    }

    /// For scripts, whose values have their types only at run time. A value of a type with no tag is left out.
    static void CallServerScript(std::string_view method, const std::vector<Any>& values);

private:
    static void Send(std::string_view method, std::initializer_list<ScriptArgument> values) {
        Send(method, std::span(values.begin(), values.size()));
    }
    static void Send(std::string_view method, std::span<const ScriptArgument> values);
};

/// The text codec of the wire, which is that of every `std::string` here.
struct EncodeServer {
    static Bytes GetBytes(std::string_view text) { return ToBytes(text); }
    static std::string GetString(ByteView bytes) { return std::string(AsText(bytes)); }
};
