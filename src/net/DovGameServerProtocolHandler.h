#pragma once

#include <concepts>

#include "base/Delegate.h"
#include "net/ProtoFactory.h"
#include "net/records/RecordIds.h"

/// Walks a game server's packet, and hands the body of each record to the handler of its id.
class DovGameServerProtocolHandler final : public Object {
public:
    /// The body lasts only as long as the call.
    using Handler = Callback<ByteView>;
    /// A handler that is a plain function, which the walk calls without a delegate: the records that come by the
    /// thousand go there.
    using Function = void (*)(ByteView);

    /// Registers everything that the client understands; see GameServerHandlerTable.cpp.
    void Initialize();

    /// Throws `ArgumentError` for an id that is invalid, has a handler, or names a record of fixed size.
    void AddHandler(S2CProto id, Handler handler);
    /// The same, for a plain function.
    template <class F>
        requires std::same_as<F, Function>
    void AddHandler(S2CProto id, F function) {
        Slot& slot = FreeSlotOf(id);
        slot.function = function;
    }
    /// Also registers the pool of the handler's messages, which stays when the handler goes.
    void AddHandler(S2CProto id, Handler handler, const std::type_info& type, std::unique_ptr<IProtoPool> pool);
    void RemoveHandler(S2CProto id);
    static bool IsValidProtocol(S2CProto id);

    /// A failing handler is logged, and the next record follows. The rest of the packet is dropped after a record
    /// that cannot be measured, or once the agent has left the game server. Throws for an id that no server sends.
    /// Whether any record was read.
    bool HandleProtocol(ByteView packet);

private:
    static constexpr uint8_t kFirstId = 33;
    static constexpr uint8_t kLastId = 253;

    /// Holds one of the two, or neither.
    struct Slot {
        Function function = nullptr;
        Handler handler;
    };

    Slot& SlotOf(S2CProto id);
    /// Throws when the id is invalid, has a handler, or names a record of fixed size.
    Slot& FreeSlotOf(S2CProto id);
    bool Handle(S2CProto id, ByteView body);

    std::array<Slot, kLastId + 1> mSlots;
};
