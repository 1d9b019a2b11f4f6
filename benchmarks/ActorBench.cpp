#include <fmt/format.h>

#include <cmath>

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
    // The two take turns several times, and the fastest frame of each counts, so that what the rest of the machine
    // does weighs on neither.
    constexpr int32_t kTurns = 3;
    double many = HUGE_VAL, few = HUGE_VAL;
    for (int32_t turn = 0; turn < kTurns; ++turn) {
        show(kMany);
        many = std::min(many, FastestSeconds(runFrame));
        show(kFew);
        few = std::min(few, FastestSeconds(runFrame));
    }
    fmt::print("  {:.0f} ns an actor among {}, {:.0f} ns among {}\n", many / kMany * 1e9, kMany, few / kFew * 1e9,
               kFew);
    return many / few;
}

/// Ten times the actors may cost a little more than ten times as much, since their data no longer stays near the
/// processor; a cost that grew with their number, as a search among them would, takes it far over.
const Figure kGrowth("actors.growth", 11, MeasureGrowth);

}  // namespace
