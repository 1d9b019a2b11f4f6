#include "items/tables/ItemLoaders.h"

#include "base/Numbers.h"
#include "base/Text.h"
#include "combat/attributes/MagicDesc.h"
#include "items/ItemManager.h"

namespace {

constexpr int32_t kAbsent = -1;
constexpr int32_t kMedicineAttributes = 3;
constexpr int32_t kRandomAttributes = 6;

std::array<std::string, 3> ValueColumns(std::string_view format, int32_t slot) {
    return {Format(format, slot, 1), Format(format, slot, 2), Format(format, slot, 3)};
}

}  // namespace

std::array<BPT_RANGE, 3> BaseDataLoader::AttributeColumns::Ranges(const TabRow& row) const {
    std::array<BPT_RANGE, 3> ranges;
    for (size_t value = 0; value < ranges.size(); ++value)
        ranges[value] = {row.Int(minimum[value]), row.Int(maximum[value])};
    return ranges;
}

List<std::string> BaseDataLoader::Numbered(std::string_view format, int32_t count) {
    List<std::string> names;
    for (int32_t number = 1; number <= count; ++number) names.Add(Format(format, number));
    return names;
}

BaseDataLoader::Slots BaseDataLoader::BasicSlots(int32_t first, int32_t count) {
    Slots slots;
    for (int32_t slot = first; slot < first + count; ++slot)
        slots.Add({Format("BasicProp{0}Type", slot), Format("BasicProp{0}GrowId", slot),
                   ValueColumns("BasicProp{0}PA{1}Min", slot), ValueColumns("BasicProp{0}PA{1}Max", slot)});
    return slots;
}

BaseDataLoader::Slots BaseDataLoader::EnhanceSlots(int32_t count) {
    Slots slots;
    for (int32_t slot = 1; slot <= count; ++slot)
        slots.Add({Format("EnhMA{0}Name", slot), Format("Enh{0}Times", slot), ValueColumns("EnhMA{0}PA{1}Min", slot),
                   ValueColumns("EnhMA{0}PA{1}Max", slot)});
    return slots;
}

List<BPT_ATTR> BaseDataLoader::ReadAttributes(const TabRow& row, const Slots& slots) {
    List<BPT_ATTR> attributes;
    for (const AttributeColumns& slot : slots) {
        const std::string name = row.String(slot.name);
        if (name.empty()) break;
        attributes.Add({MagicDesc::GetIdFormString(name), slot.Ranges(row), row.Int(slot.number)});
    }
    return attributes;
}

void BaseDataLoader::LoadRow(const TabRow& row, BASICPROP_BASEDATA& record) const {
    record.szName = row.String("Name");
    record.szKind = row.String("Kind");
    record.szClass = row.String("ClassName");
    record.nItemGenre = row.Int("Genre");
    record.nDetailType = row.Int("DetailType");
    record.nParticular = row.Int("ParticularType");
    record.nLevel = row.Int("Level");
    record.nSeries = row.Int("Series", kAbsent);
    record.nObjIdx = row.Int("ObjID");
    record.nPriceType = row.Int("PriceType");
    record.nPrice = row.Int("Price");
    record.nValue = row.Int("ItemValue");
    record.nBindType = row.Int("BindType");
    record.bValuable = row.Int("Valuable") != 0;
    record.mPropQuality = ItemManager::GetPropQuality(row.String("NameColor"));
    record.nEnhanceLimit = row.Int("EnhanceLimit");
    record.nEnhanceLevelLimit = row.Int("EnhanceLevelLimit");
    record.szIconImage = row.String("Icon");
    record.szIntro = row.String("Intro");
    record.szHelp = row.String("Help");
    record.reqCurrencyType = static_cast<eCurrencyType>(row.Int("ReqCurrencyType", kAbsent));
    record.reqCurrencyNum = row.Int("ReqCurrency");
}

void OtherItemLoader::LoadRow(const TabRow& row, Record& record) const {
    BaseDataLoader::LoadRow(row, record);
    record.nStackMax = row.Int("Stack");
    record.nReqLevel = row.Int("ReqLevel");
    record.nCDType = row.Int("CDType");
}

void ScriptItemLoader::LoadRow(const TabRow& row, Record& record) const {
    OtherItemLoader::LoadRow(row, record);
    for (int32_t index = 0; index < Record::kExtParamCount; ++index)
        record.aryExtParam[index] = row.Int(mExtParams[index]);
}

void MedicineItemLoader::LoadRow(const TabRow& row, Record& record) const {
    ScriptItemLoader::LoadRow(row, record);
    for (int32_t slot = 1; slot <= kMedicineAttributes; ++slot) {
        const std::string name = row.String(Format("MagicName{0}", slot));
        if (name.empty()) break;
        record.aryAttrib.Add(
            {MagicDesc::GetIdFormString(name), row.Int(Format("Value{0}", slot)), row.Int(Format("Time{0}", slot))});
    }
}

void GemLoader::LoadRow(const TabRow& row, Record& record) const {
    ScriptItemLoader::LoadRow(row, record);
    record.aryBasic = ReadAttributes(row, mBasic);
    record.bOnlyOne = row.Int("IsOccupy") != 0;
    const std::string kinds = row.String("EquipDetailTypes");
    if (kinds.empty()) return;
    for (const std::string& kind : Text::Split(kinds, '|'))
        record.arySlotEquipPos.Add(static_cast<ITEM_EQUIP_DETAILTYPE>(TryParse<int32_t>(kind).value_or(0)));
}

void CommonWeaponLoader::LoadRow(const TabRow& row, Record& record) const {
    BaseDataLoader::LoadRow(row, record);
    record.nCategory = row.Int("Category");
    record.nRANumLimit = row.Int("RANumLimit", kRandomAttributes);
    record.nRALevelID = row.Int("RALevelID");
    record.nRATypeID = row.Int("RATypeID");
    record.openSlot = {row.Int("MinSocketOpenNum"), row.Int("MaxSocketOpenNum")};
    record.slotNum = {row.Int("MinSocketNumLimit"), row.Int("MaxSocketNumLimit")};
    record.szSkillDec = row.String("SkillDec");
    record.aryBasic = ReadAttributes(row, mBasic);
    record.aryColor = ReadAttributes(row, mColor);
    ReadRequirements(row, record);
    ReadEnhancements(row, record);
    for (int32_t price = 0; price < mPrices.Count(); ++price)
        record.aryEquipRecoverCurrency[price] = {row.Int(mPriceTypes[price], kAbsent), row.Int(mPrices[price])};
    if (const int32_t detail = row.Int("Stuff1Detail"); detail > 0)
        record.StuffMaterial.emplace(row.Int("Stuff1Genre"), detail, row.Int("Stuff1Particular"),
                                     row.Int("Stuff1Level"), row.Int("Stuff1Count"));
}

void CommonWeaponLoader::ReadRequirements(const TabRow& row, Record& record) const {
    for (int32_t slot = 0; slot < kRequirements; ++slot) {
        const int32_t number = row.Int(mRequirementTypes[slot], kAbsent);
        if (number == kAbsent) break;
        const auto type = static_cast<KE_ITEM_REQUIREMENT>(number);
        record.aryReq.Add({type, row.Int(mRequirementValues[slot])});
        if (type == KE_ITEM_REQUIREMENT::emEQUIP_REQ_FAKE) record.IsFake = true;
    }
}

void CommonWeaponLoader::ReadEnhancements(const TabRow& row, Record& record) const {
    for (const AttributeColumns& slot : mEnhance) {
        const int32_t times = row.Int(slot.number);
        if (times < 1) break;
        record.aryEnh.Add({times, MagicDesc::GetIdFormString(row.String(slot.name)), slot.Ranges(row)});
    }
}

void CommonSuitLoader::LoadRow(const TabRow& row, Record& record) const {
    CommonWeaponLoader::LoadRow(row, record);
    record.nSuiteID = row.Int("SuiteID");
    for (int32_t slot = 1; slot <= kRandomAttributes; ++slot) {
        const std::string name = row.String(Format("MagicName{0}", slot));
        if (name.empty()) break;
        const MAGIC_ATTRIB attribute = MagicDesc::GetIdFormString(name);
        const int32_t level = row.Int(Format("MagicLevel{0}", slot));
        if (const Ref<BASICPROP_MAGICATTRIB> description = MagicDesc::GetMagicDes(attribute, level))
            record.aryRand.Add({level, attribute, description->sMA.aryRange});
    }
}
