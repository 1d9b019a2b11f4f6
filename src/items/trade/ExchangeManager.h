#pragma once

#include "base/Bytes.h"
#include "base/Log.h"
#include "core/Singleton.h"

/// The player market's side of the mall records: its requests, and its replies by kind.
class ExchangeManager final : public Singleton<ExchangeManager> {
public:
    /// A reply: its kind, then its message.
    static void HandleExchangeProtocol(ByteView) { Unbuilt("ExchangeManager::HandleExchangeProtocol"); }
};
