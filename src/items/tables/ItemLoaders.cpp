/*
 * Turns the rows of the item tables into template records. Each LoadRow first calls the one of its
 * base class and then fills its own fields, through columns found by name when the loader was
 * made. The lists of attributes, requirements and enhancements end at the first slot that counts
 * as blank, so a table has to fill its slots without gaps. MagicDesc turns attribute names into
 * ids, and for suits it also supplies the value ranges.
 */
#include "items/tables/ItemLoaders.h"

#include "base/Numbers.h"
#include "base/Text.h"
#include "combat/attributes/MagicDesc.h"
#include "items/ItemManager.h"

namespace {

// Fallback where 0 has to stay distinct from no entry: the series, the currency types and the
// requirement types.
constexpr int32_t kAbsent = -1;

}  // namespace

std::array<BPT_RANGE, 3> BaseDataLoader::AttributeColumns::Ranges(const TabRow& row) const {
    std::array<BPT_RANGE, 3> ranges;
    for (size_t value = 0; value < ranges.size(); ++value)
        ranges[value] = {row.Int(minimum[value]), row.Int(maximum[value])};
    return ranges;
}

std::array<TabColumn, 3> BaseDataLoader::ValueColumns(std::string_view format, int32_t slot) const {
    return {Find(Format(format, slot, 1)), Find(Format(format, slot, 2)), Find(Format(format, slot, 3))};
}

// Covers the slots from `first` to `first + count - 1`. Equipment splits one numbering in two this
// way: its color slots begin at the number right after its last basic slot.
BaseDataLoader::Slots BaseDataLoader::BasicSlots(int32_t first, int32_t count) const {
    Slots slots;
    for (int32_t slot = first; slot < first + count; ++slot)
        slots.Add({Find(Format("BasicProp{0}Type", slot)), Find(Format("BasicProp{0}GrowId", slot)),
                   ValueColumns("BasicProp{0}PA{1}Min", slot), ValueColumns("BasicProp{0}PA{1}Max", slot)});
    return slots;
}

BaseDataLoader::Slots BaseDataLoader::EnhanceSlots(int32_t count) const {
    Slots slots;
    for (int32_t slot = 1; slot <= count; ++slot)
        slots.Add({Find(Format("EnhMA{0}Name", slot)), Find(Format("Enh{0}Times", slot)),
                   ValueColumns("EnhMA{0}PA{1}Min", slot), ValueColumns("EnhMA{0}PA{1}Max", slot)});
    return slots;
}

List<BPT_ATTR> BaseDataLoader::ReadAttributes(const TabRow& row, const Slots& slots) {
    List<BPT_ATTR> attributes;
    for (const AttributeColumns& slot : slots) {
        const std::string name = row.String(slot.name);
        // Slots behind a blank name are not read: with names in slots 1 and 3, only slot 1 makes
        // an entry.
        if (name.empty()) break;
        attributes.Add({MagicDesc::GetIdFormString(name), slot.Ranges(row), row.Int(slot.number)});
    }
    return attributes;
}

// Not virtual: a derived LoadRow hides this one, so each has to call its base itself, or the
// shared fields stay unset.
void BaseDataLoader::LoadRow(const TabRow& row, BASICPROP_BASEDATA& record) const {
    record.szName = row.String(mName);
    record.szKind = row.String(mKind);
    record.szClass = row.String(mClass);
    record.nItemGenre = row.Int(mGenre);
    record.nDetailType = row.Int(mDetailType);
    record.nParticular = row.Int(mParticular);
    record.nLevel = row.Int(mLevel);
    record.nSeries = row.Int(mSeries, kAbsent);
    record.nObjIdx = row.Int(mObjId);
    record.nPriceType = row.Int(mPriceType);
    record.nPrice = row.Int(mPrice);
    record.nValue = row.Int(mItemValue);
    record.nBindType = row.Int(mBindType);
    record.bValuable = row.Int(mValuable) != 0;
    record.mPropQuality = ItemManager::GetPropQuality(row.String(mNameColor));
    record.nEnhanceLimit = row.Int(mEnhanceLimit);
    record.nEnhanceLevelLimit = row.Int(mEnhanceLevelLimit);
    record.szIconImage = row.String(mIcon);
    record.szIntro = row.String(mIntro);
    record.szHelp = row.String(mHelp);
    record.reqCurrencyType = static_cast<eCurrencyType>(row.Int(mReqCurrencyType, kAbsent));
    record.reqCurrencyNum = row.Int(mReqCurrency);
}

void OtherItemLoader::LoadRow(const TabRow& row, Record& record) const {
    BaseDataLoader::LoadRow(row, record);
    record.nStackMax = row.Int(mStack);
    record.nReqLevel = row.Int(mReqLevel);
    record.nCDType = row.Int(mCdType);
}

void ScriptItemLoader::LoadRow(const TabRow& row, Record& record) const {
    OtherItemLoader::LoadRow(row, record);
    // No early stop here, since a parameter is known by its position: a blank one in the middle
    // must not shift or hide those after it.
    for (int32_t index = 0; index < Record::kExtParamCount; ++index)
        record.aryExtParam[index] = row.Int(mExtParams[index]);
}

void MedicineItemLoader::LoadRow(const TabRow& row, Record& record) const {
    ScriptItemLoader::LoadRow(row, record);
    for (int32_t slot = 0; slot < kAttributes; ++slot) {
        const std::string name = row.String(mMagicNames[slot]);
        if (name.empty()) break;
        record.aryAttrib.Add({MagicDesc::GetIdFormString(name), row.Int(mValues[slot]), row.Int(mTimes[slot])});
    }
}

void GemLoader::LoadRow(const TabRow& row, Record& record) const {
    ScriptItemLoader::LoadRow(row, record);
    record.aryBasic = ReadAttributes(row, mBasic);
    record.bOnlyOne = row.Int(mIsOccupy) != 0;
    const std::string kinds = row.String(mEquipDetailTypes);
    // Keeps the list empty for a blank column, whatever Split makes of an empty text. Below, a
    // part that is no number still adds an entry, as detail type 0.
    if (kinds.empty()) return;
    for (const std::string& kind : Text::Split(kinds, '|'))
        record.arySlotEquipPos.Add(static_cast<ITEM_EQUIP_DETAILTYPE>(TryParse<int32_t>(kind).value_or(0)));
}

void CommonWeaponLoader::LoadRow(const TabRow& row, Record& record) const {
    BaseDataLoader::LoadRow(row, record);
    record.nCategory = row.Int(mCategory);
    record.nRANumLimit = row.Int(mRaNumLimit, kRandomAttributes);
    record.nRALevelID = row.Int(mRaLevelId);
    record.nRATypeID = row.Int(mRaTypeId);
    record.openSlot = {row.Int(mMinSocketOpen), row.Int(mMaxSocketOpen)};
    record.slotNum = {row.Int(mMinSocketLimit), row.Int(mMaxSocketLimit)};
    record.szSkillDec = row.String(mSkillDec);
    record.aryBasic = ReadAttributes(row, mBasic);
    record.aryColor = ReadAttributes(row, mColor);
    ReadRequirements(row, record);
    ReadEnhancements(row, record);
    for (size_t price = 0; price < mPrices.size(); ++price)
        record.aryEquipRecoverCurrency[price] = {row.Int(mPriceTypes[price], kAbsent), row.Int(mPrices[price])};
    // The detail type decides whether there is a material at all; at 0 or below, the other four
    // columns are not read.
    if (const int32_t detail = row.Int(mStuffDetail); detail > 0)
        record.StuffMaterial.emplace(row.Int(mStuffGenre), detail, row.Int(mStuffParticular), row.Int(mStuffLevel),
                                     row.Int(mStuffCount));
}

void CommonWeaponLoader::ReadRequirements(const TabRow& row, Record& record) const {
    for (int32_t slot = 0; slot < kRequirements; ++slot) {
        const int32_t number = row.Int(mRequirementTypes[slot], kAbsent);
        // Type 0 is a requirement like the others; only -1 ends the list, whether the table says
        // so or the fallback does.
        if (number == kAbsent) break;
        const auto type = static_cast<KE_ITEM_REQUIREMENT>(number);
        record.aryReq.Add({type, row.Int(mRequirementValues[slot])});
        if (type == KE_ITEM_REQUIREMENT::emEQUIP_REQ_FAKE) record.IsFake = true;
    }
}

void CommonWeaponLoader::ReadEnhancements(const TabRow& row, Record& record) const {
    for (const AttributeColumns& slot : mEnhance) {
        const int32_t times = row.Int(slot.number);
        // The count ends this list, not the name as in ReadAttributes, so a slot with a name but a
        // count of 0 stops the reading.
        if (times < 1) break;
        record.aryEnh.Add({times, MagicDesc::GetIdFormString(row.String(slot.name)), slot.Ranges(row)});
    }
}

void CommonSuitLoader::LoadRow(const TabRow& row, Record& record) const {
    CommonWeaponLoader::LoadRow(row, record);
    record.nSuiteID = row.Int(mSuiteId);
    for (int32_t slot = 0; slot < kRandomAttributes; ++slot) {
        const std::string name = row.String(mMagicNames[slot]);
        if (name.empty()) break;
        const MAGIC_ATTRIB attribute = MagicDesc::GetIdFormString(name);
        const int32_t level = row.Int(mMagicLevels[slot]);
        // Unlike a blank name, an attribute without a description at this level is passed over and
        // the loop goes on. With slots 1 to 3 named and no description for slot 2, aryRand gets
        // two entries, so its positions need not match the slot numbers. The descriptions have to
        // be in place before this table is read.
        if (const Ref<BASICPROP_MAGICATTRIB> description = MagicDesc::GetMagicDes(attribute, level))
            record.aryRand.Add({level, attribute, description->sMA.aryRange});
    }
}
