#include "net/DovGameServerProtocolHandler.h"

#include "base/Log.h"
#include "base/reflect/Enums.h"
#include "net/DovNetAgent.h"
#include "net/GameServerProtocolSize.h"

namespace {

/// The id and the size word.
constexpr size_t kHeadSize = 3;

/// The length of the variable-length record that `records` begins with; 0 when it states one that cannot be.
size_t MeasureRecord(ByteView records) {
    if (records.size() < kHeadSize) return 0;
    const size_t length = 1 + (records[1] | records[2] << 8);
    return length >= kHeadSize && length <= records.size() ? length : 0;
}

void ReportBadSize(S2CProto id) {
    Log::Error("DovVariableLengthProtocol gameserver protocol {0} {1}   failed. Its size does not fit the packet.",
               EnumName(id), id);
}

/// Out of the walk's way, so that a record that succeeds costs no more than its handler's call.
[[gnu::cold, gnu::noinline]] void ReportFailure(S2CProto id, const std::exception& error) {
    Log::Error("Handle gameserver protocol {0} failed. {1}", EnumName(id), error.what());
}

}  // namespace

void DovGameServerProtocolHandler::AddHandler(S2CProto id, Handler handler) {
    FreeSlotOf(id).handler = std::move(handler);
}

void DovGameServerProtocolHandler::AddHandler(S2CProto id, Handler handler, const std::type_info& type,
                                              std::unique_ptr<IProtoPool> pool) {
    AddHandler(id, std::move(handler));
    if (pool) ProtoFactory::AddProtoPool(type, std::move(pool));
}

void DovGameServerProtocolHandler::RemoveHandler(S2CProto id) { SlotOf(id) = {}; }

bool DovGameServerProtocolHandler::IsValidProtocol(S2CProto id) {
    return Underlying(id) >= kFirstId && Underlying(id) <= kLastId;
}

DovGameServerProtocolHandler::Slot& DovGameServerProtocolHandler::SlotOf(S2CProto id) {
    if (!IsValidProtocol(id)) throw ArgumentError("Invalid protocol id.");
    return mSlots[Underlying(id)];
}

DovGameServerProtocolHandler::Slot& DovGameServerProtocolHandler::FreeSlotOf(S2CProto id) {
    Slot& slot = SlotOf(id);
    if (slot.function || slot.handler) throw ArgumentError("Duplicated protocol handler registering.");
    // The walk steps over a record of fixed size unread, so its handler would never run.
    const std::optional<int32_t> size = GameServerProtocolSize::GetSize(id);
    if (size && *size != GameServerProtocolSize::kVariable)
        throw ArgumentError(Format("Protocol {0} has a fixed size, and is never handled.", EnumName(id)));
    return slot;
}

// In line in the walk, where it runs for every record.
[[gnu::always_inline]] inline bool DovGameServerProtocolHandler::Handle(S2CProto id, ByteView body) {
    try {
        const Slot& slot = mSlots[Underlying(id)];
        if (slot.function)
            slot.function(body);
        else
            slot.handler(body);
        return true;
    } catch (const std::exception& error) {
        ReportFailure(id, error);
        return false;
    }
}

// On a cache line of its own, as the rest of the record road's hot functions.
[[gnu::aligned(64)]] bool DovGameServerProtocolHandler::HandleProtocol(ByteView packet) {
    bool hasRead = false;
    const Ref<DovNetAgent> agent = DovNetAgent::Instance();
    while (!packet.empty() && agent && agent->NetConnectionState == DovNetAgent::ConnectionState::GameServer) {
        const auto id = static_cast<S2CProto>(packet.front());
        const std::optional<int32_t> size = GameServerProtocolSize::GetSize(id);
        if (!size) throw FormatError(Format("Invalid protocol, id = {0}.", EnumName(id)));
        if (*size != GameServerProtocolSize::kVariable) {
            hasRead |= std::cmp_less_equal(*size, packet.size());
            packet = packet.subspan(std::min<size_t>(*size, packet.size()));
            continue;
        }
        const size_t length = MeasureRecord(packet);
        if (length == 0) {
            ReportBadSize(id);
            break;
        }
        hasRead |= Handle(id, packet.subspan(kHeadSize, length - kHeadSize));
        packet = packet.subspan(length);
    }
    return hasRead;
}
