/*
 * Turns the script records of enchantments into objects and keeps them by id and level. LoadConfig
 * fills the table from id to script class, which GetEnhant needs before it can build anything.
 * Building asks the scripts which skills the class touches at that level, then reads the records
 * for each skill into one item, keyed by attribute.
 */
#include "combat/skills/enchantments/SkillEnhantManager.h"

#include "base/Log.h"
#include "combat/attributes/MagicDesc.h"
#include "combat/skills/IFightSkill.h"
#include "data/TabFileEx.h"

namespace {

// Without an operation the change is the default one, which has no effect. The number is cast
// unchecked, and one outside the enum matches no branch when changes are gathered.
MagicItem ReadChange(const LuaTable& record, const std::string& opField, const std::string& valueField) {
    if (!record.ContainsKey(opField)) return {};
    return {ENHANTMAGIC_OP{IFightSkill::IntegerAt(record, opField)}, IFightSkill::IntegerAt(record, valueField)};
}

/// Of no type when the record names no attribute.
EnhantMagicItem ReadRecord(const LuaTable& record) {
    const MAGIC_ATTRIB type = MagicDesc::GetIdFormString(record.Get<std::string>("MagicType"));
    if (type == MAGIC_ATTRIB::magic_invalid) return {};
    return {type,
            {ReadChange(record, "Value1Op", "Value1Value"), ReadChange(record, "Value2Op", "Value2Value"),
             ReadChange(record, "Value3Op", "Value3Value")}};
}

}  // namespace

EnhantSkillItem::EnhantSkillItem(int32_t relatedSkillId, int32_t level, std::string_view className)
    : mRelatedSkillId(relatedSkillId) {
    const Ref<LuaTable> records = IFightSkill::Enchantments()->GetMagicList(relatedSkillId, className, level);
    // Lua lists count from 1. A missing list counts as empty.
    for (int32_t place = 1, count = records ? records->Length() : 0; place <= count; ++place) {
        // Made anew for each record, so that a failed reading cannot leave the values of the
        // record before it.
        EnhantMagicItem item;
        Guarded(Format("Enchantment {0}, record {1}", className, place),
                [&] { item = ReadRecord(*records->Get<LuaTable>(place)); });
        // Records of no type are skipped. A repeated type ends the reading: of the types A, B, A,
        // C, the item keeps the first A and B.
        if (item.mMagicType == MAGIC_ATTRIB::magic_invalid || mDicEnhantMagic.TryAdd(item.mMagicType, item)) continue;
        Log::Error("have same magictype in one skillitem");
        return;
    }
}

FightSkillEnhanct::FightSkillEnhanct(int32_t id, int32_t level, std::string className)
    : mEnhantId(id), mEnhantLevel(level), mClassName(std::move(className)) {
    for (const int32_t skillId : IFightSkill::IntegersOf(IFightSkill::Enchantments()->GetSkillList(mClassName, level)))
        if (!mDicEnhantSkill.ContainsKey(skillId))
            mDicEnhantSkill.Add(skillId, New<EnhantSkillItem>(skillId, level, mClassName));
}

void SkillEnhantManager::LoadConfig(std::string_view, ByteView data) {
    const TabFileEx table(data);
    const TabColumn id = table.Column("Id"), className = table.Column("ClassName");
    // A later row with the same id replaces the earlier one. Enchantments already built keep their
    // old class.
    for (const TabRow& row : table.Rows()) mEnhantFileData.Set(row.Int(id), {row.Int(id), row.String(className)});
}

Ref<FightSkillEnhanct> SkillEnhantManager::GetEnhant(int32_t id, int32_t level) {
    if (id < 1 || id > KD_ENCHANT_MAXCOUNT) return nullptr;
    // GetOrAdd also makes the inner table that the last line stores into. Failures are not kept,
    // so an unknown id is logged again at the next call.
    if (const Ref<FightSkillEnhanct>* known = mDicEnhant.GetOrAdd(id).Find(level)) return *known;
    if (!mEnhantFileData.ContainsKey(id)) {
        Log::Error("pls check skillenchant.txt ID:{0}", id);
        return nullptr;
    }
    const Ref<FightSkillEnhanct> enchantment = New<FightSkillEnhanct>(id, level, mEnhantFileData[id].className);
    return mDicEnhant[id].Set(level, enchantment);
}

// Builds the enchantment if need be, scripts included, just to tell its class.
std::string SkillEnhantManager::GetNameById(int32_t id, int32_t level) {
    const Ref<FightSkillEnhanct> enchantment = GetEnhant(id, level);
    return enchantment ? enchantment->mClassName : "";
}
