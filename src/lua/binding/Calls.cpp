#include "lua/binding/Calls.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <deque>
#include <limits>
#include <map>
#include <mutex>
#include <span>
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

/// How a number, a truth value or an enumeration crosses, worked out once for each parameter and result.
enum class Word : uint8_t {
    None,
    Int8,
    UInt8,
    Int16,
    UInt16,
    Int32,
    UInt32,
    /// Both kinds of 64-bit integer cross as the script's own.
    Int64,
    Bool,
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
        default: return Word::Int64;
    }
}

/// A call, with a given number of arguments, of the one public overload that can take them, where that overload is
/// simple. It is worked out when a script first asks for the method, so that the call itself only reads the words,
/// calls and pushes.
struct Plan {
    static constexpr size_t kMostParameters = 8;

    const Reflect::MethodInfo* info;
    /// Null for a static method; else the class whose object the first argument must hold.
    const Reflect::ClassInfo* selfType;
    ptrdiff_t selfOffset;
    /// Where the script's arguments begin: a static method that is called on an instance drops it.
    int first;
    int given;
    std::array<Word, kMostParameters> parameters;
    Word result;
    /// For a `Word::Plain` result.
    const Reflect::ClassInfo* resultClass;
};

/// The overloads that one function of a script calls.
struct Overloads {
    const Reflect::ClassInfo* type;
    std::span<const Reflect::Method> methods;
    bool onInstance;
    /// By the height of the stack, which counts the object too; null where the search must choose.
    std::array<const Plan*, Plan::kMostParameters + 2> byHeight{};
    std::vector<Plan> plans{};
};

/// The first argument of a call of `method` through `overloads`.
int FirstArgument(const Overloads& overloads, const Reflect::MethodInfo& method) {
    return method.isStatic && !overloads.onInstance ? 1 : 2;
}

/// Whether the search could pick `method` for `given` arguments.
bool MayTake(const Reflect::MethodInfo& method, int given) {
    const Reflect::Signature& signature = *method.signature;
    if (!IsSimple(signature)) return given >= 0 && !TooManyArguments(signature, given);
    if (given < 0 || given > static_cast<int>(signature.count)) return false;
    // The search reads a truth value that the script leaves out as false, even where it has no default.
    const std::span<const Parameter> required(signature.parameters, method.required);
    return std::ranges::all_of(required.subspan(std::min<size_t>(given, required.size())),
                               [](const Parameter& parameter) { return parameter.type->kind == Kind::Bool; });
}

Plan PlanOf(const Overloads& overloads, const Reflect::Method& method, int given) {
    const Reflect::MethodInfo& info = *method.info;
    const Reflect::Signature& signature = *info.signature;
    Plan plan{.info = &info,
              .selfType = info.isStatic ? nullptr : overloads.type,
              .selfOffset = method.selfOffset,
              .first = FirstArgument(overloads, info),
              .given = given,
              .parameters = {},
              .result = WordOf(*signature.result.type),
              .resultClass = nullptr};
    for (size_t i = 0; i < static_cast<size_t>(given); ++i) plan.parameters[i] = WordOf(*signature.parameters[i].type);
    const TypeInfo& result = *signature.result.type;
    if (result.kind == Kind::Record && &result != &Reflect::kType<Routine> && result.IsTriviallyDestructible()) {
        plan.resultClass = result.Class();
        if (plan.resultClass) plan.result = Word::Plain;
    }
    return plan;
}

/// Where only one overload can take as many arguments as the stack holds, the search would pick it or none: in either
/// pass it reads the same values, and the second takes all that the first does. So a call of a simple one need only
/// read its words, where they are plainly words.
void MakePlans(Overloads& overloads) {
    // Reserved, so that the plans stay where `byHeight` points.
    overloads.plans.reserve(overloads.byHeight.size());
    for (size_t height = 0; height < overloads.byHeight.size(); ++height) {
        const Reflect::Method* only = nullptr;
        int given = 0;
        size_t candidates = 0;
        for (const Reflect::Method& method : overloads.methods) {
            const int taken = static_cast<int>(height) - FirstArgument(overloads, *method.info) + 1;
            if (method.info->isPublic && MayTake(*method.info, taken)) only = &method, given = taken, ++candidates;
        }
        // A call that leaves out a truth value without a default is the search's to fill in.
        if (candidates != 1 || !IsSimple(*only->info->signature) || given < static_cast<int>(only->info->required))
            continue;
        overloads.byHeight[height] = &overloads.plans.emplace_back(PlanOf(overloads, *only, given));
    }
}

/// The whole numbers that fit each word. A word is read into the start of a slot of 64 bits, where a number that fits
/// lies in the low bytes as the word's own type would hold it.
constexpr auto kWholeRanges = [] {
    std::array<std::pair<lua_Integer, lua_Integer>, static_cast<size_t>(Word::Int64) + 1> ranges{};
    const auto set = [&]<class Integer>(Word word, Integer) {
        ranges[static_cast<size_t>(word)] = {std::numeric_limits<Integer>::min(), std::numeric_limits<Integer>::max()};
    };
    set(Word::Int8, int8_t{});
    set(Word::UInt8, uint8_t{});
    set(Word::Int16, int16_t{});
    set(Word::UInt16, uint16_t{});
    set(Word::Int32, int32_t{});
    set(Word::UInt32, uint32_t{});
    set(Word::Int64, int64_t{});
    return ranges;
}();
static_assert(std::endian::native == std::endian::little);

/// Takes only what fits plainly. Anything that `TryRead` would bend to fit, such as nil, a fraction for a whole
/// number or an enumerator's name, is left to it, and so is what does not fit, for its complaint.
[[gnu::always_inline]] inline bool ReadWord(lua_State* state, int index, Word word, int64_t& slot) {
    if (word <= Word::Int64) {
        if (!lua_isinteger(state, index)) return false;
        const lua_Integer number = lua_tointeger(state, index);
        const auto [least, most] = kWholeRanges[static_cast<size_t>(word)];
        slot = number;
        return number >= least && number <= most;
    }
    if (word == Word::Bool) {
        if (lua_type(state, index) != LUA_TBOOLEAN) return false;
        slot = lua_toboolean(state, index) != 0;
        return true;
    }
    if (lua_type(state, index) != LUA_TNUMBER) return false;
    const lua_Number number = lua_tonumber(state, index);
    if (word == Word::Double) return std::memcpy(&slot, &number, sizeof(number)), true;
    const auto real = static_cast<float>(number);
    return std::memcpy(&slot, &real, sizeof(real)), true;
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

/// What `CallPlan` gives when it leaves the call to the search.
constexpr int kNotCalled = -1;

/// Calls the planned overload and gives the number of results; or, before any call, leaves it to the search where an
/// argument is not plainly a word of its parameter, or where there is no live object of the method's class.
[[gnu::always_inline]] inline int CallPlan(lua_State* state, const Plan& plan) {
    int64_t values[Plan::kMostParameters];
    void* arguments[Plan::kMostParameters];
    for (int i = 0; i < plan.given; ++i) {
        arguments[i] = &values[i];
        if (!ReadWord(state, plan.first + i, plan.parameters[static_cast<size_t>(i)], values[i])) return kNotCalled;
    }
    const Box* self = nullptr;
    void* target = nullptr;
    if (plan.selfType) {
        self = ToBox(state, 1);
        if (!self || !self->IsAlive()) return kNotCalled;
        void* instance = self->type == plan.selfType ? self->address : self->As(plan.selfType->Name());
        if (!instance) return kNotCalled;
        target = static_cast<char*>(instance) + plan.selfOffset;
    }
    // As in `TryCall`: the call may let go of the last reference to an object that the script only watches. The box
    // was found alive, so one that keeps its object needs no second look at it.
    const Ref<Object> keptAlive = self && !self->kept.Identity() ? self->watched.Lock() : nullptr;
    const auto count = static_cast<size_t>(plan.given);
    if (plan.result < Word::Plain) {
        int64_t word;
        plan.info->call(target, arguments, count, &word);
        return PushWord(state, plan.result, &word);
    }
    if (plan.result == Word::Plain) {
        void* value = PushUnmadeCopy(state, *plan.resultClass, *plan.info->signature->result.type);
        plan.info->call(target, arguments, count, value);
        return 1;
    }
    MadeResult made(*plan.info->signature->result.type);
    plan.info->call(target, arguments, count, made.Storage());
    made.SetMade();
    return PushResult(state, *plan.info, self, made.Storage());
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
    const int first = FirstArgument(overloads, info);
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

/// Where there is no plan, or the plan leaves the call to it.
[[gnu::noinline]] int SearchOverloads(lua_State* state, const Overloads& overloads) {
    if (const std::optional<int> results = TryOverloads(state, overloads)) return *results;

    std::string complaint = "no overload takes these arguments";
    const Reflect::Method& only = overloads.methods.front();
    if (overloads.methods.size() == 1) TryCall(state, overloads, only, Fit::Argument, &complaint);
    throw LuaError(Format("{0}.{1}: {2}", overloads.type->Name(), only.info->name, complaint));
}

/// A script's call of a method: most take the planned way, and the rest the search.
int CallOverloads(lua_State* state, const Overloads& overloads) {
    const auto height = static_cast<size_t>(lua_gettop(state));
    const Plan* plan = height < overloads.byHeight.size() ? overloads.byHeight[height] : nullptr;
    if (plan) {
        const int results = CallPlan(state, *plan);
        if (results != kNotCalled) return results;
    }
    return SearchOverloads(state, overloads);
}

/// Each set of overloads in one of the first `kSlots` has a function of its own, which needs no upvalue to find it.
constexpr size_t kSlots = 1024;
std::array<const Overloads*, kSlots> sInSlot{};

/// The one body of every method's function.
[[gnu::noinline]] int CallMethod(lua_State* state, const Overloads& overloads) {
    return Checked<CallOverloads>(state, overloads);
}

template <size_t Slot>
int CallInSlot(lua_State* state) {
    return CallMethod(state, *sInSlot[Slot]);
}

template <size_t... Slots>
constexpr std::array<lua_CFunction, kSlots> FunctionsInSlots(std::index_sequence<Slots...>) {
    return {CallInSlot<Slots>...};
}

constexpr std::array<lua_CFunction, kSlots> kSlotFunctions = FunctionsInSlots(std::make_index_sequence<kSlots>());

int CallWithUpvalue(lua_State* state) {
    return CallMethod(state, *static_cast<const Overloads*>(lua_touserdata(state, lua_upvalueindex(1))));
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
        lua_pushcclosure(state, CallWithUpvalue, 1);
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
