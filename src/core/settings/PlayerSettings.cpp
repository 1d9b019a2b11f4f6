/*
 * Holds the player's options in one shared object and writes each change through to the stored
 * preferences. Switches and modes go through Change, which skips a value that is already set,
 * while sliders and camera values go through Save, which writes every time. A separate part
 * chooses the starting picture quality from what the device can do.
 */
#include "core/settings/PlayerSettings.h"

#include "base/Immortal.h"
#include "base/Numbers.h"
#include "core/sdk/NtModule.h"
#include "engine/platform/SystemInfo.h"
#include "engine/render/Graphics.h"
#include "engine/storage/Preferences.h"

namespace {

constexpr float kFewestShown = 5;
constexpr float kShownRange = 25;
constexpr int32_t kHighTierMegabytes = 6144;
constexpr int32_t kMiddleTierMegabytes = 3072;

// A slider at 0 shows 5, at 0.4 shows 15 and at 1 shows 30, so some are shown even at its lowest
// position.
int32_t ToShownCount(float slider) { return ToInt(slider * kShownRange + kFewestShown); }

}  // namespace

Ref<PlayerSettings>& PlayerSettings::mInstance() { return Immortal<Ref<PlayerSettings>, PlayerSettings>(); }

PlayerSettings& PlayerSettings::Instance() {
    Ref<PlayerSettings>& instance = mInstance();
    // The object is made at the first call, so no start-up step has to create it.
    if (!instance) instance = New<PlayerSettings>();
    return *instance;
}

bool PlayerSettings::Change(bool& option, const std::string& key, int32_t value) {
    // Only 1 means on; any other number counts as off. An unchanged option is not written again,
    // and false tells the caller so.
    if (option == (value == 1)) return false;
    option = value == 1;
    Preferences::SetInt(key, value);
    return true;
}

bool PlayerSettings::Change(int32_t& option, const std::string& key, int32_t value) {
    if (option == value) return false;
    option = value;
    Preferences::SetInt(key, value);
    return true;
}

float PlayerSettings::Save(const std::string& key, float value) {
    // Returns its argument so that a setter can store and keep the value in one expression.
    Preferences::SetFloat(key, value);
    return value;
}

void PlayerSettings::SetShowPlayerCount(float value) {
    // The preference keeps the slider's position and the field the count made from it: 0.4 is
    // stored, 15 is kept. Whatever reads the preference back has to convert it again.
    maxShowPlayerCount = ToShownCount(Save("maxShowPlayerCount", value));
}

void PlayerSettings::SetShowNpcCount(float value) { maxShowNpcCount = ToShownCount(Save("maxShowNpcCount", value)); }

void PlayerSettings::SetAutoAnger(int32_t value) { Change(isAutoAnger, "isAutoAnger", value); }
void PlayerSettings::SetAutoselectPlayer(int32_t value) { Change(isAutoSelectPlayer, "isAutoSelectPlayer", value); }
void PlayerSettings::SetAutoGiveFlower(int32_t value) { Change(isAutoGiveFlower, "isAutoGiveFlower", value); }
void PlayerSettings::SetAutoAddFriends(int32_t value) { Change(isAutoAddFriends, "isAutoAddFriends", value); }
void PlayerSettings::SetAutoRevive(int32_t value) { Change(isAutoRevive, "isAutoRevive", value); }
void PlayerSettings::SetAutoKeepFightPos(int32_t value) { Change(isAutoKeepFightPos, "isAutoKeepFightPos", value); }
void PlayerSettings::SetShowOtherPet(int32_t value) { Change(isShowOtherPet, "isShowOtherPet", value); }
void PlayerSettings::SetShowOtherEffect(int32_t value) { Change(isShowOtherEffect, "isShowOtherEffect", value); }
void PlayerSettings::SetShowTimelyShadow(int32_t value) { Change(isShowTimelyShadow, "isShowTimelyShadow", value); }
// The key differs from the field's name, as it does for cameraQuality below. Stored choices are
// found by the key, so changing it would lose them.
void PlayerSettings::SetHideShadow(int32_t value) { Change(hideShadow, "isHideShadow", value); }
void PlayerSettings::SetCameraLockMode(int32_t mode) { Change(cameraLockMode, "cameraLockMode", mode); }
void PlayerSettings::SetCameraLockAngle(float angle) { cameraLockAngle = Save("cameraLockAngle", angle); }
void PlayerSettings::SetCameraLockDistance(float distance) {
    cameraLockDistance = Save("cameraLockDistance", distance);
}
void PlayerSettings::SetCameraQuality(float value) { cameraQuality = Save("gameQuality", value); }

void PlayerSettings::SetShowQualityRecommend(int32_t value) {
    Change(isShowQualityRecommend, "isShowQualityRecommend", value);
}

PlayerSettings::CameraLayaerQuality PlayerSettings::GetQuality(float& quality) const {
    // All three facts are gathered before the call, so the emulator check runs, and logs, even
    // when the processor does the drawing.
    return QualityOfDevice(Graphics::IsSoftware(), NtModule::checkIsEmulator(), SystemInfo::MemoryMegabytes(), quality);
}

// Depends on its arguments alone, so the rule can be tried for any device. The layer tier is
// returned and the viewing distance goes into quality.
PlayerSettings::CameraLayaerQuality PlayerSettings::QualityOfDevice(bool drawsOnProcessor, bool isEmulator,
                                                                    int32_t memoryMegabytes, float& quality) {
    // Comes before the other tests, so drawing on the processor gives the lowest tier however much
    // memory there is.
    if (drawsOnProcessor) {
        quality = LowDistance;
        return LowLayer;
    }
    // The one case where the two results differ in level: middle layers with the low distance.
    if (isEmulator) {
        quality = LowDistance;
        return MiddleLayer;
    }
    // The limits are inclusive: 6144 MB is high, 4096 MB is middle and 2048 MB is low.
    const CameraLayaerQuality tier = memoryMegabytes >= kHighTierMegabytes     ? HighLayer
                                     : memoryMegabytes >= kMiddleTierMegabytes ? MiddleLayer
                                                                               : LowLayer;
    quality = ByTier(tier, LowDistance, MiddleDistance, HighDistance);
    return tier;
}
