#pragma once

#include "base/Dictionary.h"
#include "core/values/MagicAttrib.h"

/// The magic attributes that the scripts give one skill at one level, sorted by what they act on.
class REFLECTED FightSkillMagic final : public Object {
public:
    int32_t id = 0;
    int32_t level = 0;

    FightSkillMagic(int32_t skillId, int32_t skillLevel);

    /// The chances to inflict a state with a hit.
    const List<MagicAttrib>& GetStateDamageMagic() const { return mStateDamageMagic; }
    /// Those of the state that it puts on its target, or a passive skill on its owner.
    const List<MagicAttrib>& GetStateMagic() const { return mStateMaigc; }
    /// Those that refine the template.
    const List<MagicAttrib>& GetSkillAttrMagic() const { return mSkillMagic; }
    const List<MagicAttrib>& GetMissileMagic() const { return mMissileMagic; }
    const Dictionary<MAGIC_ATTRIB, MagicAttrib>& GetSkillWholeMagic() const { return mAllMagics; }
    List<MagicAttrib> GetSkillAllMagic() const { return mAllMagics.Values(); }

private:
    // It changes the instance that it owns.
    friend class EnhantSkill;

    void LoadMagicData();
    void Add(const MagicAttrib& attribute);
    /// Gives an attribute that it has other values, wherever it is filed.
    void Overwrite(const MagicAttrib& attribute);
    /// Adds to the lists that casts and states read, and to no other.
    void AppendEnchanted(const MagicAttrib& attribute);
    /// Null for a hit's effect.
    List<MagicAttrib>* ListFor(MAGIC_ATTRIB type);

    Dictionary<MAGIC_ATTRIB, MagicAttrib> mAllMagics;
    Dictionary<MAGIC_ATTRIB, MagicAttrib> mDamageMagic;
    List<MagicAttrib> mStateDamageMagic;
    List<MagicAttrib> mSkillMagic;
    List<MagicAttrib> mMissileMagic;
    List<MagicAttrib> mSkillAdditionMagic;
    List<MagicAttrib> mStateMaigc;
};
