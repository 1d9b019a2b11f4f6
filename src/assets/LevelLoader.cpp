/*
 * Wraps one engine scene load: it starts with activation held back, reports when the scene is
 * ready, and then lets it activate.
 */
#include "assets/LevelLoader.h"

#include "engine/bundle/SceneLoad.h"
#include "engine/scene/Time.h"

namespace {

constexpr float kProgressTolerance = 0.01f;

}  // namespace

void LevelLoader::LoadScene() { mOperation = SceneLoad::Start(mLevelName, mIsAdditive, /*holdActivation=*/true); }

bool LevelLoader::IsLevelDone() const {
    if (!mOperation) return false;
    // Once activation is allowed, the engine's own flag decides; before that, progress within 0.01
    // of kHeldProgress counts as ready.
    if (mOperation->IsActivationAllowed()) return mOperation->IsDone();
    return SceneLoad::kHeldProgress - mOperation->Progress() < kProgressTolerance;
}

float LevelLoader::Progress() const { return mOperation ? mOperation->Progress() : 0; }

void LevelLoader::ActiveScene() {
    if (mOperation) mOperation->AllowActivation();
}

void LevelLoader::ResetLoadState() {
    mOperation = nullptr;
    FreeTime = Time::Now();
}
