#pragma once

#include <algorithm>
#include <array>
#include <cstring>
#include <span>
#include <vector>

#include "base/Ref.h"

/// How an argument declared as T travels through a delegate or the event bus: numbers by value, the rest uncopied.
template <class T>
using Passed = std::conditional_t<std::is_scalar_v<T> || std::is_reference_v<T>, T, const T&>;

/// The part of a delegate that does not depend on its signature.
class DelegateBase {
public:
    explicit operator bool() const { return mCall.invoke != nullptr; }

    /// How many listeners it holds.
    int32_t Count() const { return static_cast<int32_t>(Calls().size()); }

    /// Replaces the object of each listener by what `map` gives for it: for cloning.
    void RemapTargets(const std::function<Ref<Object>(const Ref<Object>&)>& map);

protected:
    struct Call {
        Ref<Object> target;
        void (*invoke)() = nullptr;
        std::array<uintptr_t, 2> callee{};  // a method or function pointer

        bool operator==(const Call&) const = default;
    };

    /// Never changed once shared, so a run in progress is not disturbed by adding and removing.
    struct CallList final : Object {
        std::vector<Call> calls;
    };

    std::span<const Call> Calls() const {
        if (mIsList) return static_cast<const CallList*>(mCall.target.Identity())->calls;
        return {&mCall, mCall.invoke ? 1u : 0u};
    }

    bool Equals(const DelegateBase& other) const { return std::ranges::equal(Calls(), other.Calls()); }
    void Append(const DelegateBase& other);
    void RemoveLast(const DelegateBase& other);

    Call mCall;

private:
    void Assign(std::vector<Call> calls);

    bool mIsList = false;
};

template <class Signature>
class Delegate;

/// A list of listeners, called in order; the last one gives the result. A listener is `{object, &Class::Method}`,
/// a function or a lambda. The first two compare equal when named again, so `-=` can remove them; a lambda equals
/// only copies of its delegate. Objects are kept alive, and destroyed ones are skipped.
/// Calling an empty delegate does nothing, and gives the result type's default.
template <class Result, class... Args>
class Delegate<Result(Args...)> : public DelegateBase {
public:
    Delegate() = default;
    Delegate(std::nullptr_t) {}

    template <class T, class Method>
        requires std::is_member_function_pointer_v<Method> && std::is_invocable_r_v<Result, Method, T*, Passed<Args>...>
    Delegate(T* object, Method method) {
        static_assert(std::derived_from<T, Object>, "A listener's class must derive from Object");
        Bind(const_cast<std::remove_const_t<T>*>(object), method, &InvokeMethod<Method>);
    }

    template <class T, class Method>
        requires std::is_member_function_pointer_v<Method> && std::is_invocable_r_v<Result, Method, T*, Passed<Args>...>
    Delegate(const Ref<T>& object, Method method) : Delegate(&*object, method) {}

    template <class Function>
        requires(!std::is_base_of_v<DelegateBase, Function> &&
                 std::is_invocable_r_v<Result, Function&, Passed<Args>...>)
    Delegate(Function function) {
        if constexpr (std::is_pointer_v<Function>)
            Bind(nullptr, function, &InvokeFunction<Function>);
        else
            Bind(New<Closure<Function>>(std::move(function)), 0, &InvokeClosure<Function>);
    }

    Result operator()(Passed<Args>... args) const {
        // A listener may reassign or free this delegate.
        const Delegate held = *this;
        if constexpr (std::is_void_v<Result>) {
            for (const Call& call : held.Calls())
                if (IsLive(call)) Run(call, std::forward<Passed<Args>>(args)...);
        } else {
            Result result{};
            for (const Call& call : held.Calls())
                if (IsLive(call)) result = Run(call, std::forward<Passed<Args>>(args)...);
            return result;
        }
    }

    Delegate& operator+=(const Delegate& other) { return Append(other), *this; }

    /// Removes the last place where the other's listeners stand, if any.
    Delegate& operator-=(const Delegate& other) { return RemoveLast(other), *this; }

    bool operator==(const Delegate& other) const { return Equals(other); }

private:
    using Invoke = Result (*)(const Call&, Passed<Args>...);

    template <class Function>
    struct Closure final : Object {
        explicit Closure(Function&& body) : function(std::move(body)) {}
        Function function;
    };

    template <class Member, class Class>
    static Class* OwnerOf(Member Class::*);

    template <class Callee>
    void Bind(Ref<Object> target, Callee callee, Invoke invoke) {
        mCall.target = std::move(target);
        mCall.invoke = reinterpret_cast<void (*)()>(invoke);
        std::memcpy(mCall.callee.data(), &callee, sizeof callee);
    }

    template <class Callee>
    static Callee CalleeOf(const Call& call) {
        Callee callee;
        std::memcpy(&callee, call.callee.data(), sizeof callee);
        return callee;
    }

    static bool IsLive(const Call& call) { return !call.target.Identity() || call.target; }

    static Result Run(const Call& call, Passed<Args>... args) {
        return reinterpret_cast<Invoke>(call.invoke)(call, std::forward<Passed<Args>>(args)...);
    }

    template <class Method>
    static Result InvokeMethod(const Call& call, Passed<Args>... args) {
        using Owner = decltype(OwnerOf(std::declval<Method>()));
        Owner owner;
        if constexpr (std::is_convertible_v<Owner, Object*>)
            owner = static_cast<Owner>(call.target.Identity());
        else
            owner = dynamic_cast<Owner>(&*call.target);
        return static_cast<Result>((owner->*CalleeOf<Method>(call))(std::forward<Passed<Args>>(args)...));
    }

    template <class Function>
    static Result InvokeFunction(const Call& call, Passed<Args>... args) {
        return static_cast<Result>(CalleeOf<Function>(call)(std::forward<Passed<Args>>(args)...));
    }

    template <class Function>
    static Result InvokeClosure(const Call& call, Passed<Args>... args) {
        auto& closure = static_cast<Closure<Function>&>(*call.target.Identity());
        return static_cast<Result>(closure.function(std::forward<Passed<Args>>(args)...));
    }
};

template <class... Args>
using Callback = Delegate<void(Args...)>;
