#pragma once

#include <optional>
#include <string>

#include "assets/SoleComponent.h"
#include "base/Dictionary.h"
#include "base/List.h"
#include "data/TableHandler.h"
#include "engine/scene/Routine.h"

class RunningRoutine;

/// One product of the recharge web service.
class REFLECTED IAPProduct final : public Object {
public:
    /// Currency products grant `GoldMoney`; any other type counts as one piece.
    static constexpr int32_t kCurrencyType = 1;

    std::string ProductName;
    /// Shown in place of the name when there is one.
    std::string ChargePoint;
    /// The payment's product id.
    std::string ProductID;
    /// The game's own id of the product.
    std::string InernalProductID;
    int32_t GoldMoney = 0;
    /// In hundredths of the money unit.
    int32_t Price = 0;
    int32_t ProductType = 0;
    /// Below 0 keeps the product out of the common list.
    int32_t Order = 0;
    /// The VIP level needed to see it; below 1, none.
    int32_t vipLimit = 0;

    IAPProduct() = default;
    IAPProduct(std::string productId, std::string internalId, int32_t price, int32_t gems, int32_t proType,
               std::string productName, std::string strChargePoint);

    std::string GetProductName() const { return ChargePoint.empty() ? ProductName : ChargePoint; }
    /// The recharge bonus, 0 without one.
    int32_t GetReturnMoney() const;
    /// The bonus's currency, 2 without one.
    int32_t GetReturnType() const;
    /// Whether the bonus is still to be had.
    bool showExtraMoney() const;
    /// By `Order`, lower first; throws for none.
    int32_t CompareTo(const Ref<IAPProduct>& obj) const;

private:
    /// By the internal id, or the product id when that is empty.
    const std::string& BonusKey() const { return InernalProductID.empty() ? ProductID : InernalProductID; }
};

/// Buying currency and recharge products with real money: the product list and the orders of the recharge web
/// service, the hand-over of an order to the host's payment, and the recharge bonuses of the table "rechargereturn".
class REFLECTED IAPManager final : public SoleComponent<IAPManager> {
public:
    /// A recharge bonus, from the table "rechargereturn".
    class REFLECTED RechargeReturn final : public Object {
    public:
        std::string mInternerProductId;
        /// The task value that marks the bonus as taken.
        int32_t nId = 0;
        int32_t nReturn = 0;
        int32_t nMoneyType = 0;
    };

    /// The task value group of the bonus flags.
    static constexpr int32_t TASKGROUP = 4523;

    /// Made on first use, under the root client object.
    static IAPManager& Instance();

    /// By internal product id. Static, since the table loads on the loader's thread, before any scene object.
    static inline Dictionary<std::string, Ref<RechargeReturn>> dicRechargeReturn;
    NOT_REFLECTED static void OnLoadConfig(std::string_view szName, ByteView data);

    /// Products by product id.
    Dictionary<std::string, Ref<IAPProduct>> ProducList;
    /// The last payment handed to the host.
    std::string curPayedInfo;

    /// Asks the web service for the products, in place of an earlier request for them that has not ended.
    void GetProductList();
    /// The currency products that the player may see, by `Order`; none, asking for the list, while there is none.
    std::optional<List<Ref<IAPProduct>>> CommonProductList();
    const std::string& GetCurRechargeId() const { return _curProductId; }
    void DoIapBuy(std::string productId, int32_t productType);
    void GetOrderAndPay(const std::string& productId);
    NOT_REFLECTED void DoPay(const std::string& productId, const std::string& order, const std::string& sdkData);
    static int32_t getChargeItemCount(const Ref<IAPProduct>& iap);
    static Ref<RechargeReturn> GetRmbReturnInfo(const std::string& productId);
    void OnRechargeSuccess() {}

    /// What the product list's reply sets; throws at the first element that is malformed, keeping the products before
    /// it.
    NOT_REFLECTED void OnProductList(const std::string& body);
    /// What an order's reply does.
    NOT_REFLECTED void OnOrder(const std::string& body);
    /// The user id of an order: the first part of the session id, or the fallback.
    NOT_REFLECTED static std::string OrderUserId(const std::string& sessionId);

private:
    Routine RequestProductList(std::string url);
    void AnnounceProducts();
    Routine RequestOrder(std::string url, std::string body);
    static std::string Address(std::string_view format);

    /// Internal product id to product id.
    Dictionary<std::string, std::string> _internalCommodities;
    std::string _curProductId;
    Ref<RunningRoutine> mListRoutine;
};
