/*
 * Keeps one handler per record id and passes each gateway packet whole to the handler that its
 * first byte names. A second handler for a taken id is refused until the first is removed.
 */
#include "net/DovGatewayProtocolHandler.h"

#include "base/Errors.h"
#include "base/Format.h"
#include "base/Log.h"
#include "net/DovNetAgent.h"

void DovGatewayProtocolHandler::AddHandler(B2CProto id, Handler handler) {
    Handler& slot = At(mHandlers, Underlying(id));
    if (slot) throw ArgumentError("Duplicated protocol handler registering.");
    slot = std::move(handler);
}

void DovGatewayProtocolHandler::RemoveHandler(B2CProto id) {
    if (!IsValidProtocol(id)) throw ArgumentError("Invalid protocol id.");
    mHandlers[Underlying(id)] = nullptr;
}

bool DovGatewayProtocolHandler::HandleProtocol(ByteView packet) {
    const uint8_t id = At(packet, 0);
    return Guarded(Format("Handle gateway protocol {0} failed.", id), [&] {
        // Has to come before the unchecked index into `mHandlers`. Thrown inside `Guarded`, so an
        // id out of range is logged and answered with false.
        if (!IsValidProtocol(static_cast<B2CProto>(id))) throw FormatError(Format("Invalid gateway protocol {0}", id));
        mHandlers[id](packet);
    });
}

void DovGatewayProtocolHandler::QueryQueue() {
    DovNetAgent::Instance()->Send2GateWay(DovProtocol(C2BProto::C2B_PLAYER_LOGIN_QUEUE));
}
