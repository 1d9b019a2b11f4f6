/*
 * Builds market offers, either from the server's messages or from the player's own goods, and
 * answers questions about them: name, colour, count and whether the goods are there. An offer from
 * the wire has its payload decoded by its data type, and may come out with no payload at all, so
 * readers test the payload or ask HasGoods first. Wire offers are made in objects taken from a
 * shared queue of spares, which ReturnOffer refills; offers of the player's own goods are newly
 * made. The catalogue's kinds of goods look up their name and quality on first use and keep them.
 */
#include "items/trade/CommodityItem.h"

#include "activities/pets/PetItem.h"
#include "activities/pets/PetsSetting.h"
#include "activities/pets/PlayerPets.h"
#include "base/Immortal.h"
#include "base/Log.h"
#include "base/Queue.h"
#include "engine/scene/Time.h"
#include "items/Item.h"
#include "items/ItemManager.h"
#include "items/tables/ItemSetting.h"
#include "items/tables/ItemTemplates.h"
#include "items/trade/ExchangeManager.h"
#include "lua/LuaScriptMgr.h"
#include "lua/LuaValues.h"
#include "net/ProtoFactory.h"
#include "net/ProtoPoolBase.h"
#include "net/records/PacketDecoder.h"
#include "proto/kprotocol.pb.h"
#include "world/player/Player.h"

namespace {

constexpr std::string_view kWingRuneDataPath = "WingFuZhenMgr.GetWingRuneData";
/// A few pages' worth.
constexpr int32_t kSpareOffersKept = 200;

/// The offers of replaced listings that nothing held any more, made new again.
Queue<Ref<CommodityItem>>& SpareOffers() { return Immortal<Queue<Ref<CommodityItem>>, CommodityItem>(); }

std::string Colored(PropQuality quality, std::string_view name) {
    return ItemManager::GetColorStr(name, quality, false);
}

/// What the scripts know of a rune: its quality and name.
std::optional<std::pair<PropQuality, std::string>> WingRuneLook(int32_t runeId) {
    // The script function is looked up anew at each call. No function or no table for the rune
    // both give an empty result, which ColorName turns into an empty name.
    const Ref<LuaFunction> lookUp = LuaScriptMgr::GetLuaMemberInPath<Ref<LuaFunction>>(kWingRuneDataPath);
    if (!lookUp) return std::nullopt;
    const Ref<LuaTable> data = lookUp->Call<Ref<LuaTable>>(runeId);
    if (!data) return std::nullopt;
    return std::pair{static_cast<PropQuality>(data->Get<int32_t>("nRuneQuality")), data->Get<std::string>("sRuneName")};
}

}  // namespace

// ---- Wing runes

Ref<WineRuneItem> WineRuneItem::CreateItem(ByteView data, int32_t offset) {
    // The sign is tested before the cast, because a negative offset would become a huge size.
    // Passing this test also means that the three head bytes can be read.
    if (offset < 0 || data.size() < static_cast<size_t>(offset) + kHeadSize) return nullptr;
    const ByteView rest = data.subspan(static_cast<size_t>(offset));
    // The count is read ahead of the decoder so that the whole length can be checked before
    // anything is unpacked. Two magics, for example, need 3 + 2 * 12 = 27 bytes from the offset
    // on; bytes beyond that are ignored.
    const size_t count = rest[2];
    if (rest.size() < kHeadSize + count * kMagicSize) return nullptr;
    PacketDecoder decoder(rest);
    const Ref<WineRuneItem> rune = New<WineRuneItem>();
    rune->RuneId = decoder.Unpack<uint16_t>();
    // Steps over the count, already taken from rest[2], so that the decoder stands at the first
    // magic.
    decoder.Unpack<uint8_t>();
    for (size_t index = 0; index < count; ++index) {
        std::array<int32_t, 5>& magic = rune->WineMagics.Add({});
        // The widths must add up to kMagicSize, 2 + 4 + 2 + 2 + 2 = 12, or the length check above
        // no longer covers these reads. Only value 1 is 32 bits wide.
        magic[0] = decoder.Unpack<int16_t>();
        magic[1] = decoder.Unpack<int32_t>();
        magic[2] = decoder.Unpack<int16_t>();
        magic[3] = decoder.Unpack<int16_t>();
        magic[4] = decoder.Unpack<int16_t>();
    }
    // This byte form carries no id of the rune itself, so Id stays 0; GetWineItem fills it from
    // the message.
    return rune;
}

// ---- Payloads of the wire's offers

bool ExchangeManager::IsPet(const Kprotocol::Commodity& commodity) {
    return commodity.data_type() == static_cast<int32_t>(eCommodityType::PetItem);
}

bool ExchangeManager::IsItem(const Kprotocol::Commodity& commodity) {
    return commodity.data_type() == static_cast<int32_t>(eCommodityType::PropItem);
}

bool ExchangeManager::IsWineRune(const Kprotocol::Commodity& commodity) {
    return commodity.data_type() == static_cast<int32_t>(eCommodityType::WingRuneItem);
}

Ref<PetItem> ExchangeManager::GetPet(const Kprotocol::Commodity& commodity) {
    const auto view = ProtoFactory::Read<Kprotocol::KViewPetInfo>(AsBytes(commodity.data()));
    // A pet is built around its template's figure.
    if (!PetsSetting::GetDicPetBaseDataById(view->template_id())) {
        // The offer is still made: it keeps its pet type but has no payload, so HasGoods is false
        // for it.
        Log::Warning("exchange pet template {0} is unknown", view->template_id());
        return nullptr;
    }
    return PetItem::CreatItem(*view);
}

Ref<Item> ExchangeManager::GetItem(const Kprotocol::Commodity& commodity) {
    // A page reads one view for each of its offers: the pool lends the same message to each in turn.
    Ref<Item> item;
    // The item has to be built inside the callback, while the view still holds this offer's data.
    ProtoPoolBase<Kprotocol::KVIEWITEMINFO>::Read(
        AsBytes(commodity.data()), [&](const Kprotocol::KVIEWITEMINFO& view) { item = Item::CreateItem(view); });
    return item;
}

Ref<WineRuneItem> ExchangeManager::GetWineItem(const Kprotocol::Commodity& commodity) {
    const auto data = ProtoFactory::Read<Kprotocol::KWingRune_DATA>(AsBytes(commodity.data()));
    const Ref<WineRuneItem> rune = New<WineRuneItem>();
    rune->Id = data->id();
    rune->RuneId = data->rune_id();
    rune->WineMagics.Reserve(data->addition_magic_size());
    // The five numbers stand in the same order as CreateItem writes them, with the position id
    // last, so both sources can be read alike.
    for (const Kprotocol::KWingRune_Magic& magic : data->addition_magic())
        rune->WineMagics.Add({magic.attr_id(), magic.value1(), magic.value2(), magic.value3(), magic.position_id()});
    return rune;
}

// ---- Offers

Ref<CommodityItem> CommodityItem::CreateCommodityItem(const Kprotocol::Commodity& commodity) {
    // A spare is used as it comes, without clearing. Only the payload of the offer's own kind is
    // assigned below, so an item left in a spare would survive beside a new pet; ReturnOffer must
    // therefore have reset every field.
    const Ref<CommodityItem> offer = SpareOffers().IsEmpty() ? New<CommodityItem>() : SpareOffers().Dequeue();
    offer->CommodityId = commodity.id();
    offer->eCurrencyType = static_cast<::eCurrencyType>(commodity.currency_type());
    offer->Currency = commodity.currency();
    offer->FavoriteCount = commodity.favorite_count();
    offer->CommodityStatus = static_cast<eCommodityStatus>(commodity.status());
    offer->IsFavorite = commodity.is_my_favorite() > 0;
    offer->IsValuable = commodity.valuable() > 0;
    offer->Seller = commodity.seller_name();
    offer->SellerLevel = commodity.level();
    offer->SellerFaction = commodity.faction();
    offer->SellerAbLvl = commodity.ability_title();
    // The remaining time becomes a moment on the real-time clock: with the clock at 100 and 30
    // seconds left, the offer runs out at 130. Readers compare it with the same clock.
    offer->LeftTime = Time::Real() + static_cast<float>(commodity.time_left());
    // A data type that is none of the three sets nothing here. The offer then keeps the default
    // PropItem type without an item, so it counts 0 and has no name.
    if (ExchangeManager::IsPet(commodity)) {
        offer->CommodityType = eCommodityType::PetItem;
        offer->PetItem = ExchangeManager::GetPet(commodity);
    } else if (ExchangeManager::IsItem(commodity)) {
        offer->CommodityType = eCommodityType::PropItem;
        offer->PropItem = ExchangeManager::GetItem(commodity);
    } else if (ExchangeManager::IsWineRune(commodity)) {
        offer->CommodityType = eCommodityType::WingRuneItem;
        offer->WingruneItem = ExchangeManager::GetWineItem(commodity);
    }
    return offer;
}

// Only the type and the payload are set. CommodityId, price and currency keep their defaults,
// unlike in the overload that takes an id.
Ref<CommodityItem> CommodityItem::CreateCommodityItem(const Ref<::PetItem>& pet) {
    const Ref<CommodityItem> offer = New<CommodityItem>();
    offer->CommodityType = eCommodityType::PetItem;
    offer->PetItem = pet;
    return offer;
}

Ref<CommodityItem> CommodityItem::CreateCommodityItem(const Ref<Item>& item) {
    const Ref<CommodityItem> offer = New<CommodityItem>();
    offer->CommodityType = eCommodityType::PropItem;
    offer->PropItem = item;
    return offer;
}

Ref<CommodityItem> CommodityItem::CreateCommodityItem(uint32_t id, eCommodityType type, int32_t price,
                                                      ::eCurrencyType moneyType) {
    const Ref<CommodityItem> offer = New<CommodityItem>();
    // The server's ids of items and pets travel as the commodity's id.
    offer->CommodityId = static_cast<int32_t>(id);
    offer->CommodityType = type;
    offer->Currency = price;
    offer->eCurrencyType = moneyType;
    switch (type) {
        case eCommodityType::PetItem: {
            // The player may have no pets object yet, which is treated like an unknown pet: it is
            // logged, and the offer is returned without payload.
            const Ref<PlayerPets>& pets = Player::me()->mPets;
            offer->PetItem = pets ? pets->GetPetItemData(static_cast<int32_t>(id)) : nullptr;
            if (!offer->PetItem) Log::Error("exchange not find pet id {0}", id);
            break;
        }
        // A rune is not looked up, so this offer has its id and price but no payload.
        case eCommodityType::WingRuneItem: break;
        default: offer->PropItem = ItemManager::Instance().GetItemByID(id); break;
    }
    return offer;
}

void CommodityItem::ReturnOffer(const Ref<CommodityItem>& offer) {
    // With 200 spares waiting, the offer is left as it is and simply goes when its last reference
    // does.
    if (SpareOffers().Count() >= kSpareOffersKept) return;
    // Field by field, to what a new offer holds: a whole new offer to move from would cost a construction and a
    // destruction for each offer of a page.
    CommodityItem& spare = *offer;
    // Each field of CommodityItem needs its line in this list, with the same value as its
    // initializer in the struct. A field added there but not here would carry one offer's value
    // into another.
    spare.CommodityId = 0;
    spare.eCurrencyType = ::eCurrencyType::EC_UnKnown;
    spare.Currency = 0;
    spare.FavoriteCount = 0;
    spare.IsFavorite = false;
    spare.CommodityStatus = eCommodityStatus::Public;
    spare.LeftTime = 0;
    spare.IsValuable = false;
    spare.Seller.clear();
    spare.SellerLevel = 0;
    spare.SellerFaction = 0;
    spare.SellerAbLvl = 0;
    spare.CommodityType = eCommodityType::PropItem;
    // Dropping the references here also keeps a waiting spare from holding on to goods that are no
    // longer shown.
    spare.PropItem = nullptr;
    spare.WingruneItem = nullptr;
    spare.PetItem = nullptr;
    offer->BumpGeneration();
    SpareOffers().Enqueue(offer);
}

bool CommodityItem::HasGoods() const {
    switch (CommodityType) {
        // Only the payload that matches the type counts; one of another kind would not make this
        // true.
        case eCommodityType::PetItem: return PetItem != nullptr;
        case eCommodityType::WingRuneItem: return WingruneItem != nullptr;
        case eCommodityType::PropItem: return PropItem != nullptr;
    }
    return false;
}

int32_t CommodityItem::Count() const {
    // Pets and runes do not stack, so they count 1 even when their payload is null. HasGoods, not
    // Count, tells whether there is something to show.
    if (CommodityType == eCommodityType::PetItem || CommodityType == eCommodityType::WingRuneItem) return 1;
    return PropItem ? PropItem->count : 0;
}

std::string CommodityItem::ColorName() const {
    switch (CommodityType) {
        case eCommodityType::PetItem:
            if (!PetItem) return {};
            // A pet without its template data still shows its name, in the colour of normal
            // quality.
            return Colored(PetItem->petSetData ? PetItem->petSetData->qlt : PropQuality::Normal, PetItem->petName);
        case eCommodityType::WingRuneItem: {
            if (!WingruneItem) return {};
            const auto look = WingRuneLook(WingruneItem->RuneId);
            return look ? Colored(look->first, look->second) : std::string();
        }
        case eCommodityType::PropItem:
            // The name and quality come from the item's template, so an item without one has no
            // name to show.
            if (!PropItem || !PropItem->info) return {};
            return Colored(PropItem->info->mPropQuality, PropItem->info->szName);
    }
    return {};
}

void CommodityItem::ChangeSelfFavorite(bool add) {
    // The flag guards the count, so repeating a call changes nothing: a count of 3 becomes 4 on
    // the first add and stays 4 on the second.
    if (add && !IsFavorite) {
        IsFavorite = true;
        ++FavoriteCount;
    } else if (!add && IsFavorite) {
        IsFavorite = false;
        // The count may already be 0 while the flag is set, as both come from the server
        // separately; it must not turn negative.
        FavoriteCount = std::max(FavoriteCount - 1, 0);
    }
}

// ---- The catalogue's kinds of goods

std::string ExchangeCommodityData::Name() {
    // A name set beforehand wins over the lookup. Wing runes rely on this: the loader gives them
    // their name from the table.
    if (mName && !mName->empty()) return *mName;
    std::string found;
    if (mType == eCommodityType::PetItem) {
        if (const Ref<PetsSetting::PetsData> pet = PetsSetting::GetDicPetBaseDataById(static_cast<uint32_t>(mPetId)))
            found = pet->petName;
    } else if (const Ref<BASICPROP_BASEDATA> item = ItemSetting::GetAnyItems(mItemIndex)) {
        found = item->szName;
    }
    // A name not found is looked for again next time.
    if (!found.empty() || !mName) mName = found;
    return found;
}

PropQuality ExchangeCommodityData::PQuality() {
    // Unlike a name, a quality is looked up just once: a template that is not found is remembered
    // as Normal and not tried again.
    if (mQlt != PropQuality::Null) return mQlt;
    if (mType == eCommodityType::PetItem) {
        const Ref<PetsSetting::PetsData> pet = PetsSetting::GetDicPetBaseDataById(static_cast<uint32_t>(mPetId));
        mQlt = pet ? pet->qlt : PropQuality::Normal;
    } else {
        const Ref<BASICPROP_BASEDATA> item = ItemSetting::GetAnyItems(mItemIndex);
        mQlt = item ? item->mPropQuality : PropQuality::Normal;
    }
    return mQlt;
}

std::string ExchangeCommodityData::ColorName() { return Colored(PQuality(), Name()); }

// ---- Snapshots

Ref<CommodityItem> ExchangeStallData::GetCommodity(int32_t nId) const {
    // Searches from the front and gives the first offer with the id, or null.
    const Ref<CommodityItem>* found =
        mCommodites.Find([nId](const Ref<CommodityItem>& offer) { return offer->CommodityId == nId; });
    return found ? *found : nullptr;
}

Ref<CommodityItem> ExchangeQueryCommoditiesData::GetCommodityItem(int32_t nId) const {
    // There is no list until a listing has been filled in, which reads the same to callers as an
    // unknown id.
    if (!mCommodities) return nullptr;
    const Ref<CommodityItem>* found =
        mCommodities->Find([nId](const Ref<CommodityItem>& offer) { return offer->CommodityId == nId; });
    return found ? *found : nullptr;
}
