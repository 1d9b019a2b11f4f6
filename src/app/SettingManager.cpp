/*
 * Loads the stored options and passes each one to the part of the client that it governs. Nearly
 * every option goes through its setter, at start as well as on a later change, so loading and
 * choosing have the same effect. The graphics tier comes first among the options that depend on
 * it, since it supplies their defaults. At a first start the tier is taken from the device and
 * then tested on the first drawn frames; if too many are slow, the client drops to the low tier. A
 * choice by the player ends that test.
 */
#include "app/SettingManager.h"

#include "assets/InstancePool.h"
#include "base/Numbers.h"
#include "core/Messenger.h"
#include "core/MessengerKeyDefine.h"
#include "core/sdk/NtModule.h"
#include "engine/audio/AudioOutput.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderSettings.h"
#include "engine/storage/Preferences.h"
#include "map/audio/AudioObjManager.h"
#include "map/autoplay/AutoMedicineManager.h"
#include "map/camera/GameCameraMgr.h"
#include "world/player/Player.h"

namespace {

constexpr float kVolumeRangeDecibels = 60;
// The time that the instance pool may take in one frame. Ten seconds at rest is in effect no
// limit, while play has to keep its frames short.
constexpr int32_t kPoolMillisecondsInPlay = 20;
constexpr int32_t kPoolMillisecondsAtRest = 10000;
constexpr int32_t kDefaultMedicineHpPercent = 50;
constexpr const char* kTierKey = "cullingMaskLayer";
/// A device that takes longer than this for half of its first frames or more draws too slowly for its tier.
constexpr double kFrameBudgetSeconds = 1.0 / 30;
constexpr int32_t kWatchedFrames = 60;
/// The watch of the first frames so far, kept while it lasts, so that a start that ends before it has all its frames
/// leaves the rest to the next start: the frames watched, and how many of them missed the budget.
constexpr const char* kWatchedFramesKey = "tierWatchFrames";
constexpr const char* kSlowFramesKey = "tierWatchSlowFrames";

// Maps a slider from 0 to 1 onto whole decibels from -60 to 0: 1 gives 0, and 0.5 gives (0.5 - 1)
// * 60 = -30.
float ToDecibels(float slider) { return static_cast<float>(ToInt((slider - 1) * kVolumeRangeDecibels)); }

// Each character has a key of its own, such as "autoMedicineHpPercent_7" for id 7, so the key can
// be built only once the player exists.
std::string MedicineHpPercentKey() { return Format("autoMedicineHpPercent_{0}", Player::me()->id); }

}  // namespace

SettingManager& SettingManager::Instance() {
    // The slot belongs to the base class and may hold a plain `PlayerSettings`, or nothing. The
    // cast tells whether the manager is already in it; if not, one is made and put there, so
    // readers of the base store see the same object.
    Ref<PlayerSettings>& instance = mInstance();
    if (SettingManager* manager = dynamic_cast<SettingManager*>(instance.Get())) return *manager;
    const Ref<SettingManager> manager = New<SettingManager>();
    // Whatever was read or set before the manager was made stays.
    if (instance) static_cast<PlayerSettings&>(*manager) = *instance;
    instance = manager;
    return *manager;
}

bool SettingManager::InitMgr() {
    // A stored tier is the player's choice, unless it is the one that a first start took and is still being watched.
    const bool isWatched = !Preferences::Has(kTierKey) || Preferences::Has(kWatchedFramesKey);
    LoadSoundAndPlay();
    LoadGraphics();
    if (isWatched) WatchFirstFrames();
    LimitGamePoolCostTime(false);
    SetFrameRate(Preferences::GetInt("FrameRate", 0));
    return true;
}

// The stored volumes are slider positions, not decibels, so they can go through the setters again
// at each start without being converted twice.
void SettingManager::LoadSoundAndPlay() {
    SetMasterVolume(Preferences::GetFloat("masterVolume", 1));
    SetGgmVolume(Preferences::GetFloat("bgmVolume", 0.9f));
    SetSoundVolume(Preferences::GetFloat("soundVolume", 1));
    SetTotalVolume(Preferences::GetFloat("totalVolume", 1));
    SetAutoAnger(Preferences::GetInt("isAutoAnger", 1));
    SetAutoselectPlayer(Preferences::GetInt("isAutoSelectPlayer", 0));
    SetShowFriendBlood(Preferences::GetInt("isShowFriendBlood", 1));
    SetAutoGiveFlower(Preferences::GetInt("isAutoGiveFlower", 1));
    SetAutoAddFriends(Preferences::GetInt("isAutoAddFriends", 1));
    SetShowQualityRecommend(Preferences::GetInt("isShowQualityRecommend", 0));
    SetAutoRevive(Preferences::GetInt("isAutoRevive", 0));
    SetHideShadow(Preferences::GetInt("isHideShadow", 2));
    SetAutoKeepFightPos(Preferences::GetInt("isAutoKeepFightPos", 0));
}

void SettingManager::LoadGraphics() {
    SetVerticalSyncValue(Preferences::GetInt("VerticalSyncValue", 0));
    SetCameraLockMode(Preferences::GetInt("cameraLockMode", 0));
    SetCameraLockAngle(Preferences::GetFloat("cameraLockAngle", 45));
    SetCameraLockDistance(Preferences::GetFloat("cameraLockDistance", 15));
    // Filled by `GetQuality` on the next line. That call is an argument, so it runs even when a
    // tier is stored, and the value is ready as the default of the camera quality below.
    float deviceQuality = 0;
    ApplyTier(Preferences::GetInt(kTierKey, GetQuality(deviceQuality)));
    // From here on the defaults follow `cullingMaskLayer`, so the tier has to be applied first.
    SetShowPlayerCount(Preferences::GetFloat("maxShowPlayerCount", Quality2ShowCount(cullingMaskLayer)));
    SetShowNpcCount(Preferences::GetFloat("maxShowNpcCount", Quality2ShowCount(cullingMaskLayer)));
    SetShowOtherPet(Preferences::GetInt("isShowOtherPet", Quality2ShowOtherPet(cullingMaskLayer)));
    SetShowOtherEffect(Preferences::GetInt("isShowOtherEffect", Quality2ShowOtherEffect(cullingMaskLayer)));
    SetShowTimelyShadow(Preferences::GetInt("isShowTimelyShadow", 0));
    SetCameraQuality(Preferences::GetFloat("gameQuality", deviceQuality));
}

void SettingManager::OnLoginEnd() {
    // Assigned directly, because the potion manager is the source of these two values and need not
    // be told them.
    isAutoMedicine = AutoMedicineManager::Instance().IsAutoMedicine();
    medicineId = AutoMedicineManager::Instance().GetMedicineId();
    // Waits for the login because the key contains the player's id.
    SetMedicineHpPercent(Preferences::GetInt(MedicineHpPercentKey(), kDefaultMedicineHpPercent));
    LimitGamePoolCostTime(true);
}

void SettingManager::SetMasterVolume(float value) {
    // The slider position is what gets saved; the field holds the decibels that the mixer works
    // with.
    masterVolume = ToDecibels(Save("masterVolume", value));
    // Without the audio object manager only the field changes, and no manager is created just for
    // this.
    if (AudioObjManager::Exists()) AudioObjManager::Instance().SetMixerByMaster();
}

void SettingManager::SetGgmVolume(float value) {
    bgmVolume = ToDecibels(Save("bgmVolume", value));
    if (AudioObjManager::Exists()) AudioObjManager::Instance().SetMixerByBgm();
}

void SettingManager::SetSoundVolume(float value) {
    soundVolume = ToDecibels(Save("soundVolume", value));
    if (AudioObjManager::Exists()) AudioObjManager::Instance().SetMixerBySound();
}

// Unlike the three volumes above, this one stays a slider position and goes straight to the audio
// output.
void SettingManager::SetTotalVolume(float value) {
    totalVolume = Save("totalVolume", value);
    AudioOutput::SetVolume(value);
}

void SettingManager::SetShowFriendBlood(int32_t value) {
    // `Change` reports whether the value differs, so setting the same value again sends no event.
    if (Change(isShowFriendBlood, "isShowFriendBlood", value))
        Messenger<>::Broadcast(MessengerKeyDefine::Key_isShowFriendBloodChanged);
}

void SettingManager::SetVerticalSyncValue(int32_t value) {
    if (Change(VerticalSyncValue, "VerticalSyncValue", value)) Screen::SetVerticalSyncCount(value);
}

void SettingManager::SetFrameRate(int32_t frameRate) {
    // 0 leaves the rate to the engine, which knows what suits the device.
    Application::SetTargetFrameRate(frameRate);
    if (Change(FrameRate, "FrameRate", frameRate))
        Messenger<int32_t>::Broadcast(MessengerKeyDefine::Key_SetFrameRate, frameRate);
}

void SettingManager::SetCameraCullingMaskLayer(int32_t value) {
    // Ended first, so that the watch cannot later replace the player's tier with the low one.
    EndFrameWatch();
    ApplyTier(value);
}

void SettingManager::ChooseTier(int32_t tier) {
    EndFrameWatch();
    TakeTier(tier);
}

void SettingManager::DrawFirstFrames() {
    // Only read: the options load when the managers start, and that first load is what saves and announces them.
    const PlayerSettings& settings = PlayerSettings::Instance();
    float deviceQuality = 0;
    DrawAtTier(settings, Preferences::GetInt(kTierKey, settings.GetQuality(deviceQuality)));
}

void SettingManager::DrawAtTier(const PlayerSettings& settings, int32_t tier) {
    RenderQuality& quality = RenderQuality::Current();
    quality.antiAliasing = settings.Quality2AntiAliasing(tier);
    quality.shadowMapSize = settings.Quality2ShadowMapSize(tier);
    quality.softShadows = settings.Quality2SoftShadows(tier);
}

void SettingManager::ApplyTier(int32_t tier) {
    // Done before the comparison, so the renderer gets the tier even if the option already had
    // that value, and listeners find the new quality in place.
    DrawAtTier(*this, tier);
    if (Change(cullingMaskLayer, kTierKey, tier)) Messenger<>::Broadcast(MessengerKeyDefine::Key_GameQuilityChange);
}

void SettingManager::WatchFirstFrames() {
    // The low tier has nothing lower to fall back on.
    if (cullingMaskLayer == LowLayer) return EndFrameWatch();
    // Counting starts from the renderer's present count, so frames drawn before this point are
    // left out.
    mFrameWatch = FrameWatch{.framesShown = Graphics::FramesShown(),
                             .frames = Preferences::GetInt(kWatchedFramesKey, 0),
                             .slowFrames = Preferences::GetInt(kSlowFramesKey, 0)};
    // Written even when it is 0: the mere presence of this key tells the next start that the watch
    // is still open.
    Preferences::SetInt(kWatchedFramesKey, mFrameWatch->frames);
    Graphics::TimeFrames(true);
}

// With both keys gone, a stored tier counts as final at the next start. May be called when no
// watch is running.
void SettingManager::EndFrameWatch() {
    if (mFrameWatch) Graphics::TimeFrames(false);
    mFrameWatch.reset();
    Preferences::Remove(kWatchedFramesKey);
    Preferences::Remove(kSlowFramesKey);
}

void SettingManager::Update() {
    // An update without a newly drawn frame is skipped, so no frame is counted twice.
    if (!mFrameWatch || Graphics::FramesShown() == mFrameWatch->framesShown) return;
    FrameWatch& watch = *mFrameWatch;
    watch.framesShown = Graphics::FramesShown();
    ++watch.frames;
    if (Graphics::LastFrameSeconds() > kFrameBudgetSeconds) ++watch.slowFrames;
    if (watch.frames < kWatchedFrames) {
        Preferences::SetInt(kWatchedFramesKey, watch.frames);
        Preferences::SetInt(kSlowFramesKey, watch.slowFrames);
        return;
    }
    // The median of the frames misses the budget exactly when the upper half of them all do.
    const bool isTooSlow = watch.slowFrames >= kWatchedFrames - kWatchedFrames / 2;
    EndFrameWatch();
    if (isTooSlow) TakeTier(LowLayer);
}

void SettingManager::TakeTier(int32_t tier) {
    ApplyTier(tier);
    SetCameraQuality(ByTier(tier, LowDistance, MiddleDistance, HighDistance));
    SetShowPlayerCount(Quality2ShowCount(tier));
    SetShowNpcCount(Quality2ShowCount(tier));
    SetShowOtherPet(Quality2ShowOtherPet(tier));
    SetShowOtherEffect(Quality2ShowOtherEffect(tier));
    GameCameraMgr& camera = GameCameraMgr::Instance();
    // Set again from the current distance once the new quality is in, so that the camera's limit
    // goes by it.
    camera.SetMaxCullDistance(camera.GetCurCullDistance());
}

void SettingManager::SetMedicineHpPercent(int32_t value) {
    if (Change(medicineHpPercent, MedicineHpPercentKey(), value))
        AutoMedicineManager::Instance().SetMedicineHpPercent(value);
}

// Only 1 means on; any other number means off.
void SettingManager::SetAutoMedicine(int32_t value) {
    if (isAutoMedicine == (value == 1)) return;
    isAutoMedicine = value == 1;
    AutoMedicineManager::Instance().SetAutoMedicine(value);
}

void SettingManager::SetMedicineId(int32_t value) {
    // The field already has the new id when the manager is told, and an unchanged id is not passed
    // on.
    if (std::exchange(medicineId, value) != value) AutoMedicineManager::Instance().SetMedicineId(value);
}

void SettingManager::SetAntiAliasing(int32_t type) { RenderQuality::Current().antiAliasing = type; }

void SettingManager::LimitGamePoolCostTime(bool limit) {
    InstancePool::AllowedCostTimeInOneFrame = limit ? kPoolMillisecondsInPlay : kPoolMillisecondsAtRest;
}
