#pragma once

#include <array>

#include "base/Dictionary.h"
#include "core/managers/ManagerBasic.h"
#include "core/values/MagicAttribIds.h"

enum class ENHANTMAGIC_OP : int32_t {
    emKENCHANTMAGICOP_NONE,
    emKENCHANTMAGICOP_ADD,
    emKENCHANTMAGICOP_MUL,  ///< adds so many percent
    emKENCHANTMAGICOP_SET,
};

/// The change of one value.
struct MagicItem {
    ENHANTMAGIC_OP op{};
    int32_t value = 0;
};

/// The change of one attribute.
struct EnhantMagicItem {
    MAGIC_ATTRIB mMagicType{};
    std::array<MagicItem, 3> mValue;

    /// The first, for an index that has none.
    MagicItem GetMagicItem(size_t index) const { return mValue[index < mValue.size() ? index : 0]; }
};

/// What one level of an enchantment does to one skill.
struct EnhantSkillItem final : Object {
    EnhantSkillItem(int32_t relatedSkillId, int32_t level, std::string_view className);

    const Dictionary<MAGIC_ATTRIB, EnhantMagicItem>& GetEnhanctMagicMap() const { return mDicEnhantMagic; }

    int32_t mRelatedSkillId;
    Dictionary<MAGIC_ATTRIB, EnhantMagicItem> mDicEnhantMagic;
};

/// One enchantment at one level.
struct FightSkillEnhanct final : Object {
    FightSkillEnhanct(int32_t id, int32_t level, std::string className);

    const Dictionary<int32_t, Ref<EnhantSkillItem>>& GetEnhantSkillMap() const { return mDicEnhantSkill; }

    int32_t mEnhantId;
    int32_t mEnhantLevel;
    std::string mClassName;
    Dictionary<int32_t, Ref<EnhantSkillItem>> mDicEnhantSkill;  // by skill id
};

/// The enchantments of skills. The table names each one's script class, and the scripts say what it does.
class SkillEnhantManager final : public Manager<SkillEnhantManager> {
public:
    static constexpr int32_t KD_ENCHANT_MAXCOUNT = 1000;

    void LoadConfig(std::string_view config, ByteView data);
    /// Built once for each id and level. Empty when there is no such enchantment.
    Ref<FightSkillEnhanct> GetEnhant(int32_t id, int32_t level);
    /// Its script class.
    std::string GetNameById(int32_t id, int32_t level);

private:
    struct SkillEnhantFiledData {
        int32_t enhantId = 0;
        std::string className;
    };

    Dictionary<int32_t, SkillEnhantFiledData> mEnhantFileData;
    Dictionary<int32_t, Dictionary<int32_t, Ref<FightSkillEnhanct>>> mDicEnhant;  // by id, then by level
};
