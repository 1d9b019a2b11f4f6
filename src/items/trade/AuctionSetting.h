#pragma once

#include <string>

#include "base/Dictionary.h"
#include "base/Marks.h"
#include "core/Singleton.h"
#include "data/TableHandler.h"

class Item;

/// One kind of good of the auction house, from the table "autiongoods".
class REFLECTED AuctionGoodSetting final : public Object {
public:
    std::string goodName;
    int32_t kindType = 0;
    int32_t genre = 0, detailType = 0, particular = 0, level = 0;
    /// Items in one good.
    int32_t count = 0;
    /// Of the bids.
    int32_t currentType = 0;
    int32_t basePrice = 0;
    int32_t oneTimePrice = 0;
    int32_t duration = 0;
    /// What is paid out when the good is not sold.
    int32_t unsoldCurrentType = 0;
    int32_t unsoldPrice = 0;

    /// An item to show the good by; none when its template is unknown.
    Ref<Item> GetItem() const;
};

/// The catalogue of the auction house: its goods and the names of their kinds.
class REFLECTED AuctionSetting final : public Singleton<AuctionSetting> {
public:
    NOT_REFLECTED void OnLoadConfig(std::string_view szName, ByteView data);

    const Dictionary<int32_t, std::string>& GetKinds() const { return auctionKind_; }
    /// Empty for an unknown kind.
    std::string GetKind(int32_t key) const { return auctionKind_.GetOr(key); }
    Ref<AuctionGoodSetting> GetGoodSetting(int32_t key) const { return goodSettings_.GetOr(key); }

private:
    void LoadAuctionGoods(ByteView data);
    void LoadAuctionKinds(ByteView data);

    Dictionary<int32_t, std::string> auctionKind_;
    Dictionary<int32_t, Ref<AuctionGoodSetting>> goodSettings_;
};
