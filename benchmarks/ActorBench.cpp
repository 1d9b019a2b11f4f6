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

    // The few are the many with the rest put away, so that the two take turns in one process.
    const auto show = [&](int32_t count) {
        if (count == shown) return;
        shown = count;
        for (int32_t index = kFew; index < kMany; ++index) crowd[index]->Owner()->SetActive(count == kMany);
        for (int32_t frame = 0; frame < kSettlingFrames; ++frame) runFrame();
    };
    return TimeRatio(
        runFrame, runFrame, [&] { show(kMany); }, [&] { show(kFew); });
}

const Figure kGrowth("actors.growth", 11, MeasureGrowth);

}  // namespace
