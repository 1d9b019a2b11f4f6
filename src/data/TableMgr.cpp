/*
 * Reads the configuration bundle into memory over several frames, hands its tables to their
 * handlers in two passes, and then raises the finishing message. StartLoad leads through
 * OnAssetLoaded and CacheConfigs to ParseCfg, which also waits for StartParseConfig; the
 * background pass needs its own call. OnFixedStep waits for that pass, works through the extra
 * sets one at a time and closes the load. mIsTreadRun keeps the background pass and the extra sets
 * from overlapping.
 */
#include "data/TableMgr.h"

#include "assets/ResourceManager.h"
#include "base/Immortal.h"
#include "base/Log.h"
#include "base/Numbers.h"
#include "core/Messenger.h"
#include "core/MessengerKeyDefine.h"
#include "core/defines/ClientHooks.h"
#include "engine/bundle/Bundle.h"
#include "engine/bundle/TextAsset.h"
#include "engine/scene/Time.h"

namespace {

constexpr double kCachingMillisecondsPerFrame = 30;
/// The login screens are in use meanwhile, and must stay smooth.
constexpr double kBackgroundMillisecondsPerFrame = 4;

Ref<TableMgr>& Current() { return Immortal<Ref<TableMgr>>(); }

void HandToScripts(std::string_view name, const ByteView& data) { Hooks().tableToScripts(name, data); }

float Share(int32_t done, int32_t count) {
    // Three of four tables give 0.75, which a division of the integers would cut to 0; an empty
    // pass reports 0 instead of dividing by zero.
    return count == 0 ? 0 : static_cast<float>(done) / static_cast<float>(count);
}

}  // namespace

TableMgr& TableMgr::Instance() { return *Current(); }

bool TableMgr::Exists() { return static_cast<bool>(Current()); }

void TableMgr::OnCreate() {
    Current() = this;
    Initialize();
}

void TableMgr::AddHandler(std::string_view configName, TableHandler callback, bool background) {
    const bool isNew = !mConfigLoadDic.ContainsKey(configName);
    mConfigLoadDic.Set(configName, std::move(callback));
    // Takes the name out of the opposite list, so that it stands in one pass only. Registering it
    // again for the same pass finds nothing there: the handler is replaced and its place in the
    // order stays.
    const bool changesPass = (background ? mForegroundLoadList : mBackgroundLoadList).Remove(configName);
    if (isNew || changesPass) (background ? mBackgroundLoadList : mForegroundLoadList).Add(std::string(configName));
}

void TableMgr::LuaAddHandler(std::string_view configName, bool background) {
    AddHandler(configName, &HandToScripts, background);
}

void TableMgr::RemoveHandler(std::string_view configName) {
    mConfigLoadDic.Remove(configName);
    mForegroundLoadList.Remove(configName);
    mBackgroundLoadList.Remove(configName);
}

void TableMgr::StartLoad() {
    if (std::exchange(mIsLoadAsset, true)) return;
    ResourceManager::Instance().LoadAllAssets(
        SettingBundleName, eAssetLoadQueue::Normal, this,
        [this](std::string_view, const Ref<Bundle>& bundle) { OnAssetLoaded(bundle); });
}

void TableMgr::StartLoadConfigBackground() {
    if (mIsTreadRun || mIsFinish || IsBackgroundLoadFinish()) return;
    mIsTreadRun = true;
    StartRoutine(RunBackgroundPass());
}

float TableMgr::ForegroundProgress() const { return Share(mForegroundProgress, mForegroundLoadList.Count()); }

float TableMgr::BackgroundProgress() const { return Share(mBackgroundProgress, mBackgroundLoadList.Count()); }

void TableMgr::OnAssetLoaded(const Ref<Bundle>& bundle) {
    mHasFailed = !bundle;
    if (bundle)
        StartRoutine(CacheConfigs(bundle));
    else
        Log::Error("not load settings");
}

Routine TableMgr::CacheConfigs(Ref<Bundle> bundle) {
    Stopwatch slice;
    for (const Ref<TextAsset>& table : bundle->LoadAll<TextAsset>()) {
        mTableContentDic.Set(table->Name(), table->Content());
        if (slice.ElapsedMilliseconds() < kCachingMillisecondsPerFrame) continue;
        co_await NextFrame();
        slice.Restart();
    }
    LoadForegroundConfig();
}

Routine TableMgr::ParseCfg() {
    co_await Until([this] { return mStartParseConfig; });
    while (mForegroundProgress < mForegroundLoadList.Count()) {
        // The name is copied because a handler may add or remove tables, which can move or destroy
        // the list's own string during the call.
        ConfigCallback(std::string(mForegroundLoadList[mForegroundProgress]));
        ++mForegroundProgress;
        co_await NextFrame();
    }
}

Routine TableMgr::RunBackgroundPass() {
    co_await NextFrame();
    const Stopwatch total;
    Stopwatch slice;
    while (mBackgroundProgress < mBackgroundLoadList.Count()) {
        ConfigCallback(std::string(mBackgroundLoadList[mBackgroundProgress]));
        ++mBackgroundProgress;
        // Checked after a table, so each slice handles at least one, however long it takes. With
        // tables of 1.5 ms, the third brings the slice to 4.5 ms and the pass waits for the next
        // frame.
        if (slice.ElapsedMilliseconds() < kBackgroundMillisecondsPerFrame) continue;
        co_await NextFrame();
        slice.Restart();
    }
    Log::Info("background load config cost {0}ms", ToInt(total.ElapsedMilliseconds()));
    // Until here OnFixedStep holds back, even if the last table used up its slice and the count
    // was already complete a frame earlier.
    mIsTreadRun = false;
}

bool TableMgr::ConfigCallback(const std::string& config) {
    const TableHandler handler = mConfigLoadDic.GetOr(config);
    if (!handler) return false;
    const Bytes* content = mTableContentDic.Find(config);
    if (!content) {
        Log::Error("not find config : {0}", config);
        return false;
    }
    if (!Guarded(config, [&] { handler(config, *content); })) Log::Error("load {0} failed!", config);
    return true;
}

void TableMgr::OnFixedStep() {
    if (!IsBackgroundLoadFinish() || mIsTreadRun) return;
    if (!mExtTableList.IsEmpty()) return LoadNextExtraTable();
    // Finishing comes before the broadcast, so listeners already see IsFinish() as true.
    FinishLoad();
    Messenger<>::Broadcast(MessengerKeyDefine::Key_ConfigLoadFinish);
}

void TableMgr::LoadNextExtraTable() {
    // The set's callback receives the whole dictionary, so the contents of the settings or of the
    // set before must go first.
    mTableContentDic.Clear();
    mIsTreadRun = true;
    ResourceManager::Instance().LoadAllAssets(
        mExtTableList.Peek().BundlePath, eAssetLoadQueue::Normal, this,
        [this](std::string_view, const Ref<Bundle>& bundle) { OnAssetBundleLoaded(bundle); });
}

void TableMgr::OnAssetBundleLoaded(const Ref<Bundle>& bundle) {
    // Dequeued whatever the outcome, so a set that fails is not tried again and a later fixed step
    // takes the one after it.
    const ExtraTableData set = mExtTableList.Dequeue();
    mIsTreadRun = false;
    const Stopwatch watch;
    for (const std::string& path : bundle ? bundle->AssetPaths() : List<std::string>())
        if (const Ref<TextAsset> file = bundle->Load<TextAsset>(path)) mTableContentDic.Set(path, file->Content());
    ResourceManager::Instance().ReleaseAllAssets(set.BundlePath, this);

    if (bundle && Guarded(set.BundlePath, [&] { set.TableLoadedCallBack(mTableContentDic); }))
        Log::Info("Load {0} cost {1}ms", set.BundlePath, ToInt(watch.ElapsedMilliseconds()));
    else
        Log::Error("load {0} failed!", set.BundlePath);
}

void TableMgr::FinishLoad() {
    if (std::exchange(mIsLoadAsset, false)) {
        ResourceManager::Instance().ReleaseAllAssets(SettingBundleName, this);
        mTableContentDic.Clear();
        mForegroundProgress = mBackgroundProgress = 0;
    }
    mIsFinish = true;
    SetEnabled(false);
}
