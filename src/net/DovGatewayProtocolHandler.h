#pragma once

#include "base/Bytes.h"
#include "core/Messenger.h"
#include "net/records/RecordIds.h"

/// What the client does with each record of the gateway. A packet holds exactly one.
class DovGatewayProtocolHandler final : public Object {
public:
    /// Is given the whole record, id first.
    using Handler = Callback<ByteView>;

    /// These three, and the handlers themselves, are the session's: see GatewayHandlerTable.cpp.
    DovGatewayProtocolHandler();
    ~DovGatewayProtocolHandler() override;

    void Initialize();
    /// Throws `ArgumentError` for an id that has a handler.
    void AddHandler(B2CProto id, Handler handler);
    void RemoveHandler(B2CProto id);
    static bool IsValidProtocol(B2CProto id) { return id > B2CProto::B2C_PROTOCOL_BEGIN && id < B2CProto::B2C_NUM; }

    /// Logs whatever goes wrong, and gives whether the record was read.
    bool HandleProtocol(ByteView packet);

    /// Asks how long the queue before the game server is.
    static void QueryQueue();

private:
    std::array<Handler, static_cast<size_t>(B2CProto::B2C_NUM)> mHandlers;
};
