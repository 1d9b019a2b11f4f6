#include "app/SettingManager.h"

#include "assets/InstancePool.h"
#include "base/Numbers.h"
#include "core/Messenger.h"
#include "core/MessengerKeyDefine.h"
#include "core/sdk/NtModule.h"
#include "engine/audio/AudioOutput.h"
#include "engine/platform/Screen.h"
#include "engine/platform/SystemInfo.h"
#include "engine/render/RenderSettings.h"
#include "engine/storage/Preferences.h"
#include "map/audio/AudioObjManager.h"
#include "map/autoplay/AutoMedicineManager.h"
#include "world/player/Player.h"

namespace {

constexpr float kVolumeRangeDecibels = 60;
constexpr float kFewestShown = 5;
constexpr float kShownRange = 25;
constexpr int32_t kHighTierMegabytes = 6144;
constexpr int32_t kMiddleTierMegabytes = 3072;
constexpr int32_t kPoolMillisecondsInPlay = 20;
constexpr int32_t kPoolMillisecondsAtRest = 10000;
constexpr int32_t kDefaultMedicineHpPercent = 50;

/// Both save only a change, and tell whether there was one.
bool Change(bool& option, const std::string& key, int32_t value) {
    if (option == (value == 1)) return false;
    option = value == 1;
    Preferences::SetInt(key, value);
    return true;
}

bool Change(int32_t& option, const std::string& key, int32_t value) {
    if (option == value) return false;
    option = value;
    Preferences::SetInt(key, value);
    return true;
}

float Save(const std::string& key, float value) {
    Preferences::SetFloat(key, value);
    return value;
}

float ToDecibels(float slider) { return static_cast<float>(ToInt((slider - 1) * kVolumeRangeDecibels)); }

int32_t ToShownCount(float slider) { return ToInt(slider * kShownRange + kFewestShown); }

std::string MedicineHpPercentKey() { return Format("autoMedicineHpPercent_{0}", Player::me()->id); }

}  // namespace

bool SettingManager::InitMgr() {
    LoadSoundAndPlay();
    LoadGraphics();
    LimitGamePoolCostTime(false);
    SetFrameRate(Preferences::GetInt("FrameRate", 0));
    return true;
}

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
    float deviceQuality = 0;
    SetCameraCullingMaskLayer(Preferences::GetInt("cullingMaskLayer", GetQuality(deviceQuality)));
    SetShowPlayerCount(Preferences::GetFloat("maxShowPlayerCount", Quality2ShowCount(cullingMaskLayer)));
    SetShowNpcCount(Preferences::GetFloat("maxShowNpcCount", Quality2ShowCount(cullingMaskLayer)));
    SetShowOtherPet(Preferences::GetInt("isShowOtherPet", Quality2ShowOtherPet(cullingMaskLayer)));
    SetShowOtherEffect(Preferences::GetInt("isShowOtherEffect", Quality2ShowOtherEffect(cullingMaskLayer)));
    SetShowTimelyShadow(Preferences::GetInt("isShowTimelyShadow", 0));
    SetCameraQuality(Preferences::GetFloat("gameQuality", deviceQuality));
}

void SettingManager::OnLoginEnd() {
    isAutoMedicine = AutoMedicineManager::Instance().IsAutoMedicine();
    medicineId = AutoMedicineManager::Instance().GetMedicineId();
    SetMedicineHpPercent(Preferences::GetInt(MedicineHpPercentKey(), kDefaultMedicineHpPercent));
    LimitGamePoolCostTime(true);
}

void SettingManager::SetMasterVolume(float value) {
    masterVolume = ToDecibels(Save("masterVolume", value));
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

void SettingManager::SetTotalVolume(float value) {
    totalVolume = Save("totalVolume", value);
    AudioOutput::SetVolume(value);
}

void SettingManager::SetShowPlayerCount(float value) {
    maxShowPlayerCount = ToShownCount(Save("maxShowPlayerCount", value));
}

void SettingManager::SetShowNpcCount(float value) { maxShowNpcCount = ToShownCount(Save("maxShowNpcCount", value)); }

void SettingManager::SetAutoAnger(int32_t value) { Change(isAutoAnger, "isAutoAnger", value); }
void SettingManager::SetAutoselectPlayer(int32_t value) { Change(isAutoSelectPlayer, "isAutoSelectPlayer", value); }
void SettingManager::SetAutoGiveFlower(int32_t value) { Change(isAutoGiveFlower, "isAutoGiveFlower", value); }
void SettingManager::SetAutoAddFriends(int32_t value) { Change(isAutoAddFriends, "isAutoAddFriends", value); }
void SettingManager::SetAutoRevive(int32_t value) { Change(isAutoRevive, "isAutoRevive", value); }
void SettingManager::SetAutoKeepFightPos(int32_t value) { Change(isAutoKeepFightPos, "isAutoKeepFightPos", value); }
void SettingManager::SetShowOtherPet(int32_t value) { Change(isShowOtherPet, "isShowOtherPet", value); }
void SettingManager::SetShowOtherEffect(int32_t value) { Change(isShowOtherEffect, "isShowOtherEffect", value); }
void SettingManager::SetShowTimelyShadow(int32_t value) { Change(isShowTimelyShadow, "isShowTimelyShadow", value); }
void SettingManager::SetHideShadow(int32_t value) { Change(hideShadow, "isHideShadow", value); }
void SettingManager::SetCameraLockMode(int32_t mode) { Change(cameraLockMode, "cameraLockMode", mode); }
void SettingManager::SetCameraLockAngle(float angle) { cameraLockAngle = Save("cameraLockAngle", angle); }
void SettingManager::SetCameraLockDistance(float distance) {
    cameraLockDistance = Save("cameraLockDistance", distance);
}
void SettingManager::SetCameraQuality(float value) { cameraQuality = Save("gameQuality", value); }

void SettingManager::SetShowQualityRecommend(int32_t value) {
    Change(isShowQualityRecommend, "isShowQualityRecommend", value);
}

void SettingManager::SetShowFriendBlood(int32_t value) {
    if (Change(isShowFriendBlood, "isShowFriendBlood", value))
        Messenger<>::Broadcast(MessengerKeyDefine::Key_isShowFriendBloodChanged);
}

void SettingManager::SetVerticalSyncValue(int32_t value) {
    if (Change(VerticalSyncValue, "VerticalSyncValue", value)) Screen::SetVerticalSyncCount(value);
}

void SettingManager::SetFrameRate(int32_t frameRate) {
    if (Change(FrameRate, "FrameRate", frameRate))
        Messenger<int32_t>::Broadcast(MessengerKeyDefine::Key_SetFrameRate, frameRate);
}

void SettingManager::SetCameraCullingMaskLayer(int32_t value) {
    SetAntiAliasing(Quality2AntiAliasing(value));
    if (Change(cullingMaskLayer, "cullingMaskLayer", value))
        Messenger<>::Broadcast(MessengerKeyDefine::Key_GameQuilityChange);
}

void SettingManager::SetMedicineHpPercent(int32_t value) {
    if (Change(medicineHpPercent, MedicineHpPercentKey(), value))
        AutoMedicineManager::Instance().SetMedicineHpPercent(value);
}

void SettingManager::SetAutoMedicine(int32_t value) {
    if (isAutoMedicine == (value == 1)) return;
    isAutoMedicine = value == 1;
    AutoMedicineManager::Instance().SetAutoMedicine(value);
}

void SettingManager::SetMedicineId(int32_t value) {
    if (std::exchange(medicineId, value) != value) AutoMedicineManager::Instance().SetMedicineId(value);
}

void SettingManager::SetAntiAliasing(int32_t type) { RenderQuality::Current().antiAliasing = type; }

void SettingManager::LimitGamePoolCostTime(bool limit) {
    InstancePool::AllowedCostTimeInOneFrame = limit ? kPoolMillisecondsInPlay : kPoolMillisecondsAtRest;
}

SettingManager::CameraLayaerQuality SettingManager::GetQuality(float& quality) const {
    return QualityOfDevice(NtModule::checkIsEmulator(), SystemInfo::MemoryMegabytes(), quality);
}

SettingManager::CameraLayaerQuality SettingManager::QualityOfDevice(bool isEmulator, int32_t memoryMegabytes,
                                                                    float& quality) {
    if (isEmulator) {
        quality = LowDistance;
        return MiddleLayer;
    }
    const CameraLayaerQuality tier = memoryMegabytes >= kHighTierMegabytes     ? HighLayer
                                     : memoryMegabytes >= kMiddleTierMegabytes ? MiddleLayer
                                                                               : LowLayer;
    quality = ByTier(tier, LowDistance, MiddleDistance, HighDistance);
    return tier;
}
