#include "lua/binding/Calls.h"

#include "engine/scene/Component.h"
#include "lua/binding/Box.h"
#include "lua/binding/MessageTables.h"

namespace Binding {
namespace {

using Reflect::Kind;
using Reflect::Parameter;
using Reflect::TypeInfo;

/// A reference that the callee fills. The script may leave it out, and gets its value as a further result.
bool IsOut(const Parameter& parameter) {
    if (!parameter.isReference || !parameter.isMutable) return false;
    if (parameter.type->kind != Kind::Pointer) return true;
    const Reflect::ClassInfo* target = parameter.type->Class();
    return target && target->Declaration().valueType;
}

/// The values of one call, held on the C++ stack unless they are large.
class Frame {
public:
    Frame(lua_State* state, const Reflect::Signature& signature) : mState(state), mSignature(signature) {}
    Frame(const Frame&) = delete;
    ~Frame() {
        while (mLiveCount > 0) --mLiveCount, mLive[mLiveCount].type->Destroy(mLive[mLiveCount].value);
    }

    /// Takes the script's arguments from `first` on. On false, `Complaint` says why.
    bool Bind(int first, size_t required, Fit fit) {
        const int last = lua_gettop(mState);
        size_t outs = 0;
        for (size_t i = 0; i < mSignature.count; ++i) outs += IsOut(mSignature.parameters[i]);
        const bool givesOuts = outs > 0 && last - first + 1 > static_cast<int>(mSignature.count - outs);
        mHasOuts = outs > 0;

        for (mIndex = first; mCount < mSignature.count; ++mCount) {
            const Parameter& parameter = mSignature.parameters[mCount];
            const bool isSkipped = mHasOuts && !givesOuts && IsOut(parameter);
            if (mIndex > last && mCount >= required && !isSkipped) break;
            void* value = mArguments[mCount] = Make(*parameter.type);
            if (isSkipped) {
                if (parameter.type->kind == Kind::Pointer) *static_cast<void**>(value) = Make(*ValueTypeOf(parameter));
            } else if (TakesTheRest(parameter, last)) {
                ReadRest(*parameter.type, value, last);
            } else if (ReadArgument(parameter, value, fit)) {
                ++mIndex;
            } else {
                return false;
            }
        }
        return mIndex > last;
    }

    std::string Complaint(int first) const {
        if (mCount == mSignature.count) return "too many arguments";
        return Format("argument {0}: {1}", mIndex - first + 1,
                      DescribeMismatch(mState, mIndex, *mSignature.parameters[mCount].type));
    }

    /// Has `call` fill the result, and gives where that is.
    template <class Call>
    void* Run(const Call& call) {
        const TypeInfo& type = *mSignature.result.type;
        void* result = type.kind == Kind::Void ? nullptr : Allocate(type);
        call(mArguments, mCount, result);
        if (result) Keep(type, result);
        return result;
    }

    int PushOuts() const {
        int pushed = 0;
        for (size_t i = 0; mHasOuts && i < mCount; ++i) {
            if (!IsOut(mSignature.parameters[i])) continue;
            luaL_checkstack(mState, 1, nullptr);
            Push(mState, *mSignature.parameters[i].type, mArguments[i]);
            ++pushed;
        }
        return pushed;
    }

private:
    static constexpr size_t kMaxValues = 32;
    static constexpr size_t kAlignment = alignof(std::max_align_t);

    struct Live {
        const TypeInfo* type;
        void* value;
    };

    static const TypeInfo* ValueTypeOf(const Parameter& parameter) {
        const Reflect::ClassInfo* target = parameter.type->Class();
        return target ? target->Declaration().valueType : nullptr;
    }

    /// A last parameter that is a list of anything takes one table, or else all the remaining arguments.
    bool TakesTheRest(const Parameter& parameter, int last) const {
        return parameter.type->kind == Kind::List && parameter.type->element->kind == Kind::Any &&
               mCount + 1 == mSignature.count && !(mIndex == last && lua_istable(mState, mIndex));
    }

    void ReadRest(const TypeInfo& type, void* list, int last) {
        for (size_t position = 0; mIndex <= last; ++mIndex) {
            Any value;
            Read(mState, mIndex, Reflect::kType<Any>, &value);
            type.container->add(list, position++, nullptr, &value);
        }
    }

    bool ReadArgument(const Parameter& parameter, void* value, Fit fit) {
        const TypeInfo& type = *parameter.type;
        if (type.kind != Kind::Pointer) return TryRead(mState, mIndex, type, value, fit);
        void*& target = *static_cast<void**>(value);
        if (!lua_istable(mState, mIndex)) {
            return TryRead(mState, mIndex, type, value, fit) && (target || !parameter.isReference);
        }
        if (const TypeInfo* record = ValueTypeOf(parameter)) {
            return TryRead(mState, mIndex, *record, target = Make(*record), fit);
        }
        Ref<Object>& holder = *static_cast<Ref<Object>*>(Make(Reflect::kType<Ref<Object>>));
        if (type.name == TypeName<LuaTable>()) {
            Read(mState, mIndex, Reflect::kType<Ref<Object>>, &holder);
            return Reflect::StoreObject(type, value, holder.Get());
        }
        target = NewMessage(type.name, holder);
        return target && TryReadMessage(mState, mIndex, type.name, target);
    }

    void* Allocate(const TypeInfo& type) {
        if (++mValueCount > kMaxValues) throw LuaError("The method has too many parameters");
        const size_t size = (type.size + kAlignment - 1) / kAlignment * kAlignment;
        if (mUsed + size > sizeof(mBuffer)) return mLarge.emplace_back(std::make_unique<std::byte[]>(size)).get();
        return mBuffer + std::exchange(mUsed, mUsed + size);
    }

    void Keep(const TypeInfo& type, void* value) {
        if (!type.isTrivial) mLive[mLiveCount++] = {&type, value};
    }

    void* Make(const TypeInfo& type) {
        void* value = Allocate(type);
        if (type.kind >= Kind::String) {
            type.Construct(value);
            Keep(type, value);
        } else {
            *static_cast<int64_t*>(value) = 0;
        }
        return value;
    }

    lua_State* mState;
    const Reflect::Signature& mSignature;
    int mIndex = 0;
    bool mHasOuts = false;
    size_t mCount = 0;
    size_t mValueCount = 0;
    size_t mLiveCount = 0;
    size_t mUsed = 0;
    std::vector<std::unique_ptr<std::byte[]>> mLarge;
    void* mArguments[kMaxValues];
    Live mLive[kMaxValues];
    alignas(kAlignment) std::byte mBuffer[512];
};

/// The upvalue of a method's function.
struct Overloads {
    const Reflect::ClassInfo* type;
    std::span<const Reflect::Method> methods;
    bool onInstance;
};

/// A struct that cannot be copied, or that a static method such as `Instance` offers for changing, is lent.
bool IsLent(const Reflect::MethodInfo& method, const void* result) {
    const Parameter& declared = method.signature->result;
    if (declared.type->kind != Kind::Pointer || !*static_cast<void* const*>(result)) return false;
    const Reflect::ClassInfo* target = declared.type->Class();
    return target && !target->IsObject() &&
           (!target->Declaration().valueType || (method.isStatic && declared.isMutable));
}

int PushResult(lua_State* state, const Reflect::MethodInfo& method, const Box* self, void* result) {
    const TypeInfo& type = *method.signature->result.type;
    if (!result) return 0;
    if (&type == &Reflect::kType<Routine>) {
        auto* component = self ? static_cast<Component*>(self->As(TypeName<Component>())) : nullptr;
        if (!component) throw LuaError("Only a component's routine can be started by a script");
        Push(state, component->StartRoutine(std::move(*static_cast<Routine*>(result))));
    } else if (IsLent(method, result)) {
        PushBorrowed(state, type.name, *static_cast<void**>(result), self ? self->watched.Get() : nullptr);
        // The lender must outlast the loan.
        self ? lua_pushvalue(state, 1) : lua_pushnil(state);
        lua_setiuservalue(state, -2, 1);
    } else {
        Push(state, type, result);
    }
    return 1;
}

/// Numbers, truth values and enumerations, passed by value or by constant reference.
bool IsWord(const Parameter& parameter) {
    const Kind kind = parameter.type->kind;
    return kind >= Kind::Bool && kind <= Kind::Enum && !(parameter.isReference && parameter.isMutable);
}

/// A method that takes only words, and gives nothing, a word or a small struct, needs no frame: most calls are such.
bool IsSimple(const Reflect::Signature& signature) {
    constexpr size_t kMostParameters = 8;
    constexpr uint32_t kLargestResult = 64;
    const TypeInfo& result = *signature.result.type;
    const bool smallResult =
        result.kind <= Kind::Enum || (result.kind == Kind::Record && result.size <= kLargestResult);
    return smallResult && signature.count <= kMostParameters &&
           std::all_of(signature.parameters, signature.parameters + signature.count, IsWord);
}

/// Whether no overload search need read them: only a last list of anything takes more than one.
bool TooManyArguments(const Reflect::Signature& signature, int given) {
    if (given <= static_cast<int>(signature.count)) return false;
    if (signature.count == 0) return true;
    const TypeInfo& last = *signature.parameters[signature.count - 1].type;
    return !(last.kind == Kind::List && last.element->kind == Kind::Any);
}

/// Destroys a result that was made in place, whatever happens to it.
class MadeResult {
public:
    explicit MadeResult(const TypeInfo& type) : mType(type) {}
    MadeResult(const MadeResult&) = delete;
    ~MadeResult() {
        if (mIsMade) mType.Destroy(mStorage);
    }

    void* Storage() { return mType.kind == Kind::Void ? nullptr : mStorage; }
    void SetMade() { mIsMade = mType.kind != Kind::Void && !mType.isTrivial; }

private:
    const TypeInfo& mType;
    bool mIsMade = false;
    alignas(std::max_align_t) std::byte mStorage[64];
};

std::optional<int> TrySimpleCall(lua_State* state, const Reflect::Method& method, const Box* self, void* instance,
                                 int first, Fit fit) {
    const Reflect::MethodInfo& info = *method.info;
    const Reflect::Signature& signature = *info.signature;
    const int given = lua_gettop(state) - first + 1;
    if (given < static_cast<int>(info.required) || given > static_cast<int>(signature.count)) return std::nullopt;
    int64_t values[8];
    void* arguments[8];
    for (int i = 0; i < given; ++i) {
        values[i] = 0;
        arguments[i] = &values[i];
        if (!TryRead(state, first + i, *signature.parameters[i].type, &values[i], fit)) return std::nullopt;
    }
    const Ref<Object> keptAlive = self && !self->kept ? self->watched.Lock() : nullptr;
    MadeResult result(*signature.result.type);
    method.Call(instance, arguments, static_cast<size_t>(given), result.Storage());
    result.SetMade();
    return PushResult(state, info, self, result.Storage());
}

/// Gives the number of results, or nothing when the arguments do not fit; then `complaint`, if given, says why.
std::optional<int> TryCall(lua_State* state, const Overloads& overloads, const Reflect::Method& method, Fit fit,
                           std::string* complaint) {
    const Reflect::MethodInfo& info = *method.info;
    const Box* self = info.isStatic ? nullptr : ToBox(state, 1);
    void* instance = nullptr;
    if (self) instance = self->type == overloads.type ? self->Live() : self->As(overloads.type->Name());
    if (!info.isStatic && !instance) {
        if (complaint) *complaint = "it needs an object: call it with a colon";
        return std::nullopt;
    }
    const int first = info.isStatic && !overloads.onInstance ? 1 : 2;
    if (!complaint && IsSimple(*info.signature)) return TrySimpleCall(state, method, self, instance, first, fit);
    if (!complaint && TooManyArguments(*info.signature, lua_gettop(state) - first + 1)) return std::nullopt;
    Frame frame(state, *info.signature);
    if (!frame.Bind(first, info.required, fit)) {
        if (complaint) *complaint = frame.Complaint(first);
        return std::nullopt;
    }
    // The call may let go of the last reference to an object that the script only watches.
    const Ref<Object> keptAlive = self && !self->kept ? self->watched.Lock() : nullptr;
    void* result = frame.Run(
        [&](void* const* arguments, size_t count, void* storage) { method.Call(instance, arguments, count, storage); });
    const int results = PushResult(state, info, self, result);
    return results + frame.PushOuts();
}

std::optional<int> TryOverloads(lua_State* state, const Overloads& overloads) {
    for (const Fit fit : {Fit::Exact, Fit::Argument}) {
        if (fit == Fit::Exact && overloads.methods.size() == 1) continue;
        for (const Reflect::Method& method : overloads.methods) {
            if (!method.info->isPublic) continue;
            if (const std::optional<int> results = TryCall(state, overloads, method, fit, nullptr)) return results;
        }
    }
    return std::nullopt;
}

int CallMethod(lua_State* state) {
    const auto& overloads = *static_cast<const Overloads*>(lua_touserdata(state, lua_upvalueindex(1)));
    if (const std::optional<int> results = TryOverloads(state, overloads)) return *results;

    std::string complaint = "no overload takes these arguments";
    const Reflect::Method& only = overloads.methods.front();
    if (overloads.methods.size() == 1) TryCall(state, overloads, only, Fit::Argument, &complaint);
    throw LuaError(Format("{0}.{1}: {2}", overloads.type->Name(), only.info->name, complaint));
}

int CallDelegate(lua_State* state) {
    const Box* box = ToBox(state, lua_upvalueindex(1));
    if (!box) throw LuaError("The delegate has been collected");
    const Reflect::DelegateOperations& delegate = *box->valueType->delegate;
    Frame frame(state, *delegate.signature);
    if (!frame.Bind(1, delegate.signature->count, Fit::Argument)) throw LuaError(frame.Complaint(1));
    const void* result = frame.Run(
        [&](void* const* arguments, size_t, void* storage) { delegate.invoke(box->address, arguments, storage); });
    if (result) Push(state, *delegate.signature->result.type, result);
    return (result ? 1 : 0) + frame.PushOuts();
}

/// A struct without a fitting constructor takes its fields in order.
int ConstructFromFields(lua_State* state, const TypeInfo& type, int first) {
    const int count = lua_gettop(state) - first + 1;
    lua_createtable(state, count, 0);
    lua_insert(state, first);
    for (int position = count; position > 0; --position) lua_rawseti(state, first, position);
    PushCopy(state, type, nullptr);
    Read(state, first, type, ToBox(state, -1)->address, Fit::Argument);
    return 1;
}

}  // namespace

bool TryPushMethod(lua_State* state, const Reflect::ClassInfo& type, std::string_view name, bool onInstance) {
    const std::span<const Reflect::Method> methods = type.FindMethods(name);
    if (std::ranges::none_of(methods, [](const Reflect::Method& method) { return method.info->isPublic; }))
        return false;
    std::construct_at(static_cast<Overloads*>(lua_newuserdatauv(state, sizeof(Overloads), 0)),
                      Overloads{&type, methods, onInstance});
    lua_pushcclosure(state, Checked<CallMethod>, 1);
    return true;
}

int Construct(lua_State* state, const Reflect::ClassInfo& type, int first) {
    const Reflect::ClassDeclaration& declaration = type.Declaration();
    if (type.IsA(*Reflect::FindClass(TypeName<Component>()))) throw LuaError("A component is added, not constructed");
    if (lua_gettop(state) < first && declaration.create) {
        Push(state, declaration.create());
        return 1;
    }
    std::vector<Reflect::Method> constructors;
    for (const Reflect::MethodInfo& constructor : declaration.constructors) constructors.push_back({&constructor, 0});
    if (const std::optional<int> results = TryOverloads(state, {&type, constructors, first > 1})) return *results;
    const bool takesFields = declaration.valueType && (constructors.empty() || lua_gettop(state) < first);
    if (!takesFields) throw LuaError(Format("No constructor of {0} takes these arguments", type.Name()));
    return ConstructFromFields(state, *declaration.valueType, first);
}

void PushDelegate(lua_State* state, const TypeInfo& type, const void* delegate) {
    if (type.delegate->isEmpty(delegate)) return lua_pushnil(state);
    PushCopy(state, type, delegate);
    lua_pushcclosure(state, Checked<CallDelegate>, 1);
}

}  // namespace Binding
