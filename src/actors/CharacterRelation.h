/*
 * Turns a relation word into its enum value through a fixed table held by the singleton.
 */
#pragma once

#include "base/Dictionary.h"
#include "base/Marks.h"
#include "core/Singleton.h"

/// Reads the words of the camp relation tables.
class REFLECTED CharacterRelation final : public Singleton<CharacterRelation> {
public:
    enum class RelationType : int32_t { Unknown = -1, Neutral, Friendly, Hostile };

    /// Letter case counts.
    RelationType ParseCharacterRelation(std::string_view cr) const {
        // A word that is not listed, such as "hostile" in lower case, gives Unknown, just as the
        // word "Unknown" does, so callers cannot tell the two apart.
        return mDicStr2RelationType.GetOr(cr, RelationType::Unknown);
    }

private:
    Dictionary<std::string, RelationType> mDicStr2RelationType{{"Unknown", RelationType::Unknown},
                                                               {"Neutral", RelationType::Neutral},
                                                               {"Friendly", RelationType::Friendly},
                                                               {"Hostile", RelationType::Hostile}};
};
