// Recharge: the web service lists the products and takes orders; the payment's notice, which the host's stand-in
// sends once it has "charged", gives the role the ingots of its order on the game server.

#include "sandbox/features/Recharge.h"

#include <mutex>

#include <nlohmann/json.hpp>

#include "base/Json.h"
#include "sandbox/Sandbox.h"
#include "sandbox/features/Bag.h"

namespace sandbox {
namespace {

using Json = nlohmann::json;

// Web handlers and the game server's timer meet in one Ledger held in the game's state. An
// accepted order is stored under a new serial, the payment notice marks it paid and queues a copy,
// and Deliver empties that queue to give ingots to the session whose role has the order's GUID.
// The ledger's mutex is held for each use of its fields, and the web handlers never touch a
// session themselves.
constexpr int32_t kRefused = 3;

// A row of the fixed catalogue. Deliver gives value as ingots only for type 1; the other fields,
// apart from id, serve the product list.
struct Product {
    const char* id;
    const char* logicId;
    int32_t type;
    const char* name;
    const char* chargePoint;
    int32_t price;
    int32_t value;
    int32_t order;
    int32_t vipLimit;
};

constexpr Product kProducts[] = {
    {"wf.ingot.60", "ingot60", 1, "六十元寶", "", 600, 60, 1, 0},
    {"wf.ingot.300", "ingot300", 1, "三百元寶", "", 3000, 300, 2, 0},
    {"wf.ingot.680", "ingot680", 1, "六百八十元寶", "", 6800, 680, 3, 0},
    {"wf.ingot.3280", "ingot3280", 1, "三千二百八十元寶", "", 32800, 3280, 4, 3},
    {"wf.monthcard", "monthcard", 2, "月卡", "月卡", 3000, 0, -1, 0},
};

// productId was found in the catalogue before the order was stored, and paid goes from false to
// true once.
struct Order {
    std::string roleGuid;
    std::string productId;
    bool paid = false;
};

/// Shared by the web service's threads and the game server's.
struct Ledger {
    std::mutex mutex;
    // Keyed by serial. Paid orders stay here, so a repeated notice finds its order already paid.
    std::map<std::string, Order> orders;
    int32_t lastSerial = 0;
    // Empty while orders are taken; otherwise the message that every new order gets back.
    std::string refusal;
    /// Paid orders that the game server has yet to deliver.
    std::vector<Order> due;
};

// Compares the text of the ids, and gives null for an unknown one. The pointer leads into the
// constant table, so it stays valid.
const Product* Find(const std::string& id) {
    const Product* found = std::ranges::find(kProducts, id, &Product::id);
    return found == std::end(kProducts) ? nullptr : found;
}

WebService::Reply ProductList() {
    Json products = Json::array();
    for (const Product& product : kProducts)
        products.push_back({{"Id", product.id},
                            {"LogicId", product.logicId},
                            {"Type", product.type},
                            {"Name", product.name},
                            {"RechargePoint", product.chargePoint},
                            {"Price", product.price},
                            {"Value", product.value},
                            {"Order", product.order},
                            {"VipLimit", product.vipLimit}});
    return {products.dump()};
}

WebService::Reply TakeOrder(Ledger& ledger, const WebService::Request& request) {
    const Json asked = ReadJson(request.body);
    const std::string productId = asked.value("CommodityId", "");
    // Held from the check of the refusal to the storing of the order, so two requests at once
    // can't draw the same serial.
    const std::lock_guard lock(ledger.mutex);
    if (!ledger.refusal.empty() || !Find(productId)) {
        const std::string message = ledger.refusal.empty() ? "沒有這件商品" : ledger.refusal;
        return {Json{{"result", kRefused}, {"msg", message}}.dump()};
    }
    // The number rises only for an accepted order; refusals use none up.
    const std::string serial = Format("WO{0:D6}", ++ledger.lastSerial);
    ledger.orders[serial] = {asked.value("RoleGuid", ""), productId};
    const Json sdkData{{"extension", "sandbox"}, {"payed_url", ""}};
    return {
        Json{{"result", "0"}, {"msg", ""}, {"order_serial", serial}, {"commodity_id", productId}, {"sdk_data", sdkData}}
            .dump()};
}

WebService::Reply TakePayment(Ledger& ledger, const WebService::Request& request) {
    const Json notice = ReadJson(request.body);
    const std::lock_guard lock(ledger.mutex);
    const auto order = ledger.orders.find(notice.value("Order", ""));
    // The test for the end must come first, since the other two read the order found.
    if (order == ledger.orders.end() || order->second.paid || order->second.productId != notice.value("ProductId", ""))
        return {Json{{"result", kRefused}}.dump(), "application/json", 400};
    order->second.paid = true;
    ledger.due.push_back(order->second);
    return {Json{{"result", 0}}.dump()};
}

void Deliver(GameServer& game, Ledger& ledger) {
    std::vector<Order> due;
    {
        // Swapping under the lock takes each paid order once, and the ingots are then given
        // without making web requests wait.
        const std::lock_guard lock(ledger.mutex);
        due.swap(ledger.due);
    }
    for (const Order& order : due) {
        const Product* product = Find(order.productId);
        for (Session* session : game.Players())
            if (session->role->Guid() == order.roleGuid && product)
                GiveMoney(*session, eCurrencyType::EC_TYPE_YUANBAO, product->type == 1 ? product->value : 0);
    }
}

constexpr double kDeliveryPeriod = 0.2;

const Feature kRechargeFeature("Recharge", [](Sandbox& sandbox) {
    Ledger* ledger = &sandbox.game.state.Get<Ledger>();
    sandbox.web.On("/account/client/strengthen/commodities/", [](const auto&) { return ProductList(); });
    sandbox.web.On("/account/client/strengthen/orders/",
                   [ledger](const WebService::Request& request) { return TakeOrder(*ledger, request); });
    sandbox.web.On("/main/strengthen/payed/",
                   [ledger](const WebService::Request& request) { return TakePayment(*ledger, request); });
    GameServer& game = sandbox.game;
    game.Every(kDeliveryPeriod, [&game, ledger] { Deliver(game, *ledger); });
});

}  // namespace

// Orders already taken can still be paid and delivered; only TakeOrder looks at the message.
void RefuseRechargeOrders(GameServer& game, const std::string& message) {
    Ledger& ledger = game.state.Get<Ledger>();
    const std::lock_guard lock(ledger.mutex);
    ledger.refusal = message;
}

}  // namespace sandbox
