/*
 * Turns a script call and its arguments into one tagged byte string and sends it to the server.
 * Values typed only at run time are first sorted into ScriptArgument entries, then take the same
 * path through Send as compile-time calls. Send encodes everything into one shared record, so each
 * call overwrites the bytes of the one before.
 */
#include "net/RemoteProcedureCall.h"

#include "base/Immortal.h"
#include "base/reflect/Any.h"
#include "net/DovNetAgent.h"
#include "net/records/Protocol.h"

namespace {

/// The record of every call. Its body keeps its room, so a call allocates nothing.
struct RPCProto : DovVariableLengthProtocol {
    RPCProto() : DovVariableLengthProtocol(C2SProto::c2s_scriptcall) {}

    std::array<uint8_t, kMaxSize> Buffer;
};

// Visitor over ScriptArgument's variant. Overload resolution on the held type picks the tag, so
// each alternative of the variant needs an overload taking exactly that type.
struct TaggedWriter {
    PacketEncoder& encoder;

    void Write(char tag, auto... payload) const {
        encoder.Pack(tag);
        (encoder.Pack(payload), ...);
    }

    void operator()(std::nullptr_t) const { Write('N'); }
    void operator()(bool flag) const { Write(flag ? 'T' : 'F'); }
    void operator()(uint8_t number) const { Write('b', number); }
    void operator()(int16_t number) const { Write('h', number); }
    void operator()(uint16_t number) const { Write('w', number); }
    void operator()(int32_t number) const { Write('d', number); }
    void operator()(uint32_t number) const { Write('u', number); }
    // Shares tag 'u' with uint32_t, so 4294967295 is the highest number that passes the cast.
    void operator()(int64_t number) const { Write('u', CheckedCast<uint32_t>(number)); }
    void operator()(float number) const { Write('f', number); }
    void operator()(double number) const { Write('n', number); }
    void operator()(std::string_view text) const {
        // The length goes before the text and must fit 16 bits, which allows at most 65535 bytes.
        Write('s', CheckedCast<uint16_t>(text.size()));
        encoder.PackCStyleString(text, false);
    }
};

template <class... Types>
void AddIfOneOf(const Any& value, std::vector<ScriptArgument>& arguments) {
    const auto add = [&](const auto* typed) {
        if (typed) arguments.emplace_back(*typed);
    };
    (add(value.Find<Types>()), ...);
}

}  // namespace

void RemoteProcedureCall::CallServerScript(std::string_view method, const std::vector<Any>& values) {
    std::vector<ScriptArgument> arguments;
    for (const Any& value : values) {
        if (value.IsEmpty()) arguments.emplace_back(nullptr);
        // A negative number cannot take the unsigned path of int64_t, so -5 becomes an int32_t and
        // travels under 'd'.
        if (const int64_t* number = value.Find<int64_t>(); number && *number < 0) {
            arguments.emplace_back(CheckedCast<int32_t>(*number));
            continue;
        }
        // Text entries only borrow from `values`, which outlives the Send below.
        AddIfOneOf<bool, uint8_t, int16_t, uint16_t, int32_t, uint32_t, int64_t, float, double, std::string>(value,
                                                                                                             arguments);
    }
    Send(method, arguments);
}

void RemoteProcedureCall::Send(std::string_view method, std::span<const ScriptArgument> values) {
    if (method.empty()) throw ArgumentError("Invalid method when call server script.");
    RPCProto& record = Immortal<RPCProto>();
    PacketEncoder encoder(record.Buffer);
    const TaggedWriter writer{encoder};
    writer.Write('{');
    writer(method);
    for (const ScriptArgument& value : values) std::visit(writer, value.Get());
    writer.Write('}');

    record.Data.assign(record.Buffer.begin(), record.Buffer.begin() + encoder.EncodedBytes());
    // The size counts its own field as well as the body.
    record.ProtocolSize = CheckedCast<uint16_t>(sizeof record.ProtocolSize + record.Data.size());
    DovNetAgent::Instance()->Send(record);
}
