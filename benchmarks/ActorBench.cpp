#include <fmt/format.h>

#include <algorithm>
#include <functional>
#include <map>
#include <stdexcept>
#include <vector>

#include "Figure.h"
#include "engine/navigation/Navigation.h"
#include "engine/scene/Random.h"
#include "support/engine/BuildFolders.h"
#include "support/game/ActorStage.h"

namespace {

constexpr int32_t kFew = 200;
constexpr int32_t kMany = 2000;
constexpr double kFrameSeconds = 1.0 / 30;
constexpr float kRunSpeed = 5;
constexpr int32_t kSettlingFrames = 10;

/// Somewhere in or around the village square.
Vector3 AnyPlace() { return {Random::Range(20.0f, 60.0f), 0, Random::Range(25.0f, 65.0f)}; }

/// Twice the processor's last cache, so that writing it leaves none of the actors' data there.
constexpr size_t kEvictingBytes = size_t{64} << 20;
constexpr size_t kCacheLine = 64;

/// The processor time of a frame that begins with none of the actors' data near the processor, as in a game, where the
/// drawing and the rest of the frame come between two steps of the actors. Each crowd then pays for each actor's data
/// what the other does, however large the caches are and whatever else the machine runs in them: warm, the few fit in
/// the caches of a quiet machine and the many do not, while under load neither does.
double ColdFrameSeconds(const std::function<void()>& runFrame) {
    static std::vector<uint8_t> elsewhere(kEvictingBytes);
    for (size_t at = 0; at < elsewhere.size(); at += kCacheLine) ++elsewhere[at];
    const double start = ThreadSeconds();
    runFrame();
    return ThreadSeconds() - start;
}

double MeasureGrowth() {
    const TemporaryFolder data;
    Engine engine({.contentPath = BuildFolders::Content(),
                   .dataPath = data.Path(),
                   .display = EngineOptions::Display::None,
                   .sound = AudioOutput::Mode::Silent,
                   .steppedClock = New<SteppedClock>()});
    Random::Seed(1);
    List<Ref<GameActor>> crowd;
    // Those after these are put away.
    int32_t shown = 0;
    const auto runFrame = [&] {
        for (int32_t index = 0; index < shown; ++index)
            if (crowd[index]->IsPathOver()) crowd[index]->Path2Pos(AnyPlace());
        engine.Step(kFrameSeconds, false);
    };
    StartAssetLayers(runFrame);
    StartActorStage(runFrame);

    while (crowd.Count() < kMany) {
        const Ref<GameActor> actor = crowd.Add(SpawnFigure(ActorDefine::CreateNpcActorDesc("Bandit"), AnyPlace()));
        actor->SetShadow(true, ShadowMode::Off);
        actor->SetMoveSpeed(kRunSpeed);
        actor->Run();
        shown = crowd.Count();
    }
    while (crowd.Any([](const Ref<GameActor>& actor) { return !actor->mainMesh()->IsReady(); })) runFrame();

    // The few, and none, are the many with the rest put away, so that they take turns in one process.
    const auto show = [&](int32_t count) {
        if (count == shown) return;
        shown = count;
        for (int32_t index = 0; index < kMany; ++index) crowd[index]->Owner()->SetActive(index < count);
        for (int32_t frame = 0; frame < kSettlingFrames; ++frame) runFrame();
    };
    // They take turns several times, and the median frame of each counts, so that what the rest of the machine does
    // weighs on none.
    constexpr int32_t kTurns = 6, kFramesPerTurn = 40;
    std::map<int32_t, std::vector<double>> frames;
    for (int32_t turn = 0; turn < kTurns; ++turn) {
        for (const int32_t count : {kMany, kFew, 0}) {
            show(count);
            for (int32_t frame = 0; frame < kFramesPerTurn; ++frame)
                frames[count].push_back(ColdFrameSeconds(runFrame));
        }
    }
    // A frame without actors costs more from a cold start too; that is no actor's.
    const double empty = Median(frames[0]);
    const double many = Median(frames[kMany]) - empty, few = Median(frames[kFew]) - empty;
    fmt::print("  {:.0f} ns an actor among {}, {:.0f} ns among {}, beside {:.0f} ns for a frame without them\n",
               many / kMany * 1e9, kMany, few / kFew * 1e9, kFew, empty * 1e9);
    // Where the few cost nothing beside the empty frame, the ratio says nothing, and below it a negative one would
    // pass any limit.
    if (few <= 0) throw std::runtime_error("The few actors cost no more than a frame without them");
    return many / few;
}

/// Ten times the actors, each frame begun with their data away from the processor, cost about ten times as much; a cost
/// that grew with their number, as a search among them would, takes it far over.
const Figure kGrowth("actors.growth", 11, MeasureGrowth);

}  // namespace
