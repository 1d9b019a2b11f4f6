#include "Figure.h"
#include "engine/navigation/Navigation.h"
#include "engine/scene/Random.h"
#include "support/engine/BuildFolders.h"
#include "support/game/ActorStage.h"

namespace {

constexpr int32_t kFew = 20;
constexpr int32_t kMany = 200;
constexpr double kFrameSeconds = 1.0 / 30;
constexpr float kRunSpeed = 5;

/// Somewhere in or around the village square.
Vector3 AnyPlace() { return {Random::Range(20.0f, 60.0f), 0, Random::Range(25.0f, 65.0f)}; }

double MeasureGrowth() {
    const TemporaryFolder data;
    Engine engine({.contentPath = BuildFolders::Content(),
                   .dataPath = data.Path(),
                   .display = EngineOptions::Display::None,
                   .sound = AudioOutput::Mode::Silent,
                   .steppedClock = New<SteppedClock>()});
    Random::Seed(1);
    List<Ref<GameActor>> crowd;
    const auto runFrame = [&] {
        for (const Ref<GameActor>& actor : crowd)
            if (actor->IsPathOver()) actor->Path2Pos(AnyPlace());
        engine.Step(kFrameSeconds, false);
    };
    StartAssetLayers(runFrame);
    StartActorStage(runFrame);

    // The two crowds cannot take turns, so each is timed against the same fixed piece of work.
    const auto costOf = [&](int32_t count) {
        while (crowd.Count() < count) {
            const Ref<GameActor> actor = crowd.Add(SpawnFigure(ActorDefine::CreateNpcActorDesc("Bandit"), AnyPlace()));
            actor->SetShadow(true, ShadowMode::Off);
            actor->SetMoveSpeed(kRunSpeed);
            actor->Run();
        }
        while (crowd.Any([](const Ref<GameActor>& actor) { return !actor->mainMesh()->IsReady(); })) runFrame();
        return TimeRatio(runFrame, [] { benchmark::DoNotOptimize(Navigation::FindPath({8, 0, 50}, {70, 0, 28})); });
    };
    const double few = costOf(kFew);
    return costOf(kMany) / few;
}

const Figure kGrowth("actors.growth", 11, MeasureGrowth);

}  // namespace
