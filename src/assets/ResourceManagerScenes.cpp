/*
 * Takes a scene load through its stages. LoadLevel picks the case, SwitchLevel holds the bundle
 * and enters StartLoad, the scene starts once its bundle has loaded or failed, UpdateLevelLoad
 * activates it when ready, and OnSceneLoaded ends the load and starts a waiting request.
 * mCurLevelLoadState decides which step may run. Scenes that are left collect in mLastLevelLoaders
 * until a scene that is not additive is activated or they are released; one small and one large
 * map may then keep their bundles in a cache slot.
 */
#include "assets/BundleAssetLoader.h"
#include "assets/LevelLoader.h"
#include "assets/ResourceManager.h"
#include "base/Log.h"
#include "core/Messenger.h"
#include "core/MessengerKeyDefine.h"
#include "core/defines/ClientHooks.h"
#include "engine/bundle/SceneLoad.h"
#include "engine/scene/Time.h"

namespace {

void Announce(const std::string& levelName, eLevelLoadState state) {
    // A listener that fails must not leave the load half way.
    Guarded(MessengerKeyDefine::Key_LevelLoadState, [&] {
        Messenger<std::string, eLevelLoadState>::Broadcast(MessengerKeyDefine::Key_LevelLoadState, levelName, state);
    });
}

bool IsSmall(const LevelLoader& level) { return Hooks().isSmallMap(level.AbName()); }

}  // namespace

bool ResourceManager::IsLevelDone() const { return mCurLevelLoader && mCurLevelLoader->IsLevelDone(); }

float ResourceManager::LevelLoadProgress() const { return mCurLevelLoader ? mCurLevelLoader->Progress() : 0; }

void ResourceManager::LoadLevel(std::string_view abName, std::string_view levelName, bool additive) {
    const bool isCurrent = mCurLevelLoader && mCurLevelLoader->Is(abName, levelName);
    const bool isLoading =
        mCurLevelLoadState != eLevelLoadState::None && mCurLevelLoadState != eLevelLoadState::SceneLoaded;
    // Asking again for the scene that is loading makes it the latest wish, so the requests queued
    // meanwhile are forgotten.
    if (isLoading && isCurrent)
        mWaitLoadLevel.Clear();
    else if (isLoading)
        mWaitLoadLevel.Add(New<LevelLoader>(abName, levelName, additive));
    else if (isCurrent)
        AnnounceSameLevel(std::string(levelName));
    else
        SwitchLevel(New<LevelLoader>(abName, levelName, additive));
}

void ResourceManager::AnnounceSameLevel(std::string levelName) {
    // The state is read when the callback is called, not here, so it may be a different one by
    // then.
    const Callback<> announceLater = [self = Ref(this), levelName] { Announce(levelName, self->mCurLevelLoadState); };
    if (!SameScameLoadEvent(announceLater)) Announce(levelName, eLevelLoadState::SceneLoaded);
}

void ResourceManager::SwitchLevel(Ref<LevelLoader> request) {
    // The reset drops the old scene's operation and stamps the time from which its age in the
    // cache is counted.
    if (mCurLevelLoader) mLastLevelLoaders.Add(mCurLevelLoader)->ResetLoadState();
    mCurLevelLoader = request;
    // The slot may hold a map of the same kind that was left earlier. If it has another bundle it
    // is evicted; if it has the same one, its loader becomes the current one again.
    if (Ref<LevelLoader>& cached = CacheSlotOf(*request); UseSceneCache && cached) {
        if (cached->AbName() != request->AbName()) {
            ReleaseSceneBundle(*std::exchange(cached, nullptr));
        } else {
            if (!mBundleDic.ContainsKey(cached->AbName()))
                Log::Error("level:{0} is cached,but it's loader not find", cached->AbName());
            mCurLevelLoader = cached;
        }
    }
    // This hold keeps the bundle off the release list even while no asset of it is in use.
    mSceneBundles.Add(request->AbName());
    UseLoader(request->AbName(), eAssetLoadQueue::Quick);
    EnterLevelState(eLevelLoadState::StartLoad, request->LevelName());
    // The bundle may have been loaded already, or be known to have failed, and then no arrival
    // would start the scene.
    StartSceneIfBundleIsThere();
}

// The name is a copy, because a listener may release or replace the loader it came from.
void ResourceManager::EnterLevelState(eLevelLoadState state, std::string levelName) {
    mCurLevelLoadState = state;
    Announce(levelName, state);
}

void ResourceManager::StartSceneIfBundleIsThere() {
    // This runs on a switch and again for each bundle that arrives, whichever it is; the state
    // lets the scene start only once.
    if (mCurLevelLoadState != eLevelLoadState::StartLoad) return;
    // Without its bundle a scene loads as an empty one, so that later requests do not wait for ever.
    const Ref<BundleAssetLoader> loader = mBundleDic[mCurLevelLoader->AbName()];
    if (!loader->IsBundleLoaded && !loader->hasFailed) return;
    mCurLevelLoader->LoadScene();
    EnterLevelState(eLevelLoadState::LoadScene, mCurLevelLoader->LevelName());
}

void ResourceManager::UpdateLevelLoad() {
    if (mCurLevelLoadState == eLevelLoadState::LoadScene && IsLevelDone()) ActiveScene();
}

void ResourceManager::ActiveScene() {
    // A listener to the broadcast below may change mCurLevelLoader, so the loader is held here.
    const Ref<LevelLoader> level = mCurLevelLoader;
    // Subscribed before activation is allowed, so that the engine's report cannot be missed.
    SceneLoad::sceneLoaded += {this, &ResourceManager::OnSceneLoaded};
    EnterLevelState(eLevelLoadState::ActiveScene, level->LevelName());
    level->ActiveScene();
    if (!level->IsAdditive()) ReleaseLastLevels();
}

void ResourceManager::OnSceneLoaded(const std::string& sceneName) {
    SceneLoad::sceneLoaded -= {this, &ResourceManager::OnSceneLoaded};
    EnterLevelState(eLevelLoadState::ScenePrepareLoaded, sceneName);
    EnterLevelState(eLevelLoadState::SceneLoaded, sceneName);
    // This has to follow the SceneLoaded state; in an earlier one LoadLevel would take the load as
    // still running and queue the request again.
    LoadWaitingLevel();
}

void ResourceManager::LoadWaitingLevel() {
    if (mWaitLoadLevel.IsEmpty()) return;
    // Whatever was asked for before a scene that replaces all others would never be seen.
    int32_t first = mWaitLoadLevel.Count() - 1;
    while (first > 0 && mWaitLoadLevel[first]->IsAdditive()) --first;
    // With full scenes A and B and then an additive C waiting, first goes from 2 to 1: A is
    // dropped, B loads now and C stays queued.
    mWaitLoadLevel.RemoveRange(0, first);
    const Ref<LevelLoader> next = mWaitLoadLevel.TakeAt(0);
    LoadLevel(next->AbName(), next->LevelName(), next->IsAdditive());
}

void ResourceManager::ReleaseLevel(std::string_view abName, std::string_view levelName) {
    if (mCurLevelLoader && mCurLevelLoader->Is(abName, levelName))
        return Log::Error("Are you sure want to unload current scene?");
    const int32_t index =
        mLastLevelLoaders.FindIndex([&](const Ref<LevelLoader>& level) { return level->Is(abName, levelName); });
    if (index < 0)
        return Log::Warning("can't unload level abName:{0},levelName:{1},because it's not loaded.", abName, levelName);
    ReleaseLevel(mLastLevelLoaders.TakeAt(index));
}

void ResourceManager::ReleaseCurLevel() {
    ReleaseLastLevels();
    // The member is cleared before the release, since ReleaseSceneBundle spares the bundle of the
    // current scene.
    if (mCurLevelLoader) ReleaseLevel(std::exchange(mCurLevelLoader, nullptr));
    SceneLoad::sceneLoaded -= {this, &ResourceManager::OnSceneLoaded};
    mCurLevelLoadState = eLevelLoadState::None;
    mWaitLoadLevel.Clear();
}

void ResourceManager::ReleaseLastLevels() {
    for (const Ref<LevelLoader>& level : std::exchange(mLastLevelLoaders, {})) ReleaseLevel(level);
}

Ref<LevelLoader>& ResourceManager::CacheSlotOf(const LevelLoader& level) {
    return IsSmall(level) ? mSmallLevelLoader : mBigLevelLoader;
}

void ResourceManager::ReleaseLevel(const Ref<LevelLoader>& loader) {
    if (!UseSceneCache) return ReleaseSceneBundle(*loader);
    const bool isSmall = IsSmall(*loader);
    // Leaving a large map for another large one releases the first, while leaving it for a small
    // one keeps it. A small map also needs the hook's consent to be kept.
    const bool isReplacedInKind = mCurLevelLoader && mCurLevelLoader != loader && IsSmall(*mCurLevelLoader) == isSmall;
    const bool isKept = !isReplacedInKind && (!isSmall || Hooks().keepsSmallMap(loader->AbName()));

    const Ref<LevelLoader> displaced = std::exchange(CacheSlotOf(*loader), isKept ? loader : nullptr);
    // A displaced loader with the same bundle needs no release of its own, because the bundle is
    // kept or released below.
    if (displaced && displaced->AbName() != loader->AbName()) ReleaseSceneBundle(*displaced);
    if (isKept)
        loader->ResetLoadState();
    else
        ReleaseSceneBundle(*loader);
}

void ResourceManager::ReleaseSceneBundle(const LevelLoader& level) {
    const std::string& abName = level.AbName();
    // The hold is removed only once, so a second release of the same bundle ends here.
    if ((mCurLevelLoader && mCurLevelLoader->AbName() == abName) || !mSceneBundles.Remove(abName)) return;
    const Ref<BundleAssetLoader> loader = mBundleDic[abName];
    // A bundle that cannot be recycled yet goes on the release list, provided nothing else uses
    // it.
    if (loader->CanBeRecycled())
        ReleaseAssetBundle(abName);
    else
        ReleaseIfUnused(loader);
}

void ResourceManager::CheckSceneCacheTime() {
    for (Ref<LevelLoader>* slot : {&mSmallLevelLoader, &mBigLevelLoader}) {
        // A map reused from its slot stays there while it is current, so it must not expire. With
        // a limit of 300, a map left at 1000 is still kept at 1300 and goes after that.
        if (!*slot || *slot == mCurLevelLoader || Time::Now() - (*slot)->FreeTime <= SceneCacheTime) continue;
        const Ref<LevelLoader> expired = std::exchange(*slot, nullptr);
        ReleaseSceneBundle(*expired);
        // A map that was reused and then left again is in the slot and in this list. Left here, a
        // later release could put it back in the slot although its hold on the bundle is gone.
        mLastLevelLoaders.Remove(expired);
    }
}
