#pragma once

#include <string>
#include <utility>

#include "core/managers/ManagerBasic.h"

/// What the player chose on this device, kept in the preferences and read by every feature. Read the fields; change
/// them only through the setters. An on/off setter takes 1 for on and any other number for off. The settings manager
/// of the client is this store as well, and its setters also apply what changed.
class REFLECTED PlayerSettings : public ManagerBasic {
public:
    /// The quality tiers. Their numbers are also the layers of the scenery that belongs to each.
    enum CameraLayaerQuality : int32_t { LowLayer = 19, MiddleLayer = 20, HighLayer = 21 };

    /// The share of a map's view distance that each tier draws.
    static constexpr float LowDistance = 0.3f;
    static constexpr float MiddleDistance = 0.6f;
    static constexpr float HighDistance = 1;

    /// The one store: the client's settings manager once it exists.
    static PlayerSettings& Instance();

    /// In whole decibels, from -60 to 0.
    float masterVolume = 0;
    float bgmVolume = 0;
    float soundVolume = 0;
    /// From 0 to 1.
    float totalVolume = 0;
    bool isAutoAnger = false;
    bool isAutoSelectPlayer = false;
    bool isShowFriendBlood = false;
    bool isAutoGiveFlower = false;
    bool isAutoAddFriends = false;
    bool isShowQualityRecommend = false;
    bool isAutoRevive = false;
    int32_t hideShadow = 0;
    bool isAutoKeepFightPos = false;
    int32_t VerticalSyncValue = 0;
    /// Above 0, the camera keeps the map's fixed angle.
    int32_t cameraLockMode = 0;
    float cameraLockAngle = 0;
    float cameraLockDistance = 0;
    /// A `CameraLayaerQuality`.
    int32_t cullingMaskLayer = 0;
    int32_t maxShowPlayerCount = 0;
    int32_t maxShowNpcCount = 0;
    bool isShowOtherPet = false;
    bool isShowOtherEffect = false;
    bool isShowTimelyShadow = false;
    float cameraQuality = 0;
    int32_t FrameRate = 0;

    /// These belong to the role in play.
    int32_t medicineHpPercent = 0;
    bool isAutoMedicine = false;
    int32_t medicineId = 0;
    bool isLockTarget = false;

    /// These take a slider's position, from 0 to 1.
    void SetShowPlayerCount(float value);
    void SetShowNpcCount(float value);

    void SetAutoAnger(int32_t value);
    void SetAutoselectPlayer(int32_t value);
    void SetAutoGiveFlower(int32_t value);
    void SetAutoAddFriends(int32_t value);
    void SetShowQualityRecommend(int32_t value);
    void SetAutoRevive(int32_t value);
    void SetAutoKeepFightPos(int32_t value);
    void SetShowOtherPet(int32_t value);
    void SetShowOtherEffect(int32_t value);
    void SetShowTimelyShadow(int32_t value);

    void SetHideShadow(int32_t value);
    void SetCameraLockMode(int32_t mode);
    void SetCameraLockAngle(float angle);
    void SetCameraLockDistance(float distance);
    void SetCameraQuality(float value);

    /// False when the lock was in that state already.
    bool SetLockTarget(bool isLock) { return std::exchange(isLockTarget, isLock) != isLock; }

    /// Windows with detailed models announce themselves here. Textures are always at full size, so nothing changes.
    void SetTextureSize(int32_t /*size*/) {}
    void RestoreTextureSize() {}

    float Quality2ShowCount(int32_t quality) const { return ByTier(quality, 0.2f, 0.6f, 1.0f); }
    int32_t Quality2ShowOtherPet(int32_t quality) const { return ByTier(quality, 0, 1, 1); }
    int32_t Quality2ShowOtherEffect(int32_t quality) const { return ByTier(quality, 0, 0, 1); }
    int32_t Quality2ShowTimelyShadow(int32_t /*quality*/) const { return 0; }
    int32_t Quality2AntiAliasing(int32_t quality) const { return ByTier(quality, 0, 2, 8); }
    int32_t Quality2TextureSize(int32_t quality) const { return ByTier(quality, 2, 1, 0); }
    /// The side of the map of the sun's shadows.
    int32_t Quality2ShadowMapSize(int32_t quality) const { return ByTier(quality, 1024, 2048, 2048); }
    /// Whether the edges of the sun's shadows are softened.
    bool Quality2SoftShadows(int32_t quality) const { return ByTier(quality, false, true, true); }

    /// The tier that suits this device, and with it the camera quality.
    CameraLayaerQuality GetQuality(float& quality) const;
    /// A processor that draws, with no graphics card, takes the low tier whatever the memory: its samples, shadows and
    /// effects cost the most there.
    static CameraLayaerQuality QualityOfDevice(bool drawsOnProcessor, bool isEmulator, int32_t memoryMegabytes,
                                               float& quality);

    /// Whatever is not a tier counts as the low one.
    template <class T>
    static constexpr T ByTier(int32_t quality, T low, T middle, T high) {
        return quality == HighLayer ? high : quality == MiddleLayer ? middle : low;
    }

protected:
    static Ref<PlayerSettings>& mInstance();

    /// Both save only a change, and tell whether there was one.
    static bool Change(bool& option, const std::string& key, int32_t value);
    static bool Change(int32_t& option, const std::string& key, int32_t value);
    /// Saves a slider's position or another float, and gives it back.
    static float Save(const std::string& key, float value);
};
