#pragma once

#include "core/settings/PlayerSettings.h"

/// Loads the player's settings and applies each change where it takes effect: the mixer, the screen, the render
/// quality, the instance pool and the automatic potions, and the events that other parts react to.
class REFLECTED SettingManager final : public PlayerSettings {
public:
    /// The store that the features read, made as this manager.
    static SettingManager& Instance();

    std::string GetName() const override { return "SettingManager"; }
    bool InitMgr() override;
    void OnLoginEnd() override;
    void OnLogout() override { LimitGamePoolCostTime(false); }

    /// These take a slider's position, from 0 to 1.
    void SetMasterVolume(float value);
    void SetGgmVolume(float value);
    void SetSoundVolume(float value);
    void SetTotalVolume(float value);

    void SetShowFriendBlood(int32_t value);
    void SetVerticalSyncValue(int32_t value);
    void SetFrameRate(int32_t frameRate);
    void SetCameraCullingMaskLayer(int32_t value);

    void SetMedicineHpPercent(int32_t value);
    void SetAutoMedicine(int32_t value);
    void SetMedicineId(int32_t value);

    void SetAntiAliasing(int32_t type);
    void LimitGamePoolCostTime(bool limit);

private:
    void LoadSoundAndPlay();
    void LoadGraphics();
};
