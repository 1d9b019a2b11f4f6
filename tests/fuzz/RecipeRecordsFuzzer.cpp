// The input is records: a byte that picks a door (the life-skill record's body, or the role's stored make record as
// the preferences hold it), the length of what follows as one byte, and that many bytes.

#include "engine/storage/Preferences.h"
#include "fuzz/Fuzzer.h"
#include "fuzz/Records.h"
#include "items/crafting/PlayerRecipe.h"
#include "items/crafting/RecipeManager.h"
#include "world/player/Player.h"

namespace {

constexpr int32_t kMostRecords = 64;
enum Door : uint8_t { LifeSkillRecord, StoredMakeRecord, kDoors };

void Enter(uint8_t door, ByteView body) {
    RecipeManager& recipes = RecipeManager::Instance();
    if (door == LifeSkillRecord) return recipes.ProtocolProcess(body);
    Preferences::SetString("LifeSkillRecord" + Player::me()->GetGuidString(), std::string(AsText(body)));
    if (recipes.GetMakeRecord().Count() > RecipeManager::kMakeRecordLength)
        throw std::logic_error("The make record gave more than its length");
}

void Feed(ByteView input) {
    PlayerRecipe& book = *Player::me()->GetRecipe();
    book.RemoveAllSkill();
    book.RemoveAllRecipe();
    ForEachRecord(input, kMostRecords, [](uint8_t door, ByteView body) {
        try {
            Enter(door % kDoors, body);
        } catch (const Error&) {
            // A bad record ends only itself.
        }
    });
    // The book is read as the scripts read it.
    for (const int32_t id : book.GetSkillList()) {
        PlayerRecipe::RecipeData skill;
        if (!book.GetSkillData(id, skill)) throw std::logic_error("A listed skill has no data");
    }
}

const Fuzzer kFuzzer("RecipeRecords", Feed);

}  // namespace
