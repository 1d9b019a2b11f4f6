// The server's side of cut scenes: the end that a client reports meets the targets that played the cut scene.

#include "sandbox/Sandbox.h"
#include "sandbox/features/Tasks.h"

namespace sandbox {
namespace {

constexpr std::string_view kEndCutScene = "EndCutScene";
/// "EndCutScene", the bundle, the asset and the mission.
constexpr size_t kAssetName = 2;

const Feature kCutScenes("CutScenes", [](Sandbox& sandbox) {
    World& world = sandbox.game.TheWorld();
    sandbox.game.OnScript("FBGameFunc", [&world](Session& session, const nlohmann::json& arguments) {
        if (arguments.size() <= kAssetName || arguments.at(0) != kEndCutScene) return;
        CountCutScene(world, session, arguments.at(kAssetName).get<std::string>());
    });
});

}  // namespace
}  // namespace sandbox
