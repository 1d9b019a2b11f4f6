/*
 * Loads the catalogue of goods the market trades, finds entries in it, and translates between
 * goods and the packed numbers by which the server names them. The caption table and the goods
 * table fill the same categories; loading the captions clears those categories, so it has to come
 * before the goods. Each entry of goods is put both in its category and in one flat list: lookups
 * by template or id search the flat list, while browse places and the sell rules walk the
 * categories. The rest keeps the search history, works out default filter values and picks what
 * the player may offer for sale.
 */
#include <algorithm>

#include "activities/pets/PetItem.h"
#include "base/Log.h"
#include "base/Numbers.h"
#include "base/Text.h"
#include "core/GameUtils.h"
#include "core/Messenger.h"
#include "data/StringsMgr.h"
#include "data/TabFileEx.h"
#include "items/Item.h"
#include "items/ItemEvents.h"
#include "items/ItemManager.h"
#include "items/ItemRoom.h"
#include "items/PlayerItem.h"
#include "items/tables/ItemTemplates.h"
#include "items/trade/ExchangeMgr.h"
#include "widgets/WidgetSprite.h"
#include "world/player/Player.h"

namespace {

constexpr size_t kMaxSearchHistory = 10;
/// Above it a commodity type is an item's packed template; at or below it, a pet's template id.
constexpr uint64_t kLargestPetType = 4294967294ULL;
/// Detail and particular travel in 11 bits of the packed template.
constexpr uint64_t kPackedFieldMask = 0x7FF;
// These are the sizes of the packed fields: 11 bits hold 0 to 2047, and 8 bits hold 0 to 255.
constexpr int32_t kPackedFieldLimit = 2048, kPackedGenreLimit = 256;
// The level fills bits 0 to 31, the particular 32 to 42, the detail 44 to 54 and the genre 56 to
// 63. Bits 43 and 55 stay clear between the fields.
constexpr int kGenreShift = 56, kDetailShift = 44, kParticularShift = 32;
constexpr size_t kItemKeyParts = 4;
constexpr int32_t kNormalEquipQuality = 4, kSpecialEquipQuality = 10;
constexpr int32_t kStarBand = 5, kLevelBand = 10, kFirstLevelBand = 10;

using Category = Ref<ExchangeCommodityCategory>;
using Goods = Ref<ExchangeCommodityData>;

/// The first of a band of `band` values that holds v, with bands starting at 1: 1-5, 6-10 for a band of five.
int32_t BandStart(int32_t v, int32_t band) { return v % band == 0 ? v - (band - 1) : v - v % band + 1; }

Category& CategoryOf(Dictionary<int32_t, Category>& categories, int32_t key) {
    // A new key starts with a null reference, which is filled at once. The loops over the
    // categories read through each entry without a null test and depend on this.
    Category& category = categories.GetOrAdd(key);
    if (!category) {
        category = New<ExchangeCommodityCategory>();
        category->mCustomId = key;
    }
    return category;
}

/// The server names a kind of item by a packed number: the genre in its top 8 bits, detail and particular in 11 bits
/// each, the level in the low 32.
bool CanBeNamed(const ItemIndex& index) {
    // Negative parts must be refused too: PackItemType widens with the sign, so a negative level
    // would set all the bits above it and wipe out the other three fields.
    const auto within = [](int32_t value, int32_t limit) { return value >= 0 && value < limit; };
    return within(index.nGenre, kPackedGenreLimit) && within(index.nDetailType, kPackedFieldLimit) &&
           within(index.nParticular, kPackedFieldLimit) && index.nLevel >= 0;
}

/// An entry of "TypeID": a pet or rune id, or an item template's four numbers. None for a malformed entry.
Goods ReadGoods(std::string_view entry, int32_t exchangeType) {
    const List<std::string> parts = Text::Split(entry, ',');
    const auto goods = New<ExchangeCommodityData>();
    if (parts.Count() == 1) {
        const int32_t id = Parse<int32_t>(parts[0]);
        // A single number does not say what it identifies, so the row's exchange type decides
        // whether it is a rune or a pet.
        goods->mType = static_cast<eCommodityType>(exchangeType);
        if (goods->mType == eCommodityType::WingRuneItem)
            goods->mWingRuneId = id;
        else if (goods->mType == eCommodityType::PetItem)
            goods->mPetId = id;
        return goods;
    }
    // Two or three numbers are refused; numbers after the fourth are ignored.
    if (static_cast<size_t>(parts.Count()) < kItemKeyParts) {
        Log::Warning("ExchangeMgr: the goods '{0}' are neither an id nor a template, and are skipped.", entry);
        return nullptr;
    }
    // Four numbers always mean an item, whatever exchange type the row gives.
    goods->mType = eCommodityType::PropItem;
    goods->mItemIndex = ItemIndex{Parse<int32_t>(parts[0]), Parse<int32_t>(parts[1]), Parse<int32_t>(parts[2]),
                                  Parse<int32_t>(parts[3])};
    // Checking at load time means that an item of the catalogue can be packed and unpacked again
    // without losing bits.
    if (!CanBeNamed(goods->mItemIndex)) {
        Log::Warning("ExchangeMgr: the template '{0}' cannot be named to the server, and is skipped.", entry);
        return nullptr;
    }
    return goods;
}

template <class Matches>
Goods FindGoods(const List<Goods>& goods, Matches matches) {
    // A linear search, so when the tables list the same goods twice, the entry loaded first is the
    // one found.
    const Goods* found = goods.Find(matches);
    return found ? *found : nullptr;
}

}  // namespace

// ---- Tables

void ExchangeMgr::LoadCategoryDes(std::string_view, ByteView data) {
    const TabFileEx table(data);
    const TabColumn id = table.Column("CategoryId"), caption = table.Column("CategoryDes");
    // This drops the categories together with the goods listed in them, not just the captions.
    mCommodityCategory.Clear();
    for (const TabRow& row : table.Rows()) {
        const int32_t key = row.Int(id);
        // The category exists from here on but has no list of goods until the goods table names
        // it. A repeated id overwrites the earlier caption.
        CategoryOf(mCommodityCategory, key)->mCustomDes = row.String(caption);
    }
}

void ExchangeMgr::LoadCommodityData(std::string_view, ByteView data) {
    const TabFileEx table(data);
    const TabColumn categoryColumn = table.Column("Category"), subColumn = table.Column("SubCategory"),
                    typeIds = table.Column("TypeID"), exchangeType = table.Column("ExChangeType"),
                    itemName = table.Column("ItemName");
    mCategoryCustomIdMap.Clear();
    for (const TabRow& row : table.Rows()) {
        const int32_t cat = row.Int(categoryColumn), sub = row.Int(subColumn);
        // The main category is entered even when the row has no subcategory, so that it appears
        // among the main types with an empty list.
        List<int32_t>& subs = mCategoryCustomIdMap.GetOrAdd(cat);
        // 0 stands for no subcategory. Several rows may share one, which is listed once, in table
        // order.
        if (sub != 0 && !subs.Contains(sub)) subs.Add(sub);
        // Goods go under the subcategory if there is one, otherwise directly under the main
        // category: a row with category 4 and subcategory 41 fills 41, a row with 4 and 0 fills 4.
        // Both kinds of id are keys of the same dictionary, so they must not collide.
        const Category& category = CategoryOf(mCommodityCategory, sub != 0 ? sub : cat);
        if (!category->mSubItems) category->mSubItems.emplace();
        for (const std::string& entry : Text::Split(row.Text(typeIds), ';', Text::Empty::Skip)) {
            const Goods goods = ReadGoods(entry, row.Int(exchangeType));
            // A malformed entry is left out alone; the others of its row are still loaded.
            if (!goods) continue;
            goods->Category = cat;
            goods->SubCategory = sub;
            if (goods->mType == eCommodityType::WingRuneItem) goods->mName = row.String(itemName);
            // Both lists hold the same object, so a name or quality looked up through one is
            // already there through the other.
            category->mSubItems->Add(goods);
            mTotalCommodities.Add(goods);
        }
    }
}

void ExchangeMgr::LoadCommodityBaseInfo(std::string_view, ByteView data) {
    const TabFileEx table(data);
    // The thresholds are read from row 2. A table without it leaves them as they were.
    if (table.GetHeight() < 2) return;
    const TabRow row(table, 2);
    mBaseDefineInfo.PetSkillNum = row.Int("PetSkillNum");
    mBaseDefineInfo.GrowLimit = row.Int("GrowLimit");
    mBaseDefineInfo.AptitudePercent = row.Float("AptitudePercent", 0);
    mBaseDefineInfo.ItemSkillNum = row.Int("ItemSkillNum");
}

// ---- Catalogue

List<int32_t> ExchangeMgr::GetBuyCustomMainTypeList() const {
    List<int32_t> ids = mCategoryCustomIdMap.Keys();
    // Sorted by id, so that the order does not depend on how the dictionary keeps its keys.
    ids.Sort();
    return ids;
}

std::optional<List<int32_t>> ExchangeMgr::GetBuyCustomSubTypeList(int32_t mainId) const {
    // An unknown main category gives no list, while a known one without subcategories gives an
    // empty list.
    return mCategoryCustomIdMap.TryGet(mainId);
}

Ref<ExchangeCommodityData> ExchangeMgr::GetCommodityData(const ItemIndex& index) const {
    return FindGoods(mTotalCommodities, [&](const Goods& goods) {
        return goods->mType == eCommodityType::PropItem && goods->mItemIndex == index;
    });
}

Ref<ExchangeCommodityData> ExchangeMgr::GetCommodityData(int32_t petId) const {
    return FindGoods(mTotalCommodities, [&](const Goods& goods) {
        return goods->mType == eCommodityType::PetItem && goods->mPetId == petId;
    });
}

Ref<ExchangeCommodityData> ExchangeMgr::GetWingRuneCommodityData(int32_t runeId) const {
    return FindGoods(mTotalCommodities, [&](const Goods& goods) {
        return goods->mType == eCommodityType::WingRuneItem && goods->mWingRuneId == runeId;
    });
}

Ref<ExchangeCommodityData> ExchangeMgr::GetCommodityData(uint64_t commodityType) const {
    // An item with a nonzero genre, detail or particular packs to at least 4294967296, since those
    // fields start at bit 32, and so lies above every number read as a pet's id.
    if (commodityType > kLargestPetType) return GetCommodityData(UnpackItemType(commodityType));
    return GetCommodityData(static_cast<int32_t>(static_cast<uint32_t>(commodityType)));
}

Ref<ExchangeCommodityData> ExchangeMgr::GetExchangeCommodityData(const Ref<CommodityItem>& commodity) const {
    // Testing for goods first lets each case below read its payload without a null test of its
    // own.
    if (!commodity || !commodity->HasGoods()) return nullptr;
    switch (commodity->CommodityType) {
        case eCommodityType::PropItem: return GetCommodityData(commodity->PropItem->index);
        case eCommodityType::PetItem: return GetCommodityData(static_cast<int32_t>(commodity->PetItem->petID));
        case eCommodityType::WingRuneItem: return GetWingRuneCommodityData(commodity->WingruneItem->RuneId);
    }
    return nullptr;
}

ExchangeMgr::BrowsePlace ExchangeMgr::GetCategoryInfo(const Ref<ExchangeCommodityData>& data) const {
    // Pets have a browse type of their own, so no category is searched. The data itself must not
    // be null.
    if (data->mType == eCommodityType::PetItem) return {eExchangeBuyType::Pet, 0};
    BrowsePlace place;
    // Only an item is found among the items that categories list: a wing rune stays in no category.
    const auto lists = [&](const Category& category) {
        return category->mSubItems && category->mSubItems->Find([&](const Goods& goods) {
            return goods->mType == eCommodityType::PropItem && goods->mItemIndex == data->mItemIndex;
        }) != nullptr;
    };
    if (data->mType == eCommodityType::PropItem) {
        // The first category that lists the template wins.
        for (const auto& [key, category] : mCommodityCategory) {
            if (!lists(category)) continue;
            place.subId = key;
            break;
        }
    }
    // A category that is itself a main one serves as both type and id; a subcategory is shown as
    // Custom with its id. With main category 4 and its subcategory 41, goods filed under 41 give
    // Custom and 41, while goods filed directly under 4 give 4 for both.
    place.mainType = mCategoryCustomIdMap.ContainsKey(place.subId) ? static_cast<eExchangeBuyType>(place.subId)
                                                                   : eExchangeBuyType::Custom;
    return place;
}

std::string ExchangeMgr::GetBuyTypeStr(eExchangeBuyType buyType, int32_t id) const {
    switch (buyType) {
        case eExchangeBuyType::AllPublicity: return StringsMgr::GetString("Exchange_AllPublicity").value_or("");
        case eExchangeBuyType::Search: return StringsMgr::GetString("Exchange_Search").value_or("");
        case eExchangeBuyType::Attention: return StringsMgr::GetString("Exchange_Attention").value_or("");
        case eExchangeBuyType::Pet: return StringsMgr::GetString("Exchange_Pet").value_or("");
        default: break;
    }
    // All other types take their text from the category with this id. An unknown id and a category
    // without a caption both give an empty string.
    const Category category = mCommodityCategory.GetOr(id);
    return category ? category->mCustomDes.value_or("") : std::string();
}

int32_t ExchangeMgr::GetBuyMainTypeId(eExchangeBuyType buyType, int32_t id) const {
    if (buyType != eExchangeBuyType::Custom) return static_cast<int32_t>(buyType);
    // A custom id may be a main category itself or one of its subcategories, so the main ones are
    // tried first. If 41 belongs to 4, both 4 and 41 give 4; an id found in neither place gives 0.
    if (mCategoryCustomIdMap.ContainsKey(id)) return id;
    for (const auto& [mainId, subs] : mCategoryCustomIdMap)
        if (subs.Contains(id)) return mainId;
    return 0;
}

// ---- Server commodity type

uint64_t ExchangeMgr::PackItemType(const ItemIndex& index) {
    const auto part = [](int32_t value) { return static_cast<uint64_t>(static_cast<int64_t>(value)); };
    // The fields are joined without masking, so each part must already fit, as CanBeNamed checks
    // for the catalogue. In hexadecimal, the template 1, 2, 3, 4 becomes 01 002 003 00000004 read
    // as one number.
    return (part(index.nGenre) << kGenreShift) | (part(index.nDetailType) << kDetailShift) |
           (part(index.nParticular) << kParticularShift) | part(index.nLevel);
}

ItemIndex ExchangeMgr::UnpackItemType(uint64_t type) {
    // Undoes PackItemType. Detail and particular need the mask because the higher fields are still
    // above them after the shift; the genre is topmost and needs none.
    return ItemIndex{static_cast<int32_t>(type >> kGenreShift),
                     static_cast<int32_t>((type >> kDetailShift) & kPackedFieldMask),
                     static_cast<int32_t>((type >> kParticularShift) & kPackedFieldMask),
                     static_cast<int32_t>(static_cast<uint32_t>(type))};
}

uint64_t ExchangeMgr::ToServerCommodityType(const Ref<CommodityItem>& commodity) const {
    // 0 stands for no type, whether the offer is null or has no goods to name.
    if (!commodity || !commodity->HasGoods()) return 0;
    switch (commodity->CommodityType) {
        case eCommodityType::PropItem: return PackItemType(commodity->PropItem->index);
        case eCommodityType::PetItem: return commodity->PetItem->petID;
        case eCommodityType::WingRuneItem:
            return static_cast<uint64_t>(static_cast<int64_t>(commodity->WingruneItem->Id));
    }
    return 0;
}

uint64_t ExchangeMgr::ToServerCommodityType(const Ref<ExchangeCommodityData>& data) const {
    if (data->mType == eCommodityType::PropItem) return PackItemType(data->mItemIndex);
    return static_cast<uint64_t>(static_cast<int64_t>(data->mPetId));
}

// ---- Search history and remembered filters

void ExchangeMgr::AddSearchHistory(const Ref<ExchangeCommodityData>& data) {
    // Compares the kind of goods rather than the object, so an equal entry made elsewhere counts
    // as the same search.
    const int32_t found = mSearchHistoryList.FindIndex([&](const Goods& goods) { return goods->IsSameGoods(*data); });
    if (found >= 0) {
        // The list runs from the oldest search to the newest. Searching again moves the earlier
        // entry to the end instead of adding a second one; if it is already last, nothing moves.
        if (found != mSearchHistoryList.Count() - 1) mSearchHistoryList.Add(mSearchHistoryList.TakeAt(found));
    } else {
        // Makes room before adding, so the list never grows past ten: the eleventh kind pushes out
        // the one at the front.
        if (static_cast<size_t>(mSearchHistoryList.Count()) >= kMaxSearchHistory) mSearchHistoryList.RemoveAt(0);
        mSearchHistoryList.Add(data);
    }
    Messenger<>::Broadcast(MessengerKeyDefine::Key_ExchangeUpdateSearchHistoryList);
}

int32_t ExchangeMgr::GetDefaultConditionValue(eSpecialSearchType type, eSpecialSearchConditionType condition) const {
    using enum eSpecialSearchConditionType;
    const int32_t v = GetSSConditionValue(static_cast<int32_t>(condition));
    // A level of -1 means that none is set, and the player's own level takes its place.
    const auto levelOr = [&](int32_t value) { return value == -1 ? Player::me()->GetLevel() : value; };
    switch (condition) {
        case Lvl: {
            const int32_t level = levelOr(v);
            // These bands start at the tens, except the first, which starts at 1: level 9 gives 1,
            // level 10 gives 10 and level 37 gives 30. BandStart would give 31 for 37, so the two
            // are not interchangeable.
            return level < kFirstLevelBand ? 1 : level - level % kLevelBand;
        }
        case Part: return v == -1 ? 1 : v;
        case Quality:
            // The quality follows from the kind of search alone; the remembered value is not used.
            return type == eSpecialSearchType::NormalEquip    ? kNormalEquipQuality
                   : type == eSpecialSearchType::SpecialEquip ? kSpecialEquipQuality
                                                              : 0;
        // Normal equipment and an unset value both give 0. Otherwise the star level moves to the
        // start of its band of five: 7 and 10 both give 6.
        case StarLvl: return type == eSpecialSearchType::NormalEquip || v == -1 ? 0 : BandStart(v, kStarBand);
        case AttNum:
        case PetSeries:
        case PetSkillNum: return v == -1 ? 0 : v;
        // Passed on as it is, so here -1 reaches the caller instead of becoming 0.
        case PetType: return v;
        // 0 is kept as a choice of its own and must be tested before the band is worked out. An
        // unset value uses the player's level, and bands start one above the tens: 37 and 40 both
        // give 31.
        case PetLvl: return v == 0 ? 0 : BandStart(levelOr(v), kLevelBand);
        default: return 0;
    }
}

// ---- Sell rules

bool ExchangeMgr::IsValuableCommodity(const Ref<Item>& item) const { return item && item->IsValuable(); }

bool ExchangeMgr::IsValuableCommodity(const Ref<PetItem>& pet) const {
    if (!pet) return false;
    // Both figures must lie above their thresholds; one that equals its threshold is not enough.
    if (pet->extraSkillNum <= mBaseDefineInfo.PetSkillNum || pet->growLimit <= mBaseDefineInfo.GrowLimit) return false;
    float aptitudes = 0, limits = 0;
    for (const uint16_t value : pet->aptitudesList) aptitudes += static_cast<float>(value);
    for (const uint16_t value : pet->aptitudesULList) limits += static_cast<float>(value);
    // Compares the sums rather than each aptitude: 80 and 90 against limits of 100 and 100 give
    // 170 / 200 = 0.85, which passes a threshold of 0.8. If both sums are 0, the quotient is not a
    // number and the comparison is false.
    return aptitudes / limits > mBaseDefineInfo.AptitudePercent;
}

bool ExchangeMgr::IsValuableCommodity(const Ref<CommodityItem>& commodity) const {
    if (!commodity) return false;
    if (commodity->CommodityType == eCommodityType::PetItem) return IsValuableCommodity(commodity->PetItem);
    // Wing runes come here as well, and as they carry no item they are not valuable.
    return commodity->PropItem && commodity->PropItem->IsValuable();
}

bool ExchangeMgr::CanSel(const Ref<Item>& item) const {
    if (!item || item->bind) return false;
    // Purple equipment can be sold only while it is not enhanced.
    if (item->IsEquip() && item->info && item->info->mPropQuality == PropQuality::Purple && item->enhance > 0)
        return false;
    for (const auto& [key, category] : mCommodityCategory) {
        if (!category->mSubItems) continue;
        for (const Goods& goods : *category->mSubItems) {
            // A category is taken to hold pets or items, not both: the first pet ends the search
            // of this one, so an item listed after it would not be found.
            if (goods->mType == eCommodityType::PetItem) break;
            if (goods->mItemIndex == item->index) return true;
        }
    }
    return false;
}

bool ExchangeMgr::CanSel(const Ref<PetItem>& pet) const {
    if (!pet) return false;
    for (const auto& [key, category] : mCommodityCategory) {
        if (!category->mSubItems) continue;
        for (const Goods& goods : *category->mSubItems) {
            // The counterpart of the break for items: a category is given up at its first item.
            if (goods->mType == eCommodityType::PropItem) break;
            // Being in the catalogue is not enough for a pet; it must also pass the thresholds for
            // a valuable one.
            if (goods->mPetId == static_cast<int32_t>(pet->petID) && IsValuableCommodity(pet)) return true;
        }
    }
    return false;
}

bool ExchangeMgr::CanSelForDisplay(const Ref<Item>& item) const {
    // The forbidden time itself still counts as forbidden; the clock must have passed it.
    if (!CanSel(item) || GameUtils::GetTime() <= item->exchangeForbiddenTime) return false;
    if (!item->IsEquip()) return true;
    // Equipment is held back while an open slot has a gem in it. Empty slots, and slots in another
    // state, do not matter.
    return std::ranges::none_of(item->gemData, [](const EquipGemData& slot) {
        return slot.mGemSlotState == EquipGemSlotState::Open && slot.mGem;
    });
}

bool ExchangeMgr::CanSelForDisplay(const Ref<PetItem>& pet) const {
    // As for items, the clock must be strictly past the forbidden time.
    return CanSel(pet) && pet->exchangeForbiddenTime < GameUtils::GetTime();
}

List<Ref<Item>> ExchangeMgr::GetCanSellItem() const {
    List<Ref<Item>> items;
    const Ref<ItemRoom> bag = PlayerItem::GetRoom(ITEM_ROOM::MAINBAG);
    if (!bag) return items;
    for (int32_t y = 0; y < bag->height(); ++y) {
        for (int32_t x = 0; x < bag->width(); ++x) {
            // The bag is read row by row, which also gives the order of the result. A cell of 0 is
            // empty, and an id that no longer leads to an item is passed over.
            const uint32_t id = bag->GetCell(x, y);
            if (id == 0) continue;
            const Ref<Item> item = ItemManager::Instance().GetItemByID(id);
            if (item && CanSelForDisplay(item)) items.Add(item);
        }
    }
    return items;
}

// ---- Status sprite

void ExchangeMgr::SetCommodityStatusSpr(const Ref<WidgetSprite>& sprite, eCommodityStatus status) {
    if (!sprite) return;
    switch (status) {
        case eCommodityStatus::Public: sprite->SetSpriteName("c_103"); break;
        case eCommodityStatus::Valid: sprite->SetSpriteName("c_102"); break;
        case eCommodityStatus::Invalid: sprite->SetSpriteName("c_74"); break;
        case eCommodityStatus::Review: sprite->SetSpriteName("c_143"); break;
    }
    // Runs after the sprite has been chosen, so that the fit is made for the new picture. A status
    // outside the four keeps the previous picture.
    sprite->FitToContent();
}
