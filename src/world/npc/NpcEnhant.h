#pragma once

#include "base/Dictionary.h"
#include "base/Marks.h"

struct EnhantSkillItem;

/// The skill enchantments that an entity has gathered, and the rows of them that apply to each skill.
class REFLECTED NpcEnhant final : public Object {
public:
    /// Each row stands once.
    using Rows = List<Ref<EnhantSkillItem>>;

    /// The levels of one enchantment add up.
    bool AddEnhant(int32_t enhantId, int32_t enhantLevel);
    /// False when the entity had less of it; the debt is kept, and the rows stay as they were.
    bool RemoveEnhant(int32_t enhantId, int32_t enhantLevel);
    void ResetAll();
    void UpdateSkillEnchant();

    const Dictionary<int32_t, Rows>& GetEnhantMap() const { return mDicSkillEnhant; }
    /// Null when none applies.
    NOT_REFLECTED const Rows* GetEnhantListWithSkill(int32_t relatedSkillId) const {
        return mDicSkillEnhant.Find(relatedSkillId);
    }

private:
    Dictionary<int32_t, int32_t> mDicEnhant;
    Dictionary<int32_t, Rows> mDicSkillEnhant;
};
