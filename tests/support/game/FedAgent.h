#pragma once

#include "net/DovNetAgent.h"
#include "net/socket/DovEncipher.h"

/// The process's agent with no socket, in the given stage and past the seed packet; its bytes come by
/// `NetClient->Feed`. It never follows a record to another address. It unscrambles with the key 0, which under the
/// default scrambler leaves the bytes as they are.
Ref<DovNetAgent> FedAgent(DovNetAgent::ConnectionState stage, DovEncipher::Settings scrambler = {});

/// A payload behind its length.
Bytes Framed(ByteView payload);

/// Feeds a stream in small pieces, going on after errors as the agent's poll does.
void FeedStream(DovNetAgent& agent, ByteView stream);
