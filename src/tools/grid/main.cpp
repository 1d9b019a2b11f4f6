// wayfarer-grid MAP --output FILE: scans a map's level over all its colliders and writes the server's obstacle file,
// with its configuration beside it.

#include <CLI/CLI.hpp>
#include <filesystem>

#include "base/Errors.h"
#include "base/Format.h"
#include "base/Log.h"
#include "engine/Engine.h"
#include "engine/bundle/Bundle.h"
#include "engine/bundle/BundleManifest.h"
#include "engine/bundle/SceneLoad.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Time.h"
#include "tools/grid/GridGraph.h"

namespace {

// Follows the Linux link to the running executable, so the default does not depend on the working
// directory. If the link cannot be read, the path is empty and the result is the relative
// `content`.
std::string ContentBesideProgram() {
    std::error_code ignored;
    return std::filesystem::read_symlink("/proc/self/exe", ignored).parent_path() / "content";
}

/// The whole-unit square that holds every collider but the triggers.
void CoverColliders(GridGraph& graph) {
    // Empty until the first collider that is not a trigger, so that the box is not stretched to
    // the origin and a level without such colliders can be told apart.
    std::optional<Bounds> all;
    for (const Ref<Collider>& collider : Collider::Active()) {
        if (collider->isTrigger) continue;
        const Bounds bounds = collider->WorldBounds();
        if (!all) all = bounds;
        all->Include(bounds.Min());
        all->Include(bounds.Max());
    }
    if (!all) throw StateError("The level holds no colliders");
    // Rounding outwards keeps the outermost colliders inside. With x from -3.2 to 10.5 the edges
    // become -4 and 11, which gives a centre of 3.5 and a size of 15.
    const Vector3 low = glm::floor(all->Min());
    const Vector3 high = glm::ceil(all->Max());
    graph.center = {(low.x + high.x) / 2, 0, (low.z + high.z) / 2};
    graph.unclampedSize = {high.x - low.x, high.z - low.z};
}

void Export(const std::string& contentPath, const std::string& map, const std::string& scene,
            const std::string& output) {
    Engine engine(EngineOptions{.contentPath = contentPath,
                                .dataPath = (std::filesystem::temp_directory_path() / "wayfarer-grid").string(),
                                .display = EngineOptions::Display::None,
                                .sound = AudioOutput::Mode::Silent,
                                .steppedClock = New<SteppedClock>()});
    const std::filesystem::path content(contentPath);
    const Ref<Bundle> manifestBundle = Bundle::Open((content / BundleManifest::kBundleName).string());
    const Ref<BundleManifest> manifest =
        manifestBundle ? manifestBundle->Load(BundleManifest::kAssetName).As<BundleManifest>() : nullptr;
    if (!manifest) throw FileError(Format("{0} holds no bundle manifest", contentPath));
    const std::string level = "levels/" + map;
    if (!Bundle::Open((content / level).string())) throw FileError(Format("There is no level {0}", level));
    // The scene's templates may come from the bundles that the level depends on.
    for (const std::string& dependency : manifest->AllDependencies(level))
        if (!Bundle::Open((content / dependency).string()))
            throw FileError(Format("The level's bundle {0} is missing", dependency));
    const Ref<SceneLoad> load = SceneLoad::Start(scene);
    constexpr int32_t kMostFrames = 1000;
    // The count is checked before each step, so a load gets at most 1000 steps, 20 seconds of
    // engine time at 0.02 each. Without the limit, a scene that does not finish loading would hang
    // the tool.
    for (int32_t frame = 0; !load->IsDone(); ++frame) {
        if (frame == kMostFrames) throw StateError(Format("The scene {0} did not load", scene));
        engine.Step(0.02);
    }
    engine.Step(0.02);

    GridGraph graph;
    // Sets the graph's centre and size, so it has to come before the scan, and after the load,
    // when the level's colliders exist.
    CoverColliders(graph);
    graph.Scan();
    graph.ExportObstacle(output);
    // An output given without a folder has an empty parent path, and config.ini then lands in the
    // working directory, as the output does.
    graph.ExportObstacleConfig((std::filesystem::path(output).parent_path() / "config.ini").string());
    Log::Info("{0} x {1} cells of {2} written to {3}", graph.width, graph.depth, map, output);
}

}  // namespace

int main(int argumentCount, char** arguments) {
    // Set before parsing, so that it stands unless --content replaces it.
    std::string contentPath = ContentBesideProgram();
    std::string map;
    std::string scene;
    std::string output;
    CLI::App parser("Writes the server's obstacle file for a map.");
    parser.add_option("MAP", map, "The level's bundle, such as village")->required();
    parser.add_option("--output,-o", output, "The obstacle file; config.ini goes beside it")
        ->required()
        ->type_name("FILE");
    parser.add_option("--scene", scene, "The level's scene; by default the map's name capitalised")->type_name("NAME");
    parser.add_option("--content", contentPath, "The packed content; by default beside the program")->type_name("DIR");
    // Returns from main on bad arguments and on --help, so the code below runs only with MAP and
    // --output given.
    CLI11_PARSE(parser, argumentCount, arguments);
    if (scene.empty()) {
        scene = map;
        // `village` becomes `Village`. The cast is needed because toupper is undefined for
        // negative char values.
        if (!scene.empty()) scene[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(scene[0])));
    }
    try {
        Export(contentPath, map, scene, output);
    } catch (const Error& error) {
        Log::Error("{0}", error.what());
        return 1;
    }
    return 0;
}
