// Life skills: a role knows the sample's recipes from its first entry, and a make takes its materials and make
// points and gives its product, its skill's experience and the result.

#include <nlohmann/json.hpp>

#include "net/records/ItemRecords.h"
#include "proto/ItemEnums.h"
#include "sandbox/Sandbox.h"
#include "sandbox/features/Bag.h"

namespace sandbox {
namespace {

using enum RecipeProtocol;
using namespace SampleItems;

// Each role's Crafts hold its skill levels and make points. They are saved as JSON, pass through
// Sound when loaded, and go to the client once the character has been sent. A request to make
// looks up the recipe and repeats MakeOnce until the wanted count is reached or points or
// materials run out; each success also runs Learn. One result then answers the whole request, as a
// record and as a script call.
constexpr int32_t kHerbalism = 9;
constexpr int32_t kArmoury = 7;
// Both the points of a new role and the cap that Sound applies.
constexpr int32_t kMostMakePoints = 100;
constexpr int32_t kMade = 1;
constexpr int32_t kNotMade = 0;
/// What each level of a life skill takes, from level 1; the last level takes no more.
constexpr int32_t kLevelExperience[] = {30, 80, 160, 300, 500};

struct Material {
    ItemIndex index;
    int32_t count;
};

// cost is in make points, experience goes to skill, and made is how many pieces of the product one
// make gives.
struct Recipe {
    int32_t id;
    int32_t skill;
    int32_t cost;
    int32_t experience;
    ItemIndex product;
    int32_t made;
    std::vector<Material> materials;
};

/// As the sample's "recipe" table has them.
const Recipe kRecipes[] = {
    {1001, kHerbalism, 5, 10, kPotion, 1, {{kHerb, 3}}},
    {1002, kHerbalism, 3, 6, kPetFood, 2, {{kHerb, 2}, {kTusk, 1}}},
    {1003, kHerbalism, 10, 20, kPetContract, 1, {{kPetFood, 5}}},
    {2001, kArmoury, 20, 30, kIronArmor, 1, {{kTusk, 6}, {kHerb, 2}}},
    {2002, kArmoury, 40, 60, kRing, 1, {{kTusk, 10}}},
};

// Experience counts towards the next level only; Learn subtracts what each level took.
struct Skill {
    int32_t level = 1;
    int32_t experience = 0;
};

struct Crafts {
    std::map<int32_t, Skill> skills{{kHerbalism, {}}, {kArmoury, {}}};
    int32_t makePoints = kMostMakePoints;
};

// With defaults, a field absent from the saved JSON keeps its initial value instead of failing the
// load.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Skill, level, experience)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Crafts, skills, makePoints)

Crafts& CraftsOf(const Session& session) { return session.role->state.Get<Crafts>(); }

/// What an earlier run kept, but the skills that the sample has not, and the points over the most a role holds.
Crafts Sound(Crafts kept) {
    std::erase_if(kept.skills, [](const auto& skill) { return skill.first != kHerbalism && skill.first != kArmoury; });
    // Adds a missing skill at level 1 and leaves one that is present as it was.
    for (const int32_t skill : {kHerbalism, kArmoury}) kept.skills.try_emplace(skill);
    // Learn reads the experience table at level - 1, so a level below 1 would index before its
    // start.
    for (auto& [id, skill] : kept.skills) skill.level = std::max(skill.level, 1);
    kept.makePoints = std::clamp(kept.makePoints, 0, kMostMakePoints);
    return kept;
}

// The order matters: the points held come first, then the most a role can hold. The caller picks
// the record, one for entry and another after a make.
void SendMakePoints(Session& session, S2CProto record) {
    Kprotocol::PLAYER_SNYC_SIMPLE_INFO points;
    points.add_uint_info(CraftsOf(session).makePoints);
    points.add_uint_info(kMostMakePoints);
    session.Send(record, points);
}

void SendBook(Session& session) {
    for (const auto& [id, skill] : CraftsOf(session).skills) {
        Kprotocol::KLIFESKILL_ADDSKILL added;
        added.set_skill_id(id);
        added.set_skill_level(skill.level);
        added.set_skill_exp(skill.experience);
        session.Send(S2CProto::s2c_lifeskill_extend, {emRecipe_S2C_ADDSKILL}, added);
    }
    // Nothing is stored per role about recipes, so every role is told the whole table.
    for (const Recipe& recipe : kRecipes) {
        Kprotocol::KLIFESKILL_ADDRECIPE known;
        known.set_recipe_id(recipe.id);
        session.Send(S2CProto::s2c_lifeskill_extend, {emRecipe_S2C_ADDRECIPE}, known);
    }
    SendMakePoints(session, S2CProto::s2c_syncplayermakepointex);
}

// Example: the ring's 60 on a new skill pays the 30 of level 1, leaving level 2 with 30, short of
// the 80 it needs.
void Learn(Session& session, int32_t skillId, int32_t gained) {
    Skill& skill = CraftsOf(session).skills[skillId];
    skill.experience += gained;
    const auto levels = static_cast<int32_t>(std::size(kLevelExperience));
    bool raised = false;
    // One gain can raise several levels. At level 5 the loop stops, and further experience just
    // adds up.
    while (skill.level < levels && skill.experience >= kLevelExperience[skill.level - 1]) {
        skill.experience -= kLevelExperience[skill.level - 1];
        ++skill.level;
        raised = true;
    }
    // The new level goes out before the experience, which is what remains after the raise.
    if (raised) {
        Kprotocol::KLIFESKILL_SETSKILLLEVEL level;
        level.set_skill_id(skillId);
        level.set_level(skill.level);
        session.Send(S2CProto::s2c_lifeskill_extend, {emRecipe_S2C_SETSKILLLEVEL}, level);
    }
    Kprotocol::KLIFESKILL_SETSKILLEXP experience;
    experience.set_skill_id(skillId);
    experience.set_exp(skill.experience);
    session.Send(S2CProto::s2c_lifeskill_extend, {emRecipe_S2C_SETSKILLEXP}, experience);
}

// Each material is counted on its own, so a recipe must list an item only once.
bool HasMaterials(Session& session, const Recipe& recipe) {
    return std::ranges::all_of(recipe.materials, [&](const Material& material) {
        return CountItems(session, material.index) >= material.count;
    });
}

/// One make, when the role has what it takes.
bool MakeOnce(Session& session, const Recipe& recipe) {
    Crafts& crafts = CraftsOf(session);
    // Everything is checked before anything is taken, so a make that is refused changes nothing.
    if (crafts.makePoints < recipe.cost || !HasMaterials(session, recipe)) return false;
    for (const Material& material : recipe.materials) TakeItems(session, material.index, material.count);
    crafts.makePoints -= recipe.cost;
    GiveItem(session, recipe.product, recipe.made, KE_ADD_ITEM_WAY::emKADDITEM_NONE);
    Learn(session, recipe.skill, recipe.experience);
    return true;
}

void Make(Session& session, const PLAYER_DO_RECIPE& request) {
    const Recipe* recipe = std::ranges::find(kRecipes, static_cast<int32_t>(request.wRecipeId), &Recipe::id);
    // A count of zero or less is treated as one. Ten potions asked with 12 herbs and 100 points
    // give four makes, at 3 herbs and 5 points each; the fifth finds no herbs, and 80 points
    // remain.
    int32_t made = 0;
    if (recipe != std::end(kRecipes))
        while (made < std::max<int32_t>(request.nResev, 1) && MakeOnce(session, *recipe)) ++made;
    if (made > 0) SendMakePoints(session, S2CProto::s2c_syncplayermakepoint);

    // Sent even for an unknown recipe or when nothing was made. A partly filled request counts as
    // made, and the number of makes isn't told.
    Kprotocol::KLIFESKILL_PRODUCE_RESULT result;
    result.set_recipe_id(request.wRecipeId);
    result.set_ret(made > 0 ? kMade : kNotMade);
    session.Send(S2CProto::s2c_lifeskill_extend, {emRecipe_S2C_PRODUCTRESULT}, result);
    session.CallClient({"LifeSkillMade", request.wRecipeId, made > 0 ? kMade : kNotMade});
}

const Feature kRecipesFeature("Recipes", [](Sandbox& sandbox) {
    // The first function saves the role's crafts, the second restores them.
    sandbox.roles.Keep("crafts", {[](Role& role) { return nlohmann::json(role.state.Get<Crafts>()); },
                                  [](Role& role, const nlohmann::json& kept) {
                                      role.state.Get<Crafts>() = Sound(kept.get<Crafts>());
                                  }});
    sandbox.game.When(GameServer::Moment::CharacterSent, SendBook);
    sandbox.game.On<PLAYER_DO_RECIPE>(Make);
});

}  // namespace
}  // namespace sandbox
