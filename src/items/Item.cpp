/*
 * Makes items, answers questions about their kind and state, and takes them back into a pool. The
 * CreateItem forms here start from NewItem, which needs a template and prefers a pooled object,
 * then fill in the description and derive the attributes from it. ReturnItem marks an item as gone
 * and pools it only when nothing else holds it. NewItem sets just the index, id and template, so
 * ClearData has to put every other field back to its starting value; a field added to the class
 * needs a line there.
 */
#include "items/Item.h"

#include "base/Immortal.h"
#include "base/Log.h"
#include "base/Numbers.h"
#include "base/Queue.h"
#include "core/GameUtils.h"
#include "core/Messenger.h"
#include "items/ItemEvents.h"
#include "items/ItemManager.h"
#include "items/PlayerItem.h"
#include "items/bags/QuicklyUseItemMgr.h"
#include "items/equipment/FamousgeneralSetting.h"
#include "items/equipment/SuitManager.h"
#include "items/tables/ItemSetting.h"
#include "proto/kprotocol.pb.h"

namespace {

using enum ITEM_EQUIP_DETAILTYPE;
using Position = KE_EQUIP_POSITION;

Queue<Ref<Item>>& _itemsPool() { return Immortal<Queue<Ref<Item>>, Item>(); }

// The type is deduced from the value alone, so a braced list converts to it.
template <class T>
bool IsOneOf(const T& value, std::initializer_list<std::type_identity_t<T>> choices) {
    return std::ranges::find(choices, value) != choices.end();
}

bool IsRideKind(ITEM_EQUIP_DETAILTYPE kind) {
    return IsOneOf(kind, {equip_horse, equip_mask, equip_mantle, equip_chop});
}

/// Copies as many as there is room for, each cut to the target's width.
template <class T, size_t N, class Range>
void CopyLeading(const Range& from, std::array<T, N>& to) {
    // A shorter source leaves the rest of the target as it was: 4 values into the 12 of genInfo
    // touch only the first 4.
    std::copy_n(from.begin(), std::min<size_t>(from.size(), N), to.begin());
}

}  // namespace

// One shared item, so a change to it would show for every caller. Its id of 0 makes ReturnItem
// pass it by.
Ref<Item> Item::Empty() { return &Immortal<Item>(); }

Ref<Item> Item::NewItem(const ItemIndex& itemIndex, uint32_t itemId) {
    const Ref<BASICPROP_BASEDATA> found = ItemSetting::GetAnyItems(itemIndex);
    // Checked before the pool is touched, so a failed lookup uses up no pooled object.
    if (!found) return nullptr;
    const Ref<Item> item = _itemsPool().IsEmpty() ? New<Item>() : _itemsPool().Dequeue();
    item->index = itemIndex;
    item->id = itemId;
    item->info = found;
    return item;
}

Ref<Item> Item::NewOrLog(const ItemIndex& itemIndex, uint32_t itemId) {
    const Ref<Item> item = NewItem(itemIndex, itemId);
    if (!item)
        Log::Error("Item not find [{0},{1},{2},{3}]", itemIndex.nGenre, itemIndex.nDetailType, itemIndex.nParticular,
                   itemIndex.nLevel);
    return item;
}

Ref<Item> Item::CreateItem(const Kprotocol::KVIEWITEMINFO& view) {
    const Ref<Item> item =
        NewOrLog(ItemIndex::CreateNew(view.genre(), view.detail(), view.particular(), view.level()), view.id());
    if (!item) return nullptr;
    // The description has to be complete before Generate, which derives the rest from it.
    item->CopyFrom(view);
    if (item->FamousGeneralId != 0) FamousgeneralSetting::IsDrity = true;
    item->Generate();
    return item;
}

Ref<Item> Item::CreateItem(const ItemIndex& itemIndex) {
    const Ref<Item> item = NewItem(itemIndex, kDisplayId);
    if (!item) {
        Log::Error("没找到Index为{0}的道具！", itemIndex);
        return nullptr;
    }
    item->count = 1;
    // There is no server description here, so the series comes from the template.
    item->series = static_cast<SERIES_TYPE>(item->info->nSeries);
    // The growth is kept for SetBattlePoint further down. No step here calls setRandAtt, so the
    // item is made without rolled attributes.
    const int32_t growth = item->setBaseAtt();
    item->setColorAtt();
    item->setEnhanceAtt();
    item->SetGemData();
    item->SetCDTimeInfo();
    item->SetBattlePoint(growth);
    item->setFamousGeneralAtt();
    return item;
}

Ref<Item> Item::CreateItem(const Ref<Item>& baseItem, const List<int32_t>& genInfos) {
    const Ref<Item> item = NewOrLog(baseItem->index, kDisplayId);
    if (!item) return nullptr;
    item->CopyFrom(*baseItem);
    // CopyFrom leaves genInfo alone, so slots beyond the given list stay 0 and do not fall back to
    // those of the base item.
    CopyLeading(genInfos.Span(), item->genInfo);
    item->Generate();
    return item;
}

void Item::CopyFrom(const Kprotocol::KVIEWITEMINFO& view) {
    count = static_cast<uint16_t>(view.count());
    enhance = view.enhance();
    bind = view.bind() != 0;
    series = static_cast<SERIES_TYPE>(view.series());
    timeOutType = view.time_out_type();
    timeOut = view.time_out();
    exchangeForbiddenTime = view.exchange_forbidden_time();
    RuneLevel = static_cast<eRuneLevel>(view.suite_quality());
    StageLevel = view.stage();
    refineLevel = view.point();
    FamousGeneralId = view.famous_id();
    FamousGeneralLv = view.famous_level();
    FamousGeneralEquipLevel = view.famous_stage();
    DragonSoulId = view.dragon_soul_id();
    DragonSoulLv = view.dragon_soul_level();
    orgRandomSeed = view.rand_seed();
    CopyLeading(view.gen_info(), genInfo);
    CopyLeading(view.randomma(), randMaValue);
    for (int32_t slot = 0; slot < std::min(view.socket_size(), kSockets); ++slot) {
        const auto& socket = view.socket(slot);
        // Each socket takes three bytes in a row, so socket 2 fills bytes 6 to 8. The loop's limit
        // of 8 sockets matches the 24 bytes of the array.
        std::ranges::copy(std::array{socket.status(), socket.particular(), socket.level()}, &gemByteData[3 * slot]);
    }
    for (int32_t slot = 0; slot < std::min<int32_t>(view.equipskill_size(), tabExtraSkill.size()); ++slot)
        tabExtraSkill[slot] = {view.equipskill(slot).skill_id(),
                               static_cast<uint8_t>(view.equipskill(slot).skill_level())};
}

// Copies the description only. The index, id and template are set by NewItem, genInfo comes from
// the caller, and the attribute lists are derived again by Generate.
void Item::CopyFrom(const Item& other) {
    count = other.count;
    enhance = other.enhance;
    bind = other.bind;
    series = other.series;
    timeOutType = other.timeOutType;
    timeOut = other.timeOut;
    exchangeForbiddenTime = other.exchangeForbiddenTime;
    RuneLevel = other.RuneLevel;
    StageLevel = other.StageLevel;
    refineLevel = other.refineLevel;
    FamousGeneralId = other.FamousGeneralId;
    FamousGeneralLv = other.FamousGeneralLv;
    FamousGeneralEquipLevel = other.FamousGeneralEquipLevel;
    DragonSoulId = other.DragonSoulId;
    DragonSoulLv = other.DragonSoulLv;
    orgRandomSeed = other.orgRandomSeed;
    randMaValue = other.randMaValue;
    gemByteData = other.gemByteData;
    tabExtraSkill = other.tabExtraSkill;
}

void Item::ReturnItem(Ref<Item> item) {
    if (!item || item->id == 0) return;
    // Marked before the test below, so that other holders can tell the item is gone even when it
    // is not pooled.
    item->mIsReturned = true;
    // The parameter itself counts as one reference. A caller that copies its reference in, and
    // does not move it, brings the count to 2 and the item is not pooled.
    if (!UseItemPool || item->ReferenceCount() > 1 || _itemsPool().Count() >= _poolMaxCount) return;
    // Clearing also takes the returned mark off again, so the next user starts with a live item.
    // It has to come before the enqueue, which moves the reference away.
    item->ClearData();
    item->BumpGeneration();
    _itemsPool().Enqueue(std::move(item));
}

void Item::ClearData() {
    // Gems are items of their own, and go back through ReturnItem before the piece that held them
    // is wiped.
    ClearGemData();
    // Value by value rather than from a new item: the attribute lists keep their room, emptied, for the next item
    // drawn into them. In the order of the fields.
    id = 0;
    count = 0;
    timeOut = 0;
    info = nullptr;
    index = {};
    enhance = refineLevel = 0;
    FamousGeneralId = FamousGeneralLv = FamousGeneralEquipLevel = 0;
    DragonSoulId = DragonSoulLv = 0;
    bind = false;
    randomSeed = 0;
    genInfo = {};
    randMaValue = {};
    series = {};
    maxDur = curDur = 0;
    byWay = {};
    IsTrak = true;
    timeOutType = 0;
    battlePoint = baseBattlePoint = randomBattlePoint = 0;
    exchangeForbiddenTime = 0;
    for (List<MagicAttrib>* list : {&baseAtt, &colorAtt, &famousGeneralAtt, &DragonBallAdditionAtt}) list->Clear();
    DragonBallWashAtt.Clear();
    randMaAtt.Clear();
    enhanceAtt.Clear();
    orgRandomSeed = 0;
    gemByteData = {};
    ClearExtraSkillTab();
    TotalCDTime = 0;
    RuneLevel = eRuneLevel::None;
    StageLevel = 0;
    mCooldownLeft = 0;
    mIsReturned = false;
}

void Item::ClearGemData() {
    for (EquipGemData& socket : gemData) {
        socket.mGemSlotState = EquipGemSlotState::Close;
        // The move leaves the socket empty and lets the gem arrive with a single reference, which
        // pooling needs.
        if (socket.mGem) ReturnItem(std::move(socket.mGem));
    }
}

void Item::SetDurability(int32_t cur, int32_t max) {
    curDur = cur;
    maxDur = max;
}

void Item::SetRuneLevel(eRuneLevel level) {
    RuneLevel = level;
    Messenger<>::Broadcast(MessengerKeyDefine::Key_UpdateSuitRuneAttrib);
}

int32_t Item::GetExtParam(int32_t paramIndex) const {
    return paramIndex >= 0 && paramIndex < BASICPROP_BASEDATA::kExtParamCount ? info->aryExtParam[paramIndex] : 0;
}

bool Item::CanStack(const Ref<Item>& it) const {
    // An item with a time of expiry does not stack, not even with one that has the same time.
    return info->Index() == it->info->Index() && info->nSeries == it->info->nSeries && bind == it->bind &&
           timeOut == 0 && it->timeOut == 0;
}

int32_t Item::GetCDTime() const {
    const auto usable = OtherKind();
    return usable ? ItemSetting::GetCDTime(usable->nCDType) : 0;
}

int32_t Item::CurCDType() const {
    const auto usable = OtherKind();
    return usable ? usable->nCDType : 0;
}

// A type below 1 means no cool-down. The time left is kept by type, so items of one type share it.
float Item::CurCDTime() const { return CurCDType() < 1 ? 0 : PlayerItem::GetCDTypeTime(CurCDType()); }

void Item::ResumeCooldown() const {
    if (mCooldownLeft != 0) PlayerItem::SetCDTypeTime(CurCDType(), GameUtils::ServerToEngineTime(mCooldownLeft));
}

// An item is not past its time in the very second it names: with 1000, it is past from 1001.
bool Item::IsPastTimeOut() const { return timeOut != 0 && timeOut < GameUtils::GetTime(); }
Position Item::EquipPosition() const { return ItemManager::GetEquipPos(ITEM_EQUIP_DETAILTYPE{index.nDetailType}); }

bool Item::IsRideEquip() const { return IsEquip() && IsRideKind(ITEM_EQUIP_DETAILTYPE{index.nDetailType}); }
// The first test relies on the order of the enum: the kinds before equip_horse all count, and of
// the later ones only the ride kinds.
bool Item::IsUseRandom() const { return (IsEquip() && index.nDetailType < Underlying(equip_horse)) || IsRideEquip(); }
bool Item::IsWrap() const { return index.nGenre == Underlying(ITEM_GENRE::item_equip_wrap); }

bool Item::IsFakeEquip() const {
    const auto equipment = EquipmentKind();
    return equipment && equipment->IsFake;
}

bool Item::CanBeAdvanced() const {
    using enum KE_EQUIP_POSITION;
    // This list names the exceptions, while the one in CanBeResolved names what is allowed. A new
    // position would therefore count as advanceable but not as resolvable.
    return IsEquip() && !IsOneOf(EquipPosition(), {HORSE, MASK, ZHEN, SIGNET, MANTLE, CHOP, TOKEN});
}

bool Item::CanBeResolved() const {
    using enum KE_EQUIP_POSITION;
    return IsEquip() && IsOneOf(EquipPosition(), {BODY, WEAPON, HORSE, MASK, MANTLE, CHOP, RANGEWEAPON});
}

bool Item::IsRideGem() const {
    const auto gem = GemKind();
    // One ride kind among the gem's slots is enough.
    return index.nGenre == Underlying(ITEM_GENRE::item_Gem) && gem && gem->arySlotEquipPos.Any(IsRideKind);
}

bool Item::HasEquipSkill() const {
    return IsEquip() && std::ranges::any_of(tabExtraSkill, [](const KEXTRA_SKILL& skill) { return skill.nSkillID; });
}

bool Item::IsValuable() const {
    return IsEquip() && info->mPropQuality >= PropQuality::Gold1 && info->mPropQuality <= PropQuality::Gold3;
}

bool Item::IsGarbageEquip() const {
    // Reads the derived random attributes, so the answer holds only once they have been drawn.
    return IsEquip() && info->mPropQuality <= PropQuality::Purple && randMaAtt.IsEmpty();
}

bool Item::IsBoxInTime() const {
    constexpr int32_t kBoxDetailType = 201;
    if (id == 0 || index.nGenre != Underlying(ITEM_GENRE::item_script) || index.nDetailType != kBoxDetailType)
        return false;
    // Any timeOutType but 0 passes without a look at the clock. With type 0 a time must be set and
    // not yet past, so a box with both at 0 does not count.
    return timeOutType != 0 || (timeOut != 0 && !IsPastTimeOut());
}

bool Item::QuickUseLetsOpen(const ItemIndex& index) {
    ItemIndex offered;
    // The call fills in the offered index, so it has to run before the comparison.
    return !QuicklyUseItemMgr::Instance().CanDisplayOnUI(index, offered) || offered == index;
}

// Type 1 counts as expired whatever the clock says, type 0 goes by the clock, and any other type
// does not expire here.
bool Item::IsExpire() const { return IsEquip() && (timeOutType == 1 || (timeOutType == 0 && IsPastTimeOut())); }

bool Item::IsWrapItem() const {
    // The type is named so that the class text and the literals compare as views; the match is
    // exact, including case.
    return IsOneOf<std::string_view>(
        info->szClass, {"WrapItem", "WarpMountItem", "WrapWeaponItem", "WrapWingItem", "Wrapgodequipitem"});
}

bool Item::CanAddRune() const {
    // The quality must be above Blue, not equal to it, and the suit tables are asked last, only
    // for pieces that pass both tests.
    return CanBeAdvanced() && info->mPropQuality > PropQuality::Blue &&
           SuitManager::Instance().GetRuneInfo(index.nDetailType, index.nLevel, eRuneLevel::General);
}

eEquipGroupType Item::EquipGroupType() const { return SuitManager::Instance().GetGroupType(info->nDetailType); }

bool Item::HasGemStudded() const {
    return std::ranges::any_of(gemData, [](const EquipGemData& socket) { return socket.mGem != nullptr; });
}
