/*
 * Moves Protocol Buffers messages between C++ and Lua by walking each message's descriptor, so no
 * message type needs code of its own. The public functions first resolve the class name in the
 * generated pool and report a miss without touching the stack or the message. `PushMessage` and
 * `PushField` call each other to build nested tables, and `ReadMessage` and `ReadField` do the
 * same to fill nested messages. Both directions name their keys with `PropertyName`, which lets a
 * pushed table be read back. Fields that hold no message go through `WithAccessors` to the general
 * `Push` and `Read`.
 */
#include "lua/binding/MessageTables.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <cctype>

#include "base/Text.h"

namespace Binding {
namespace {

using google::protobuf::Descriptor;
using google::protobuf::FieldDescriptor;
using google::protobuf::Message;
using Access = google::protobuf::Reflection;

// Reserved anew at each level of nested messages, since every level leaves its table on the stack
// while it works on the next.
constexpr int kWorkingSlots = 6;
// Counted only when reading, where a script's table may contain itself. The outermost message has
// depth 0, so depth 64 still passes and 65 throws.
constexpr int kMaxDepth = 64;

// Ties the life of a message to an `Object`, so that a caller can keep it through a plain
// `Ref<Object>`.
struct MessageHolder final : Object {
    std::unique_ptr<Message> message;
};

// Tries the name as it stands, then turns underscores into dots from the right, keeping those
// already turned: "A::B_C_D" is looked up as "A.B_C_D", "A.B_C.D" and "A.B.C.D". A message with
// underscores in its own name is thus found before it is taken for a nested one.
const Descriptor* FindDescriptor(std::string_view className) {
    const auto& pool = *google::protobuf::DescriptorPool::generated_pool();
    std::string name = Text::Replace(className, "::", ".");
    // The class of a nested message is called Outer_Inner.
    for (size_t joint = name.size(); joint != std::string::npos; joint = name.rfind('_')) {
        // The first pass starts at the end of the name, where there is nothing to replace.
        if (joint < name.size()) name[joint] = '.';
        if (const Descriptor* found = pool.FindMessageTypeByName(name)) return found;
    }
    return nullptr;
}

// Drops underscores and capitalises the letter after anything that is not a letter, digits
// included: "item2count" becomes "Item2Count". The letters are unsigned because the character
// functions are undefined for negative values.
std::string PropertyName(std::string_view field) {
    std::string name;
    bool startsWord = true;
    for (const unsigned char letter : field) {
        if (letter != '_') name += static_cast<char>(startsWord ? std::toupper(letter) : letter);
        startsWord = !std::isalpha(letter);
    }
    return name;
}

// Lua calls this only for a key that the table lacks. The raw lookup matters: an ordinary one
// would come back here on a second miss, since "TaskId" translates to itself.
int IndexBySchemaName(lua_State* state) {
    if (lua_type(state, 2) != LUA_TSTRING) return 0;
    PushText(state, PropertyName(TextAt(state, 2)));
    lua_rawget(state, 1);
    return 1;
}

/// Calls `use` with the four accessors of a field that holds no message: get, get repeated, set and add.
template <class Use>
void WithAccessors(const FieldDescriptor& field, const Use& use) {
#define ACCESSORS(Type) use(&Access::Get##Type, &Access::GetRepeated##Type, &Access::Set##Type, &Access::Add##Type)
    switch (field.cpp_type()) {
        case FieldDescriptor::CPPTYPE_INT32: return ACCESSORS(Int32);
        case FieldDescriptor::CPPTYPE_INT64: return ACCESSORS(Int64);
        case FieldDescriptor::CPPTYPE_UINT32: return ACCESSORS(UInt32);
        case FieldDescriptor::CPPTYPE_UINT64: return ACCESSORS(UInt64);
        case FieldDescriptor::CPPTYPE_DOUBLE: return ACCESSORS(Double);
        case FieldDescriptor::CPPTYPE_FLOAT: return ACCESSORS(Float);
        case FieldDescriptor::CPPTYPE_BOOL: return ACCESSORS(Bool);
        // These accessors trade in plain integers, so enumerations cross as numbers, even those
        // without a named value.
        case FieldDescriptor::CPPTYPE_ENUM: return ACCESSORS(EnumValue);
        case FieldDescriptor::CPPTYPE_STRING: return ACCESSORS(String);
        case FieldDescriptor::CPPTYPE_MESSAGE: return;
    }
#undef ACCESSORS
}

void PushMessage(lua_State* state, const Message& message);

/// `index` counts only for a repeated field.
void PushField(lua_State* state, const Message& message, const FieldDescriptor& field, int index) {
    const Access& access = *message.GetReflection();
    if (!field.message_type()) {
        return WithAccessors(field, [&](auto get, auto getRepeated, auto, auto) {
            Push(state,
                 field.is_repeated() ? (access.*getRepeated)(message, &field, index) : (access.*get)(message, &field));
        });
    }
    if (field.is_repeated()) return PushMessage(state, access.GetRepeatedMessage(message, &field, index));
    // An unset message gives nil instead of its default instance. This also ends the recursion for
    // a message type that has a field of its own type.
    access.HasField(message, &field) ? PushMessage(state, access.GetMessage(message, &field)) : lua_pushnil(state);
}

void PushMessage(lua_State* state, const Message& message) {
    luaL_checkstack(state, kWorkingSlots, nullptr);
    const Descriptor& descriptor = *message.GetDescriptor();
    lua_createtable(state, 0, descriptor.field_count());
    for (int i = 0; i < descriptor.field_count(); ++i) {
        const FieldDescriptor& field = *descriptor.field(i);
        // A repeated field gets a table even when it is empty, so scripts can loop over it without
        // a check. For other fields the index 0 is ignored.
        field.is_repeated() ? lua_newtable(state) : PushField(state, message, field, 0);
        for (int index = 0; field.is_repeated() && index < message.GetReflection()->FieldSize(message, &field);
             ++index) {
            PushField(state, message, field, index);
            lua_rawseti(state, -2, index + 1);
        }
        lua_setfield(state, -2, PropertyName(field.name()).c_str());
    }
    // The metatable is made once for each interpreter and then found by name, so `__index` is set
    // only the first time.
    if (luaL_newmetatable(state, "Message")) {
        lua_pushcfunction(state, Checked<IndexBySchemaName>);
        lua_setfield(state, -2, "__index");
    }
    lua_setmetatable(state, -2);
}

void ReadMessage(lua_State* state, int index, Message& message, int depth);

/// Sets the field from the value on top of the stack, or adds that to a repeated one.
void ReadField(lua_State* state, Message& message, const FieldDescriptor& field, int depth) {
    const Access& access = *message.GetReflection();
    if (field.message_type()) {
        // The inner message comes into being before its table is read, so even an empty table
        // marks the field as present.
        Message* inner =
            field.is_repeated() ? access.AddMessage(&message, &field) : access.MutableMessage(&message, &field);
        return ReadMessage(state, lua_gettop(state), *inner, depth + 1);
    }
    WithAccessors(field, [&](auto get, auto, auto set, auto add) {
        // The getter's return type decides what is read, so the value has exactly the type that
        // the setter takes. A misfit throws from `Read` before the field is changed.
        decltype((access.*get)(message, &field)) value{};
        Read(state, -1, Reflect::kType<decltype(value)>, &value, Fit::Argument);
        (access.*(field.is_repeated() ? add : set))(&message, &field, value);
    });
}

// Fields whose key gives nil are left as they were. `index` must be absolute, because values are
// pushed above the table while it is in use.
void ReadMessage(lua_State* state, int index, Message& message, int depth) {
    if (depth > kMaxDepth) throw LuaError("The tables are nested too deeply");
    luaL_checkstack(state, kWorkingSlots, nullptr);
    const Descriptor& descriptor = *message.GetDescriptor();
    // The pop belongs to the loop header so that `continue` also removes the nil that it skips.
    for (int i = 0; i < descriptor.field_count(); ++i, lua_pop(state, 1)) {
        const FieldDescriptor& field = *descriptor.field(i);
        if (lua_getfield(state, index, PropertyName(field.name()).c_str()) == LUA_TNIL) continue;
        if (!field.is_repeated()) ReadField(state, message, field, depth);
        for (lua_Integer position = 1; field.is_repeated() && position <= luaL_len(state, -1); ++position) {
            lua_geti(state, -1, position);
            ReadField(state, message, field, depth);
            lua_pop(state, 1);
        }
    }
}

}  // namespace

// The name only tells whether this is a message; the fields come from the message's own
// descriptor. `message` must point to the `Message` base, as the cast from void cannot adjust it.
bool TryPushMessage(lua_State* state, std::string_view className, const void* message) {
    if (!FindDescriptor(className)) return false;
    PushMessage(state, *static_cast<const Message*>(message));
    return true;
}

bool TryReadMessage(lua_State* state, int index, std::string_view className, void* message) {
    if (!FindDescriptor(className)) return false;
    // Clearing first gives the fields that the table leaves out their defaults instead of old
    // values.
    static_cast<Message*>(message)->Clear();
    ReadMessage(state, index, *static_cast<Message*>(message), 0);
    return true;
}

void* NewMessage(std::string_view className, Ref<Object>& holder) {
    const Descriptor* descriptor = FindDescriptor(className);
    if (!descriptor) return nullptr;
    const Ref<MessageHolder> made = New<MessageHolder>();
    // The prototype belongs to the factory and must not be changed; `New` makes a separate
    // message, which the holder then owns.
    made->message.reset(google::protobuf::MessageFactory::generated_factory()->GetPrototype(descriptor)->New());
    holder = made;
    return made->message.get();
}

}  // namespace Binding
