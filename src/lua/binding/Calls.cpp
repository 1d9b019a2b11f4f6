#include "lua/binding/Calls.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <tuple>
#include <utility>

#include "base/Immortal.h"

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

/// How a number, a truth value or an enumeration crosses, worked out once for each parameter and result.
enum class Word : uint8_t {
    None,
    Bool,
    Int8,
    UInt8,
    Int16,
    UInt16,
    Int32,
    UInt32,
    Int64,
    Float,
    Double,
    /// A result only: a reflected struct that needs no destructor, made straight into its box.
    Plain,
    Other,
};

Word WordOf(const TypeInfo& type) {
    switch (type.kind) {
        case Kind::Void: return Word::None;
        case Kind::Bool: return Word::Bool;
        case Kind::Float: return Word::Float;
        case Kind::Double: return Word::Double;
        case Kind::Signed:
        case Kind::Unsigned:
        case Kind::Enum: break;
        default: return Word::Other;
    }
    const bool isSigned = (type.kind == Kind::Enum ? type.element->kind : type.kind) == Kind::Signed;
    switch (type.size) {
        case sizeof(int8_t): return isSigned ? Word::Int8 : Word::UInt8;
        case sizeof(int16_t): return isSigned ? Word::Int16 : Word::UInt16;
        case sizeof(int32_t): return isSigned ? Word::Int32 : Word::UInt32;
        // Both kinds of 64-bit integer cross as the script's own.
        default: return Word::Int64;
    }
}

/// One public overload as a call sees it, worked out when a script first asks for the method.
struct Plan {
    static constexpr size_t kMostParameters = 8;

    const Reflect::MethodInfo* info;
    ptrdiff_t selfOffset;
    /// Where the script's arguments begin: a static method that is called on an instance drops it.
    int first;
    int required;
    int count;
    bool isStatic;
    /// Takes only words, and is called without a frame.
    bool isSimple;
    std::array<Word, kMostParameters> parameters;
    Word result;
    /// For a `Word::Plain` result.
    const Reflect::ClassInfo* resultClass;
};

struct Overloads;
/// Calls a method of one common shape, whose arguments the stack holds; gives `kUnsure` where it cannot.
using Shaped = int (*)(lua_State* state, const Overloads& overloads, const Plan& plan);

/// The one overload that can take a given number of arguments, where there is one and it has a common shape.
struct Dispatch {
    Shaped shaped = nullptr;
    const Plan* plan = nullptr;
};

/// The overloads that one function of a script calls, and the plans for them.
struct Overloads {
    static constexpr size_t kMostPlans = 4;

    const Reflect::ClassInfo* type;
    std::span<const Reflect::Method> methods;
    bool onInstance;
    /// Those of the public methods, or none where there are too many to plan.
    std::array<Plan, kMostPlans> plans{};
    size_t planCount = 0;
    bool needsSelf = false;
    /// By the height of the stack, which counts the object too.
    std::array<Dispatch, Plan::kMostParameters + 2> byHeight{};

    std::span<const Plan> Plans() const { return {plans.data(), planCount}; }
};

Plan PlanOf(const Reflect::Method& method, bool onInstance) {
    const Reflect::MethodInfo& info = *method.info;
    const Reflect::Signature& signature = *info.signature;
    Plan plan{.info = &info,
              .selfOffset = method.selfOffset,
              .first = info.isStatic && !onInstance ? 1 : 2,
              .required = static_cast<int>(info.required),
              .count = static_cast<int>(signature.count),
              .isStatic = info.isStatic,
              .isSimple = IsSimple(signature),
              .parameters = {},
              .result = Word::Other,
              .resultClass = nullptr};
    if (!plan.isSimple) return plan;
    for (size_t i = 0; i < signature.count; ++i) plan.parameters[i] = WordOf(*signature.parameters[i].type);
    plan.result = WordOf(*signature.result.type);
    const TypeInfo& result = *signature.result.type;
    if (result.kind == Kind::Record && &result != &Reflect::kType<Routine> && result.IsTriviallyDestructible()) {
        plan.resultClass = result.Class();
        if (plan.resultClass) plan.result = Word::Plain;
    }
    return plan;
}

/// Whether a script value fits a word as `TryRead` would judge it, or whether only `TryRead` can tell.
enum class Fits : uint8_t { No, Yes, Unsure };

template <class Integer>
Fits StoreWhole(lua_Integer number, void* value) {
    if (!std::in_range<Integer>(number)) return Fits::No;
    const auto narrowed = static_cast<Integer>(number);
    std::memcpy(value, &narrowed, sizeof(narrowed));
    return Fits::Yes;
}

/// Takes only what fits plainly. Anything that `TryRead` would bend to fit, such as nil, a fraction for a whole
/// number or an enumerator's name, is left to it.
[[gnu::always_inline]] inline Fits ReadWord(lua_State* state, int index, Word word, void* value, Fit fit) {
    const Fits otherwise = fit == Fit::Exact ? Fits::No : Fits::Unsure;
    switch (word) {
        case Word::Bool:
            if (lua_type(state, index) != LUA_TBOOLEAN) return otherwise;
            *static_cast<bool*>(value) = lua_toboolean(state, index) != 0;
            return Fits::Yes;
        case Word::Float:
        case Word::Double: {
            if (fit == Fit::Exact && lua_isinteger(state, index)) return Fits::No;
            if (lua_type(state, index) != LUA_TNUMBER) return otherwise;
            const lua_Number number = lua_tonumber(state, index);
            if (word == Word::Double) return std::memcpy(value, &number, sizeof(number)), Fits::Yes;
            const auto real = static_cast<float>(number);
            return std::memcpy(value, &real, sizeof(real)), Fits::Yes;
        }
        default: break;
    }
    if (!lua_isinteger(state, index)) return otherwise;
    const lua_Integer number = lua_tointeger(state, index);
    switch (word) {
        case Word::Int8: return StoreWhole<int8_t>(number, value);
        case Word::UInt8: return StoreWhole<uint8_t>(number, value);
        case Word::Int16: return StoreWhole<int16_t>(number, value);
        case Word::UInt16: return StoreWhole<uint16_t>(number, value);
        case Word::Int32: return StoreWhole<int32_t>(number, value);
        case Word::UInt32: return StoreWhole<uint32_t>(number, value);
        default: return StoreWhole<int64_t>(number, value);
    }
}

template <class Number>
Number Load(const void* value) {
    Number number;
    std::memcpy(&number, value, sizeof(number));
    return number;
}

/// Gives the number of results.
[[gnu::always_inline]] inline int PushWord(lua_State* state, Word word, const void* value) {
    switch (word) {
        case Word::None: return 0;
        case Word::Bool: lua_pushboolean(state, Load<bool>(value)); break;
        case Word::Int8: lua_pushinteger(state, Load<int8_t>(value)); break;
        case Word::UInt8: lua_pushinteger(state, Load<uint8_t>(value)); break;
        case Word::Int16: lua_pushinteger(state, Load<int16_t>(value)); break;
        case Word::UInt16: lua_pushinteger(state, Load<uint16_t>(value)); break;
        case Word::Int32: lua_pushinteger(state, Load<int32_t>(value)); break;
        case Word::UInt32: lua_pushinteger(state, Load<uint32_t>(value)); break;
        case Word::Int64: lua_pushinteger(state, Load<int64_t>(value)); break;
        case Word::Float: lua_pushnumber(state, static_cast<double>(Load<float>(value))); break;
        case Word::Double: lua_pushnumber(state, Load<double>(value)); break;
        case Word::Plain:
        case Word::Other: return 0;
    }
    return 1;
}

/// What `TryPlan` gives when it has not called the method.
enum Declined : int {
    /// The arguments do not fit.
    kDoesNotFit = -1,
    /// Only the full search can tell.
    kUnsure = -2,
};

/// Gives the number of results. `self` is null for a static method, and `target` is where the method finds its object.
[[gnu::always_inline]] inline int CallPlan(lua_State* state, const Plan& plan, const Box* self, void* target,
                                           void* const* arguments, int given) {
    // As in `TryCall`: the call may let go of the last reference to an object that the script only watches. The box
    // was found alive, so one that keeps its object needs no second look at it.
    const Ref<Object> keptAlive = self && !self->kept.Identity() ? self->watched.Lock() : nullptr;
    if (plan.result == Word::Plain) {
        void* value = PushUnmadeCopy(state, *plan.resultClass, *plan.info->signature->result.type);
        plan.info->call(target, arguments, static_cast<size_t>(given), value);
        return 1;
    }
    if (plan.result != Word::Other) {
        alignas(std::max_align_t) std::byte result[sizeof(int64_t)];
        plan.info->call(target, arguments, static_cast<size_t>(given), result);
        return PushWord(state, plan.result, result);
    }
    MadeResult result(*plan.info->signature->result.type);
    plan.info->call(target, arguments, static_cast<size_t>(given), result.Storage());
    result.SetMade();
    return PushResult(state, *plan.info, self, result.Storage());
}

/// Gives the number of results, or why it did not call. `instance` is null for a static method, or where there is no
/// object of the method's class at the first argument.
template <Fit fit>
int TryPlan(lua_State* state, const Plan& plan, const Box* self, void* instance, int top) {
    if (!plan.isStatic && !instance) return kDoesNotFit;
    const int given = top - plan.first + 1;
    if (!plan.isSimple) return TooManyArguments(*plan.info->signature, given) ? kDoesNotFit : kUnsure;
    if (given < plan.required || given > plan.count) return kDoesNotFit;

    alignas(std::max_align_t) std::byte values[Plan::kMostParameters][sizeof(int64_t)];
    void* arguments[Plan::kMostParameters];
    for (int i = 0; i < given; ++i) {
        arguments[i] = values[i];
        const Fits fits = ReadWord(state, plan.first + i, plan.parameters[i], values[i], fit);
        if (fits != Fits::Yes) return fits == Fits::No ? kDoesNotFit : kUnsure;
    }

    if (plan.isStatic) return CallPlan(state, plan, nullptr, nullptr, arguments, given);
    return CallPlan(state, plan, self, static_cast<char*>(instance) + plan.selfOffset, arguments, given);
}

template <Fit fit>
int TryPlans(lua_State* state, const Overloads& overloads, const Box* self, void* instance, int top) {
    for (const Plan& plan : overloads.Plans()) {
        const int results = TryPlan<fit>(state, plan, self, instance, top);
        if (results != kDoesNotFit) return results;
    }
    return kDoesNotFit;
}

// A single method whose parameters are a few of the commonest words has code of its own, which reads each argument
// straight into its place: most calls are of such methods.

constexpr std::array<Word, 5> kShapeWords = {Word::Bool, Word::Int32, Word::Int64, Word::Float, Word::Double};
constexpr int kMostShapeParameters = 3;

template <Word... Parameters>
int CallShaped(lua_State* state, const Overloads& overloads, const Plan& plan) {
    constexpr int kCount = sizeof...(Parameters);
    constexpr std::array<Word, kCount> kWords = {Parameters...};
    const Box* self = plan.isStatic ? nullptr : ToBox(state, 1);
    if (!plan.isStatic && !self) return kUnsure;
    // Whatever does not fit plainly is the full search's.
    alignas(std::max_align_t) std::array<std::array<std::byte, sizeof(int64_t)>, kCount> values;
    std::array<void*, kCount + 1> arguments;
    const bool fits = [&]<size_t... I>(std::index_sequence<I...>) {
        return ((ReadWord(state, plan.first + static_cast<int>(I), kWords[I], arguments[I] = values[I].data(),
                          Fit::Argument) == Fits::Yes) &&
                ...);
    }(std::make_index_sequence<kCount>());
    if (!fits) return kUnsure;
    if (plan.isStatic) return CallPlan(state, plan, nullptr, nullptr, arguments.data(), kCount);
    // Asked once the arguments are read: the object's liveness is a few loads away, and the reads need none of it.
    if (!self->IsAlive()) return kUnsure;
    void* instance = self->type == overloads.type ? self->address : self->As(overloads.type->Name());
    if (!instance) return kUnsure;
    return CallPlan(state, plan, self, static_cast<char*>(instance) + plan.selfOffset, arguments.data(), kCount);
}

constexpr size_t Power(size_t base, size_t exponent) { return exponent == 0 ? 1 : base * Power(base, exponent - 1); }

/// The shape whose parameters are the digits of `Code`, in the base of the number of words.
template <size_t Count, size_t Code>
constexpr Shaped ShapedFor() {
    return []<size_t... I>(std::index_sequence<I...>) {
        return &CallShaped<kShapeWords[Code / Power(kShapeWords.size(), I) % kShapeWords.size()]...>;
    }(std::make_index_sequence<Count>());
}

template <size_t Count, size_t... Codes>
constexpr std::array<Shaped, sizeof...(Codes)> ShapesOf(std::index_sequence<Codes...>) {
    return {ShapedFor<Count, Codes>()...};
}

template <size_t... Counts>
constexpr auto AllShapes(std::index_sequence<Counts...>) {
    return std::tuple(ShapesOf<Counts>(std::make_index_sequence<Power(kShapeWords.size(), Counts)>())...);
}

constexpr auto kShapes = AllShapes(std::make_index_sequence<kMostShapeParameters + 1>());

/// Null unless the method takes `given` arguments, and all that it can take, of a common shape.
Shaped FindShaped(const Plan& plan, int given) {
    if (!plan.isSimple || given != plan.count || plan.count > kMostShapeParameters) return nullptr;
    size_t code = 0;
    for (int i = plan.count - 1; i >= 0; --i) {
        const auto* word = std::ranges::find(kShapeWords, plan.parameters[static_cast<size_t>(i)]);
        if (word == kShapeWords.end()) return nullptr;
        code = code * kShapeWords.size() + static_cast<size_t>(word - kShapeWords.begin());
    }
    return [&]<size_t... Counts>(std::index_sequence<Counts...>) {
        Shaped shaped = nullptr;
        ((shaped = Counts == static_cast<size_t>(plan.count) ? std::get<Counts>(kShapes)[code] : shaped), ...);
        return shaped;
    }(std::make_index_sequence<kMostShapeParameters + 1>());
}

/// Whether the search could pick the plan for `given` arguments.
bool MayTake(const Plan& plan, int given) {
    if (!plan.isSimple) return given >= 0 && !TooManyArguments(*plan.info->signature, given);
    return given >= plan.required && given <= plan.count;
}

/// Where only one overload can take as many arguments as the stack holds, the search would pick it or none: in either
/// pass it reads the same values, and the second takes all that the first does.
void FillDispatch(Overloads& overloads) {
    for (size_t height = 0; height < overloads.byHeight.size(); ++height) {
        const Plan* only = nullptr;
        size_t candidates = 0;
        for (const Plan& plan : overloads.Plans()) {
            if (MayTake(plan, static_cast<int>(height) - plan.first + 1)) only = &plan, ++candidates;
        }
        if (candidates != 1) continue;
        overloads.byHeight[height] = {FindShaped(*only, static_cast<int>(height) - only->first + 1), only};
    }
}

void MakePlans(Overloads& overloads) {
    if (overloads.methods.size() > Overloads::kMostPlans) return;
    for (const Reflect::Method& method : overloads.methods) {
        if (!method.info->isPublic) continue;
        overloads.plans[overloads.planCount++] = PlanOf(method, overloads.onInstance);
        overloads.needsSelf |= !method.info->isStatic;
    }
    FillDispatch(overloads);
}

/// Calls the overload that `TryOverloads` would pick, where the plans alone can tell which; gives nothing where they
/// cannot, and then before any call.
std::optional<int> TryPlans(lua_State* state, const Overloads& overloads) {
    if (overloads.planCount == 0) return std::nullopt;
    const Box* self = overloads.needsSelf ? ToBox(state, 1) : nullptr;
    // A destroyed object's complaint is the full search's to make.
    if (self && !self->IsAlive()) return std::nullopt;
    void* instance = nullptr;
    if (self) instance = self->type == overloads.type ? self->address : self->As(overloads.type->Name());
    const int top = lua_gettop(state);
    int results = kDoesNotFit;
    if (overloads.methods.size() > 1) results = TryPlans<Fit::Exact>(state, overloads, self, instance, top);
    if (results == kDoesNotFit) results = TryPlans<Fit::Argument>(state, overloads, self, instance, top);
    if (results < 0) return std::nullopt;
    return results;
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

/// Where the shaped call cannot tell.
[[gnu::noinline]] int SearchOverloads(lua_State* state, const Overloads& overloads) {
    if (const std::optional<int> results = TryPlans(state, overloads)) return *results;
    if (const std::optional<int> results = TryOverloads(state, overloads)) return *results;

    std::string complaint = "no overload takes these arguments";
    const Reflect::Method& only = overloads.methods.front();
    if (overloads.methods.size() == 1) TryCall(state, overloads, only, Fit::Argument, &complaint);
    throw LuaError(Format("{0}.{1}: {2}", overloads.type->Name(), only.info->name, complaint));
}

[[gnu::always_inline]] inline int CallOverloads(lua_State* state, const Overloads& overloads) {
    const auto height = static_cast<size_t>(lua_gettop(state));
    if (height < overloads.byHeight.size()) {
        const Dispatch& dispatch = overloads.byHeight[height];
        if (dispatch.shaped) {
            const int results = dispatch.shaped(state, overloads, *dispatch.plan);
            if (results >= 0) return results;
        }
    }
    return SearchOverloads(state, overloads);
}

/// Each set of overloads in one of the first `kSlots` has a function of its own, which needs no upvalue to find it.
constexpr size_t kSlots = 1024;
std::array<const Overloads*, kSlots> sInSlot{};

template <size_t Slot>
int CallInSlot(lua_State* state) {
    return CallOverloads(state, *sInSlot[Slot]);
}

template <size_t... Slots>
constexpr std::array<lua_CFunction, kSlots> FunctionsInSlots(std::index_sequence<Slots...>) {
    return {Checked<CallInSlot<Slots>>...};
}

constexpr std::array<lua_CFunction, kSlots> kSlotFunctions = FunctionsInSlots(std::make_index_sequence<kSlots>());

int CallWithUpvalue(lua_State* state) {
    return CallOverloads(state, *static_cast<const Overloads*>(lua_touserdata(state, lua_upvalueindex(1))));
}

/// The overloads of every method that a script has asked for, in this process. The methods of a class never change,
/// so each set is planned once and lasts.
class MethodFunctions {
public:
    /// Pushes the function.
    void Push(lua_State* state, const Reflect::ClassInfo& type, std::span<const Reflect::Method> methods,
              bool onInstance) {
        const auto [slot, overloads] = Find(type, methods, onInstance);
        if (slot < kSlots) return lua_pushcfunction(state, kSlotFunctions[slot]);
        lua_pushlightuserdata(state, const_cast<Overloads*>(overloads));
        lua_pushcclosure(state, Checked<CallWithUpvalue>, 1);
    }

private:
    using Key = std::pair<const Reflect::Method*, bool>;

    std::pair<size_t, const Overloads*> Find(const Reflect::ClassInfo& type, std::span<const Reflect::Method> methods,
                                             bool onInstance) {
        const std::scoped_lock lock(mLock);
        const auto [known, isNew] = mSlots.try_emplace(Key(methods.data(), onInstance), mAll.size());
        if (isNew) {
            Overloads& overloads =
                mAll.emplace_back(Overloads{.type = &type, .methods = methods, .onInstance = onInstance});
            MakePlans(overloads);
            if (known->second < kSlots) sInSlot[known->second] = &overloads;
        }
        return {known->second, &mAll[known->second]};
    }

    std::mutex mLock;
    std::map<Key, size_t> mSlots;
    /// A deque keeps them where they are.
    std::deque<Overloads> mAll;
};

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
    Immortal<MethodFunctions>().Push(state, type, methods, onInstance);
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
