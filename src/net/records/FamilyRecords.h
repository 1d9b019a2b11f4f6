#pragma once

#include "base/Errors.h"
#include "net/records/Protocol.h"

namespace FamilyWarehouse {

/// A request to the family warehouse: its sub-id, and the request's message, which is never empty.
struct FamilyWarehouseProtoHeader : DovVariableLengthProtocol {
    FamilyWarehouseProtoHeader() : DovVariableLengthProtocol(C2SProto::c2s_family_warehouse) {}

    uint8_t proto_id = 0;
    Bytes data;

private:
    void Fields(Wire& wire) override {
        if (!wire.IsReading() && data.empty()) throw ArgumentError("Size must be larger than 0.");
        wire(proto_id);
        wire.Rest(data);
    }
};

}  // namespace FamilyWarehouse
