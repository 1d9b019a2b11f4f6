/*
 * Recharge products are fetched from a web server, offered to the shop windows and bought through
 * the platform's payment module. GetProductList fills ProducList and the map from internal to
 * public ids, then announces the change. A purchase runs from DoIapBuy to GetOrderAndPay, which
 * either lets the game server settle it from a balance or asks the web server for an order;
 * OnOrder then passes the reply to DoPay, which starts the payment. Bonuses come from a separate
 * config table that products look up by key. The product list must have arrived before a purchase
 * can begin.
 */
#include "items/trade/IAPManager.h"

#include <nlohmann/json.hpp>

#include "base/Errors.h"
#include "base/Format.h"
#include "base/Json.h"
#include "base/Log.h"
#include "base/Numbers.h"
#include "base/Text.h"
#include "core/Messenger.h"
#include "core/defines/ClientConfig.h"
#include "core/defines/ClientHooks.h"
#include "core/defines/ServerInfo.h"
#include "core/sdk/NtModule.h"
#include "data/StringsMgr.h"
#include "data/TabFileEx.h"
#include "engine/scene/SceneObject.h"
#include "engine/web/WebRequest.h"
#include "host/Analytics.h"
#include "host/HostServices.h"
#include "items/ItemEvents.h"
#include "lua/LuaScriptMgr.h"
#include "lua/LuaValues.h"
#include "net/DovNetAgent.h"
#include "net/RemoteProcedureCall.h"
#include "ui/UIManager.h"
#include "world/npc/Npc.h"
#include "world/player/Player.h"

namespace {

using Json = nlohmann::json;

// Address fills the product and order formats: {0} is the permission path, {1} the SDK id and {2}
// the channel code. kPayedFormat is filled in DoPay with a different base, the client's httpUrl.
constexpr std::string_view kProductListFormat = "{0}/client/strengthen/commodities/{1}/{2}";
constexpr std::string_view kOrderFormat = "{0}/client/strengthen/orders/{1}/{2}";
constexpr std::string_view kPayedFormat = "{0}/strengthen/payed/";
constexpr std::string_view kFallbackUserId = "vornuserId";
constexpr int32_t kNotFound = 404;
// What GetReturnType answers for a product without a bonus entry.
constexpr int32_t kNoBonusType = 2;
// Prices are whole hundredths of a unit: 600 stands for 6.0. Being a double, the constant keeps
// fractions, so 650 gives 6.5.
constexpr double kCentsPerUnit = 100;

// Only the numeric columns are bound here; OnLoadConfig reads the text key szProductId by itself.
constexpr TabField<IAPManager::RechargeReturn, int32_t> kBonusNumbers[] = {
    {"nCustomId", &IAPManager::RechargeReturn::nId},
    {"nReturn", &IAPManager::RechargeReturn::nReturn},
    {"MoneyType", &IAPManager::RechargeReturn::nMoneyType},
};

/// A reply that lacks a member, or is no object, is malformed.
const Json& MemberAt(const Json& object, const char* key) {
    // For anything but an object, found is set to end(), so the next line covers both cases. The
    // returned reference points into the parsed document and lives no longer than it.
    const auto found = object.is_object() ? object.find(key) : object.end();
    if (found == object.end()) throw FormatError(Format("The reply has no \"{0}\"", key));
    return *found;
}

/// A member whose JSON text is a decimal integer: a number, not a text of one.
int32_t IntegerAt(const Json& element, const char* key) {
    const Json& member = MemberAt(element, key);
    // 12 passes, while 12.0 and the text "12" are refused by their JSON type. A whole number too
    // large for int32_t, such as 3000000000, fails in the parse instead of being cut down.
    const std::optional<int32_t> value = member.is_number_integer() ? TryParse<int32_t>(member.dump()) : std::nullopt;
    if (!value) throw FormatError(Format("The reply's \"{0}\" is no whole number: {1}", key, member.dump()));
    return *value;
}

std::string TextAt(const Json& element, const char* key) {
    const Json& member = MemberAt(element, key);
    if (!member.is_string()) throw FormatError(Format("The reply's \"{0}\" is no text: {1}", key, member.dump()));
    return member.get<std::string>();
}

/// One element of the product list: the names, the ids and the charge point are texts, the rest whole numbers.
Ref<IAPProduct> ProductOf(const Json& element) {
    // The first missing or mistyped member throws, so a half-filled product never gets out. All
    // nine members are required.
    const Ref<IAPProduct> product = New<IAPProduct>();
    product->ProductID = TextAt(element, "Id");
    product->InernalProductID = TextAt(element, "LogicId");
    product->ProductType = IntegerAt(element, "Type");
    product->ProductName = TextAt(element, "Name");
    product->ChargePoint = TextAt(element, "RechargePoint");
    product->Price = IntegerAt(element, "Price");
    product->GoldMoney = IntegerAt(element, "Value");
    product->Order = IntegerAt(element, "Order");
    product->vipLimit = IntegerAt(element, "VipLimit");
    return product;
}

/// "result" comes as a number or as its text.
int32_t ResultOf(const Json& reply) {
    const Json& result = MemberAt(reply, "result");
    // A text is taken without its quotes and a number through its JSON form, so "0" and 0 both
    // give 0.
    return Parse<int32_t>(result.is_string() ? result.get<std::string>() : result.dump());
}

// The lenient counterpart of TextAt: a missing or null member gives an empty text, and a number
// gives its digits, 15 becoming "15". On a value that is no object, find returns end(), so that
// gives an empty text too.
std::string TextOr(const Json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end() || found->is_null()) return "";
    return found->is_string() ? found->get<std::string>() : found->dump();
}

}  // namespace

// Order and vipLimit are not among the parameters; a product built this way keeps their defaults,
// whereas ProductOf sets both from the reply.
IAPProduct::IAPProduct(std::string productId, std::string internalId, int32_t price, int32_t gems, int32_t proType,
                       std::string productName, std::string strChargePoint)
    : ProductName(std::move(productName)),
      ChargePoint(std::move(strChargePoint)),
      ProductID(std::move(productId)),
      InernalProductID(std::move(internalId)),
      GoldMoney(gems),
      Price(price),
      ProductType(proType) {}

// The bonus is looked up on each call, so a reloaded table takes effect at once. A product without
// an entry counts as having a bonus of 0.
int32_t IAPProduct::GetReturnMoney() const {
    const Ref<IAPManager::RechargeReturn> bonus = IAPManager::GetRmbReturnInfo(BonusKey());
    return bonus ? bonus->nReturn : 0;
}

int32_t IAPProduct::GetReturnType() const {
    const Ref<IAPManager::RechargeReturn> bonus = IAPManager::GetRmbReturnInfo(BonusKey());
    return bonus ? bonus->nMoneyType : kNoBonusType;
}

// Here a missing entry is logged as an error, unlike in the two getters above, which fall back
// quietly.
bool IAPProduct::showExtraMoney() const {
    const Ref<IAPManager::RechargeReturn> bonus = IAPManager::GetRmbReturnInfo(BonusKey());
    if (!bonus) {
        Log::Error("pls check rechargeReturn.txt not contain {0}", BonusKey());
        return false;
    }
    // The extra is shown only while the player's task value under the bonus's nId is still 0; a
    // bonus of 0 is not shown at all.
    return bonus->nReturn != 0 && Player::me()->GetTaskValue(IAPManager::TASKGROUP, bonus->nId) == 0;
}

int32_t IAPProduct::CompareTo(const Ref<IAPProduct>& obj) const {
    if (!obj) throw ArgumentError("IAPProduct CompareError");
    // Gives -1, 0 or 1: Order 3 against 5 is 0 - 1 = -1. Comparing instead of subtracting cannot
    // overflow for extreme values.
    return (Order > obj->Order) - (Order < obj->Order);
}

// The component is created on first use, on a new scene object under the root's owner; later calls
// find it there.
IAPManager& IAPManager::Instance() {
    if (!Exists()) SceneObject::Create("IapManager", Hooks().root()->Owner())->AddComponent<IAPManager>();
    return SoleComponent<IAPManager>::Instance();
}

void IAPManager::OnLoadConfig(std::string_view, ByteView data) {
    // Clearing first makes a reload replace the table instead of mixing old and new rows.
    dicRechargeReturn.Clear();
    const TabFileEx table(data);
    // The columns are resolved once, before the loop, and reused for each row.
    const auto numbers = FindColumns(table, kBonusNumbers);
    const TabColumn id = table.Column("szProductId");
    for (const TabRow& row : table.Rows()) {
        const Ref<RechargeReturn> bonus = New<RechargeReturn>();
        bonus->mInternerProductId = row.Text(id);
        ReadColumns(row, *bonus, numbers);
        // The key is the text of szProductId, which is what BonusKey() of a product has to match.
        dicRechargeReturn.Add(bonus->mInternerProductId, bonus);
    }
}

std::string IAPManager::Address(std::string_view format) {
    // The ids come from the host and the edition; they stay one segment of the path each.
    const Ref<DovNetAgent> agent = DovNetAgent::Instance();
    // Encoding keeps a slash or a question mark inside an id from changing the structure of the
    // URL.
    return Format(format, Hooks().permissionPath(), Text::UrlEncode(agent->SdkId),
                  Text::UrlEncode(agent->SdkChannelCode));
}

void IAPManager::GetProductList() {
    // Only an earlier list gives way: an order under way still reaches its payment.
    if (mListRoutine) StopRoutine(mListRoutine);
    // The handle is kept so that a newer request can stop this one; without that, two replies
    // could arrive and the older overwrite the newer.
    mListRoutine = StartRoutine(RequestProductList(Address(kProductListFormat)));
}

// The URL is taken by value because the coroutine outlives the call that started it; a reference
// to the caller's temporary would dangle after the first suspension.
Routine IAPManager::RequestProductList(std::string url) {
    const Ref<WebRequest> request = WebRequest::Get(std::move(url))->Send();
    co_await request->End();
    // Cleared before the reply is handled: OnProductList broadcasts, and a listener may end up in
    // GetProductList, which must not stop the routine that is still running.
    mListRoutine = nullptr;
    if (!request->Succeeded()) {
        // A server without the recharge service answers so; the game plays on without it.
        if (request->IsHttpError() && request->Status() == kNotFound)
            Log::Warning("GetProductListError:{0}", request->Error());
        else
            Log::Error("GetProductListError:{0}", request->Error());
        co_return;
    }
    try {
        OnProductList(request->Text());
    } catch (const FormatError& error) {
        // A server's mistake, which the log names once; the game plays on with the products read before it.
        Log::Warning("The product list is refused: {0}", error.what());
    }
}

void IAPManager::OnProductList(const std::string& body) {
    // Emptied before the body is parsed, so a body that is no JSON leaves no products, and the
    // next CommonProductList asks the server again.
    ProducList.Clear();
    Log::Info("ProductList:{0}", body);
    const Json products = ReadJson(body);
    _internalCommodities.Clear();
    if (!products.is_array()) throw FormatError("The product list is no array");
    // A malformed element ends the reply there: the products before it stay, and the host hears of none.
    List<std::string> ids;
    for (const Json& element : products) {
        Ref<IAPProduct> product;
        try {
            product = ProductOf(element);
        } catch (const FormatError& error) {
            // The products accepted so far are usable, so waiting windows hear of them before the
            // error goes up to RequestProductList, which logs it.
            AnnounceProducts();
            // ids holds one entry for each element already read: if the third of five fails, it
            // counts 2 and the text says "product 3 of 5".
            throw FormatError(Format("product {0} of {1}: {2}", ids.Count() + 1, products.size(), error.what()));
        }
        ids.Add(product->ProductID);
        // A product without an internal id stays out of the map and can be bought by its public id
        // only.
        if (!product->InernalProductID.empty()) _internalCommodities.Set(product->InernalProductID, product->ProductID);
        ProducList.TryAdd(product->ProductID, product);
    }
    std::string joined;
    for (const std::string& id : ids) joined = joined.empty() ? id : Format("{0}|{1}", joined, id);
    // The host gets the ids as one text, in the order of the reply: "a", "b" and "c" become
    // "a|b|c". It is told before the windows are.
    NtModule::OnGetProductData(joined);
    AnnounceProducts();
}

void IAPManager::AnnounceProducts() {
    // A window that opened while the list was on its way waits for it. An empty list is not announced, since a
    // window that hears of it would ask again at once.
    if (ProducList.Count() > 0) Messenger<>::Broadcast(MessengerKeyDefine::Key_ProductListChange);
}

// No value means that nothing is loaded and a request has just been started; the caller should
// wait for Key_ProductListChange and ask again. An empty list is a different answer: products
// exist, but none passes the filters for this player.
std::optional<List<Ref<IAPProduct>>> IAPManager::CommonProductList() {
    if (ProducList.Count() == 0) {
        GetProductList();
        return std::nullopt;
    }
    const int32_t vip = Player::me()->vipLevel;
    List<Ref<IAPProduct>> products;
    for (const auto& [id, product] : ProducList) {
        // A negative Order hides a product from this list, though it remains in ProducList and can
        // still be found for a purchase.
        if (product->ProductType != IAPProduct::kCurrencyType || product->Order < 0) continue;
        // A limit of 0 or less lets everyone through. With a limit of 3, a player of level 2 does
        // not see the product and one of level 3 does.
        if (product->vipLimit >= 1 && vip < product->vipLimit) continue;
        products.Add(product);
    }
    products.Sort([](const Ref<IAPProduct>& x, const Ref<IAPProduct>& y) { return x->CompareTo(y) < 0; });
    return products;
}

// Accepts an internal or a public id. The map translates the first kind; an id it does not hold
// goes on unchanged.
void IAPManager::DoIapBuy(std::string productId, int32_t productType) {
    if (const std::string* mapped = _internalCommodities.Find(productId)) productId = *mapped;
    List<std::string> ofType;
    for (const auto& [id, product] : ProducList)
        if (product->ProductType == productType) ofType.Add(id);
    if (ofType.Count() == 0) {
        Log::Error("Check Your PrudicList Config");
        return;
    }
    // When the type has a single product, that product is bought whatever id was passed. With
    // several, the id decides.
    if (ofType.Count() == 1) productId = ofType[0];
    GetOrderAndPay(productId);
}

// Chooses between two ways to pay. The balance comes from a Lua function, and if it covers the
// price, the game server settles the purchase and no web order is made.
void IAPManager::GetOrderAndPay(const std::string& productId) {
    if (productId.empty()) return;
    const auto balance = LuaScriptMgr::GetLuaMemberInPath<LuaFunction>("ClientEvent.HasGMMoneyNum")->Call<int32_t>();
    const Ref<IAPProduct> product = ProducList[productId];
    // A price of 600 needs a balance of 6, and 650 needs 7, since the division keeps the half. A
    // balance equal to the price is enough.
    if (static_cast<double>(product->Price) / kCentsPerUnit <= static_cast<double>(balance)) {
        // The script is given the internal id, while the web order below carries the public one.
        RemoteProcedureCall::CallServerScript("ChongZhiKaCmd", "onc2s_Activation", product->InernalProductID,
                                              product->ProductType);
        return;
    }
    _curProductId = productId;
    const Json body = {{"UserId", OrderUserId(NtModule::SessionID)},
                       {"RoleGuid", Player::me()->mGuidString},
                       {"CommodityId", productId}};
    StartRoutine(RequestOrder(Address(kOrderFormat), body.dump()));
}

// The user id is the part before the first bar: "abc|xyz" gives "abc". A session without a bar
// yields a single part and so the fallback id.
std::string IAPManager::OrderUserId(const std::string& sessionId) {
    const List<std::string> parts = Text::Split(sessionId, '|');
    return parts.Count() >= 2 ? parts[0] : std::string(kFallbackUserId);
}

// Both texts are taken by value, as in RequestProductList, since they must survive the wait. The
// handle is not stored, so a refresh of the product list leaves an order running.
Routine IAPManager::RequestOrder(std::string url, std::string body) {
    const Ref<WebRequest> request = WebRequest::Post(std::move(url), std::move(body), "text/plain")->Send();
    co_await request->End();
    if (!request->Succeeded()) {
        Log::Error("LoadOrder:{0}", request->Error());
        co_return;
    }
    OnOrder(request->Text());
}

void IAPManager::OnOrder(const std::string& body) {
    const Json reply = ReadJson(body);
    const int32_t result = ResultOf(reply);
    const std::string message = TextOr(reply, "msg");
    // Any result other than 0 ends the purchase here, before the payment module is touched; the
    // player sees the server's message after a localized prefix.
    if (result != 0) {
        // The reply's payment data is not the log's to keep.
        Log::Error("Order:{0} {1}", result, message);
        UIManager::PushScreenTip(StringsMgr::Get("IAPManager_0") + message);
        return;
    }
    const auto sdkData = reply.find("sdk_data");
    // The product is chosen by the id in the reply, not by _curProductId. The SDK data goes on as
    // JSON text, with "{}" standing in when the member is absent, so DoPay can always parse it.
    DoPay(TextOr(reply, "commodity_id"), TextOr(reply, "order_serial"),
          sdkData == reply.end() ? std::string("{}") : sdkData->dump());
}

void IAPManager::DoPay(const std::string& productId, const std::string& order, const std::string& sdkData) {
    // The list may have been replaced while the order was under way, so the product can be gone;
    // the player is then told and no payment starts.
    const Ref<IAPProduct> product = ProducList.GetOr(productId);
    if (!product) {
        UIManager::PushScreenTip(StringsMgr::Get("IAPManager_1"));
        return;
    }
    const Ref<Player>& me = Player::me();
    const ClientHooks& client = Hooks();
    const Ref<ServerInfo> server = client.currentServer();
    const Json extra = ReadJson(sdkData);
    // An ordered object keeps the members in the order they are assigned, where a plain one would
    // sort them by name.
    nlohmann::ordered_json payment;
    // The amount goes out in whole units, so a price of 600 becomes 6.0.
    payment["Mount"] = static_cast<double>(product->Price) / kCentsPerUnit;
    payment["Count"] = getChargeItemCount(product);
    payment["ItemName"] = product->ProductName;
    payment["ChargePoint"] = product->ChargePoint;
    payment["Url"] = Format(kPayedFormat, client.httpUrl());
    payment["ProductId"] = productId;
    payment["RoleId"] = ToText(me->RoleId);
    payment["RoleLevel"] = me->GetLevel();
    payment["RoleName"] = me->GetPlayerName();
    payment["serverId"] = ToText(server->MergeServerId);
    payment["serverName"] = server->InternalName;
    payment["VipLevel"] = ToText(me->vipLevel);
    // In the U8 edition the order number and the extension both come from the SDK data; elsewhere
    // the order is the server's serial, and a PayedUrl is added.
    if (EditionSettings::sdkType != SdkType::U8) {
        payment["Order"] = order;
        payment["Extension"] = TextOr(extra, "extension");
        payment["PayedUrl"] = TextOr(extra, "payed_url");
    } else {
        payment["Extension"] = TextOr(extra, "U8Extension");
        payment["Order"] = TextOr(extra, "U8OrderId");
    }
    // The text is kept in curPayedInfo, so the member holds exactly what the payment module was
    // given.
    curPayedInfo = payment.dump();
    NtModule::StartBuyProduct(curPayedInfo);

    // A player may have no npc at this point; the event then carries an empty guild name and camp
    // 0.
    const Ref<Npc>& npc = me->npc;
    // The event marks that a payment was started, not that it succeeded. Its Order is the server's
    // serial in each edition, even where the payment itself carries the U8 order number.
    HostServices::analytics->Track("StartPay",
                                   {{"roleName", me->GetPlayerName()},
                                    {"roleLevel", int64_t{me->GetLevel()}},
                                    {"roleId", me->mGuidString},
                                    {"roleGoldMoney", int64_t{me->goldMoney}},
                                    {"roleBindYuan", int64_t{me->GetMyECNum(eCurrencyType::EC_TYPE_BANGYUAN)}},
                                    {"roleVipLevel", int64_t{me->vipLevel}},
                                    {"roleGuildName", npc ? npc->FamilyName : std::string()},
                                    {"zoneName", server->InternalName},
                                    {"zoneId", int64_t{server->MergeServerId}},
                                    {"Camp", int64_t{npc ? npc->camp : 0}},
                                    {"BattlePoint", int64_t{me->curBattlePoint}},
                                    {"Job", int64_t{me->GetFactionId()}},
                                    {"Sex", int64_t{me->GetSex()}},
                                    {"ProductId", productId},
                                    {"Order", order},
                                    {"PayType", int64_t{product->ProductType}},
                                    {"Price", int64_t{product->Price}}});
}

// Currency is counted by the amount it grants, so a product worth 60 has a count of 60; any other
// product counts as one piece.
int32_t IAPManager::getChargeItemCount(const Ref<IAPProduct>& iap) {
    return iap->ProductType == IAPProduct::kCurrencyType ? iap->GoldMoney : 1;
}

// Gives null for an unknown key, which the callers in IAPProduct test before they read the bonus.
Ref<IAPManager::RechargeReturn> IAPManager::GetRmbReturnInfo(const std::string& productId) {
    return dicRechargeReturn.GetOr(productId);
}
