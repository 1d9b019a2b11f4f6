#pragma once

#include <initializer_list>
#include <span>
#include <string_view>
#include <tuple>

#include "base/reflect/Any.h"

// Script values as compiled code sees them. Whatever the registry carries can cross, in either direction:
// nil reads as the type's default, lists and dictionaries are copied to and from tables, bytes are strings,
// a function reads as a `Delegate`, and a message arrives as a table.

class LuaEnv;
class LuaInterface;
class LuaReference;
class LuaTable;

/// A script's error, with its traceback, or a script value of the wrong kind.
class LuaError : public Error {
    using Error::Error;
};

/// A value on its way to a script. It borrows what it is given.
class LuaArgument {
public:
    template <class T>
    LuaArgument(const T& value) {
        if constexpr (std::is_null_pointer_v<T>) {
            mType = &Reflect::kType<void>;
        } else if constexpr (std::is_array_v<T>) {
            mText = value;
        } else if constexpr (std::is_base_of_v<Object, T>) {
            mType = &Reflect::kType<Object*>;
            mObject = const_cast<T*>(&value);
        } else {
            mType = &Reflect::kType<T>;
            mValue = &value;
        }
    }

    const Reflect::TypeInfo& Type() const { return *mType; }
    const void* Value() const { return mValue ? mValue : mObject ? static_cast<const void*>(&mObject) : &mText; }

private:
    const Reflect::TypeInfo* mType = &Reflect::kType<std::string_view>;
    const void* mValue = nullptr;
    Object* mObject = nullptr;
    std::string_view mText;
};

/// Where a script's value is to be put.
struct LuaResult {
    template <class T>
    explicit LuaResult(T& target) : type(&Reflect::kType<T>), value(&target) {
        static_assert(!std::is_same_v<T, std::string_view>, "The script's text may be gone before it is read");
    }

    const Reflect::TypeInfo* type;
    void* value;
};

using LuaArguments = std::initializer_list<LuaArgument>;
using LuaResults = std::initializer_list<LuaResult>;

/// What reading a script value as `T` gives: a `Ref<T>` for a table, a function or an interface, else `T` itself.
template <class T>
using LuaRead = std::conditional_t<std::is_base_of_v<Object, T>, Ref<T>, T>;

/// Has `fetch` fill the results that `T` stands for. A `std::tuple` takes several.
template <class T, class Fetch>
LuaRead<T> FetchFromLua(const Fetch& fetch) {
    if constexpr (std::is_void_v<T>) {
        fetch(LuaResults{});
    } else if constexpr (std::is_base_of_v<LuaInterface, T>) {
        return T::template Over<T>(FetchFromLua<Ref<LuaTable>>(fetch));
    } else if constexpr (requires { std::tuple_cat(T()).swap(std::declval<T&>()); }) {
        T values{};
        std::apply([&](auto&... value) { fetch(LuaResults{LuaResult(value)...}); }, values);
        return values;
    } else {
        LuaRead<T> value{};
        fetch(LuaResults{LuaResult(value)});
        return value;
    }
}

/// Keeps a script's table or function alive. One script value has one reference at a time, so they compare by `Ref`.
/// Using it after its environment has gone throws `NullError`.
class LuaReference : public Reflect::Callable {
public:
    LuaReference(LuaEnv& env, const void* address, int32_t slot);
    ~LuaReference() override;

    /// Where the interpreter's registry holds the value.
    int32_t Slot() const { return mSlot; }
    bool BelongsTo(const LuaEnv& env) const;

protected:
    LuaEnv& Env() const;

private:
    void Call(const Reflect::Signature& signature, void* const* arguments, void* result) override;

    WeakRef<LuaEnv> mEnv;
    const void* mAddress;
    int32_t mSlot;
};

class LuaFunction final : public LuaReference {
public:
    using LuaReference::LuaReference;

    /// `Call<int32_t>(1, "two")`. Throws `LuaError`.
    template <class R = void, class... A>
    LuaRead<R> Call(const A&... arguments) const {
        return FetchFromLua<R>([&](LuaResults results) { Invoke({arguments...}, results); });
    }

    /// Gives all the results.
    List<Any> CallWith(const List<Any>& arguments) const;

private:
    void Invoke(LuaArguments arguments, LuaResults results) const;
};

/// A key is a text or a number; lists begin at 1.
class LuaTable final : public LuaReference {
public:
    using LuaReference::LuaReference;

    /// `Get<int32_t>(1)`, `Get<LuaTable>("rows")`.
    template <class T>
    LuaRead<T> Get(const LuaArgument& key) const {
        return FetchFromLua<T>([&](LuaResults results) { Read(key, *results.begin()); });
    }

    /// Reads one field for each segment of a dotted path; nothing, as soon as one is nil.
    template <class T>
    LuaRead<T> GetInPath(std::string_view path) const {
        return FetchFromLua<T>([&](LuaResults results) { ReadPath(path, *results.begin()); });
    }

    /// The whole table as a `List`, a `Dictionary` or a struct.
    template <class T>
    T As() const {
        return FetchFromLua<T>([&](LuaResults results) { ReadWhole(*results.begin()); });
    }

    /// Calls the table's function `name` with the table itself first. Throws `LuaError`, also when there is none.
    template <class R = void, class... A>
    LuaRead<R> CallMethod(std::string_view name, const A&... arguments) const {
        return FetchFromLua<R>([&](LuaResults results) { InvokeMethod(name, {arguments...}, results); });
    }

    void Set(const LuaArgument& key, const LuaArgument& value);
    bool ContainsKey(const LuaArgument& key) const { return !Get<Any>(key).IsEmpty(); }
    int32_t Length() const;
    /// In the interpreter's order.
    List<Any> Keys() const;

private:
    void Read(const LuaArgument& key, LuaResult result) const;
    void ReadPath(std::string_view path, LuaResult result) const;
    void ReadWhole(LuaResult result) const;
    void InvokeMethod(std::string_view name, LuaArguments arguments, LuaResults results) const;
};

/// The base of a typed view of a script table. Each operation is one line:
///
///     class IWealManager : public LuaInterface {
///     public:
///         bool IsOpen(std::string_view tab) const { return Call<bool>(__func__, tab); }
///         int32_t MaxClickCount() const { return Get<int32_t>(__func__); }
///     };
class LuaInterface : public Object {
public:
    /// Empty when `table` is.
    template <class Interface>
    static Ref<Interface> Over(const Ref<LuaTable>& table) {
        if (!table) return nullptr;
        const Ref<Interface> view = New<Interface>();
        static_cast<LuaInterface&>(*view).mTable = table;
        return view;
    }

    const Ref<LuaTable>& Table() const { return mTable; }

protected:
    template <class R = void, class... A>
    LuaRead<R> Call(std::string_view operation, const A&... arguments) const {
        return mTable->CallMethod<R>(operation, arguments...);
    }

    template <class T>
    LuaRead<T> Get(std::string_view property) const {
        return mTable->Get<T>(property);
    }

private:
    Ref<LuaTable> mTable;
};
