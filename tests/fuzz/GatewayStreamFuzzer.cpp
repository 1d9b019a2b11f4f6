#include "fuzz/Fuzzer.h"
#include "net/DovGatewayProtocolHandler.h"
#include "support/game/FedAgent.h"

static const Fuzzer kFuzzer("GatewayStream", [](ByteView input) {
    const Ref<DovNetAgent> agent = FedAgent(DovNetAgent::ConnectionState::Gateway);
    // With no state stack to change, the role list would not be read at all.
    agent->GatewayProtocolHandler->RemoveHandler(B2CProto::B2C_RETURN_ROLE_LIST);
    agent->GatewayProtocolHandler->AddHandler(B2CProto::B2C_RETURN_ROLE_LIST, &Protocol::Read<CharacterListData>);
    FeedStream(*agent, input);

    // The same bytes where the seed packet is due.
    agent->Close();
    FeedStream(*agent, input);
});
