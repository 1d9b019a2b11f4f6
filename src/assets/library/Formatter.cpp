#include "assets/library/Formatter.h"

#include <nlohmann/json.hpp>

#include "base/Errors.h"

namespace ZebPack::Formatter {

Bytes Serialize(const nlohmann::json& obj) { return nlohmann::json::to_cbor(obj); }

nlohmann::json Deserialize(ByteView by) {
    nlohmann::json obj = nlohmann::json::from_cbor(by.begin(), by.end(), /*strict=*/true, /*allow_exceptions=*/false);
    if (obj.is_discarded()) throw FormatError("The bytes hold no serialized object");
    return obj;
}

nlohmann::json Deserialize(ByteView by, int32_t offset, int32_t size) {
    CheckIndex(offset, std::ssize(by) + 1);
    CheckIndex(size, std::ssize(by) - offset + 1);
    return Deserialize(by.subspan(offset, size));
}

}  // namespace ZebPack::Formatter
