#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace Kprotocol {
class KViewPetInfo;
}

namespace sandbox {

class GameServer;
class Session;

/// The pets' ids as the sandbox gives them: the first pet of a role is 1.
inline constexpr int32_t kFirstPetId = 1;

/// A pet as it passes from one owner to another.
struct PetGoods {
    /// The piglet's.
    uint32_t templateId = 1;
    int32_t level = 1;
    int32_t experience = 0;
    std::string name;
    uint32_t growLimit = 30;
    std::vector<int32_t> extraSkills;
    std::array<uint32_t, 6> aptitudes{320, 280, 300, 260, 240, 300};
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(PetGoods, templateId, level, experience, name, growLimit, extraSkills,
                                                aptitudes)

/// The upper limit of each aptitude.
inline constexpr uint32_t kAptitudeLimit = 800;

/// None when the role has no pet of that id.
std::optional<PetGoods> PetGoodsOf(Session& session, int32_t petId);
/// Takes the pet from its owner, out of the battle queue and back from the world, and tells him.
std::optional<PetGoods> TakePet(GameServer& game, Session& session, int32_t petId);
/// The pet gets a new id of the owner's; he is told of it.
int32_t GivePet(Session& session, const PetGoods& pet);
/// The pet as another player sees it.
Kprotocol::KViewPetInfo ViewOf(const PetGoods& pet);
/// The boar king that a tamer sells: two extra skills, a high growth limit and aptitudes close to their limits.
PetGoods TamedBoarKing();

/// Sends the pet's whole record again, as the server does after each change.
void SendPet(Session& session, int32_t petId);
/// The entity of the summoned pet, or 0.
uint32_t SummonedPetEntity(Session& session);

}  // namespace sandbox
