/*
 * Feeds the input as a stream to an agent in the game-server state.
 */
#include "fuzz/Fuzzer.h"
#include "support/game/FedAgent.h"

static const Fuzzer kFuzzer("GameStream", [](ByteView input) {
    FeedStream(*FedAgent(DovNetAgent::ConnectionState::GameServer), input);
});
