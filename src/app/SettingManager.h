#pragma once

#include <optional>
#include <vector>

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
    /// At the first start, watches the first frames that are drawn.
    void Update() override;

    /// These take a slider's position, from 0 to 1.
    void SetMasterVolume(float value);
    void SetGgmVolume(float value);
    void SetSoundVolume(float value);
    void SetTotalVolume(float value);

    void SetShowFriendBlood(int32_t value);
    void SetVerticalSyncValue(int32_t value);
    void SetFrameRate(int32_t frameRate);
    /// The player's choice, which no default overrules from then on.
    void SetCameraCullingMaskLayer(int32_t value);
    /// The player's choice of a tier in the settings window, with the view distance, counts, pets and effects that
    /// go with it.
    void ChooseTier(int32_t tier);

    void SetMedicineHpPercent(int32_t value);
    void SetAutoMedicine(int32_t value);
    void SetMedicineId(int32_t value);

    void SetAntiAliasing(int32_t type);
    void LimitGamePoolCostTime(bool limit);

private:
    /// The drawn frames of the first seconds of a first start, which tell whether the device keeps up with its tier.
    struct FrameWatch {
        int64_t framesShown = 0;
        std::vector<double> seconds;
    };

    void LoadSoundAndPlay();
    void LoadGraphics();
    void ApplyTier(int32_t tier);
    /// Everything that goes with the tier, as the settings window sets it.
    void TakeTier(int32_t tier);

    std::optional<FrameWatch> mFrameWatch;
};
