#pragma once

#include "base/Dictionary.h"
#include "base/Marks.h"

/// A player's life skills and learned recipes. An operation gives false for a skill or recipe that is not there.
class REFLECTED PlayerRecipe final : public Object {
public:
    struct REFLECTED RecipeData {
        int32_t skillLevel = 0;
        int32_t skillExp = 0;
    };

    Dictionary<int32_t, RecipeData> mDicRecipes;  // by life skill
    HashSet<int32_t> mSetRecipes;

    List<int32_t> GetSkillList() const { return mDicRecipes.Keys(); }
    bool GetSkillData(int32_t skillId, RecipeData& skillData) const {
        skillData = mDicRecipes.GetOr(skillId);
        return mDicRecipes.ContainsKey(skillId);
    }

    /// False when it has the skill already.
    bool AddSkill(int32_t skillId, int32_t level, int32_t exp) { return mDicRecipes.TryAdd(skillId, {level, exp}); }
    bool RemoveSkill(int32_t skillId) { return mDicRecipes.Remove(skillId); }
    bool RemoveAllSkill() { return mDicRecipes.Clear(), true; }
    bool SetSkillLevel(int32_t skillId, int32_t level) { return Set(skillId, &RecipeData::skillLevel, level); }
    bool SetSkillExp(int32_t skillId, int32_t exp) { return Set(skillId, &RecipeData::skillExp, exp); }

    bool AddRecipe(int32_t recipeId) { return mSetRecipes.Add(recipeId), true; }
    bool RemoveRecipe(int32_t recipeId) { return mSetRecipes.Remove(recipeId); }
    bool RemoveAllRecipe() { return mSetRecipes.Clear(), true; }

private:
    bool Set(int32_t skillId, int32_t RecipeData::*member, int32_t value) {
        RecipeData* skill = mDicRecipes.Find(skillId);
        if (skill) skill->*member = value;
        return skill != nullptr;
    }
};
