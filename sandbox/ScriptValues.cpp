/*
 * Converts between JSON and the tagged bytes of script calls. `ReadScriptCall` reads one flat
 * table of arguments into an array, each value led by a tag byte that tells its type.
 * `WriteScriptValue` goes the other way for a single value, with `Write` and `WriteTable` calling
 * each other for nested ones.
 */
#include "sandbox/ScriptValues.h"

#include <nlohmann/json.hpp>

#include "net/records/Protocol.h"

namespace sandbox {

namespace {

using Json = nlohmann::json;

Json ReadArgument(uint8_t tag, PacketDecoder& decoder) {
    switch (tag) {
        case 'N': return nullptr;
        case 'T': return true;
        case 'F': return false;
        case 'b': return decoder.UnpackByte();
        case 'h': return decoder.UnpackShort();
        case 'w': return decoder.UnpackUShort();
        case 'd': return decoder.UnpackInt();
        case 'u': return decoder.UnpackUInt();
        case 'f': return decoder.Unpack<float>();
        case 'n': return decoder.Unpack<double>();
        case 's': {
            const size_t size = decoder.UnpackUShort();
            return size == 0 ? "" : decoder.UnpackString(size, false);
        }
        // A nested table ends here too, as its opening brace is no tag of an argument.
        default: throw FormatError(Format("A script call holds the tag {0}", tag));
    }
}

void Write(const Json& value, PacketEncoder& encoder);

void WriteTable(const Json& table, PacketEncoder& encoder) {
    // An array is written as its values alone, an object as keys and values in turn. A key that
    // reads as a number is written as one: {"7": true} becomes `{;`, 'd' with 7, 'T', `}`.
    encoder.PackCStyleString(table.is_array() ? "{" : "{;", false);
    for (const auto& entry : table.items()) {
        if (table.is_object()) {
            const std::optional<int32_t> number = TryParse<int32_t>(entry.key());
            Write(number ? Json(*number) : Json(entry.key()), encoder);
        }
        Write(entry.value(), encoder);
    }
    encoder.Pack('}');
}

void Write(const Json& value, PacketEncoder& encoder) {
    // Packs the fields from left to right, so the tag goes before its value.
    const auto pack = [&](auto... fields) { (encoder.Pack(fields), ...); };
    if (value.is_structured()) return WriteTable(value, encoder);
    if (value.is_null()) return pack('N');
    if (value.is_boolean()) return pack(value.get<bool>() ? 'T' : 'F');
    // Must come before the test for any number, which floats pass as well. So 2.0 goes out as 'n',
    // 2 as 'd', and 3000000000, too large for 32 bits, as 'l'.
    if (value.is_number_float()) return pack('n', value.get<double>());
    if (value.is_number()) {
        const auto number = value.get<int64_t>();
        return std::in_range<int32_t>(number) ? pack('d', static_cast<int32_t>(number)) : pack('l', number);
    }
    const auto text = value.get<std::string>();
    // The length is in bytes, not characters.
    pack('s', CheckedCast<uint16_t>(text.size()));
    encoder.PackCStyleString(text, false);
}

}  // namespace

Json ReadScriptCall(ByteView body) {
    PacketDecoder decoder(body);
    if (decoder.UnpackByte() != '{') throw FormatError("A script call is no table");
    Json call = Json::array();
    // Only a brace in the place of a tag ends the call; one inside a string is consumed with its
    // argument.
    for (uint8_t tag; (tag = decoder.UnpackByte()) != '}';) call.push_back(ReadArgument(tag, decoder));
    return call;
}

Bytes WriteScriptValue(const Json& value) {
    Bytes bytes(Protocol::kMaxSize);
    PacketEncoder encoder(bytes);
    Write(value, encoder);
    // Cuts the buffer, made for the largest size, down to what was written.
    bytes.resize(encoder.EncodedBytes());
    return bytes;
}

}  // namespace sandbox
