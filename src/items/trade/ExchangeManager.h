#pragma once

#include "base/Bytes.h"
#include "base/Log.h"
#include "core/Singleton.h"

class Item;
struct PetItem;
class WineRuneItem;

namespace Kprotocol {
class Commodity;
}

/// The player market's side of the mall records: its requests, its replies by kind, and the goods inside offers.
class ExchangeManager final : public Singleton<ExchangeManager> {
public:
    /// A reply: its kind, then its message.
    static void HandleExchangeProtocol(ByteView) { Unbuilt("ExchangeManager::HandleExchangeProtocol"); }

    // ---- The goods of an offer, by its kind. A payload that does not parse throws `FormatError`

    static bool IsPet(const Kprotocol::Commodity& commodity);
    static bool IsItem(const Kprotocol::Commodity& commodity);
    static bool IsWineRune(const Kprotocol::Commodity& commodity);
    static Ref<PetItem> GetPet(const Kprotocol::Commodity& commodity);
    /// Not registered with the items; none when its template is unknown.
    static Ref<Item> GetItem(const Kprotocol::Commodity& commodity);
    static Ref<WineRuneItem> GetWineItem(const Kprotocol::Commodity& commodity);
};
