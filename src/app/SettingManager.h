#pragma once

#include <optional>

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
    /// At the first start, watches the first frames that are drawn, and at the next starts until it has them all.
    void Update() override;

    /// Before the managers start, as soon as the renderer is known: has the first frames drawn at the quality that the
    /// settings will load, the stored tier or else the device's, without changing any option.
    NOT_REFLECTED static void DrawFirstFrames();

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
    /// The drawn frames of the first seconds of a first start, and of the next starts until it has them all, which
    /// tell whether the device keeps up with its tier.
    struct FrameWatch {
        /// The renderer's count when this watch last looked.
        int64_t framesShown = 0;
        int32_t frames = 0;
        /// Of those, the ones over the budget.
        int32_t slowFrames = 0;
    };

    /// Samples and shadows as the tier has them.
    static void DrawAtTier(const PlayerSettings& settings, int32_t tier);

    void LoadSoundAndPlay();
    void LoadGraphics();
    void ApplyTier(int32_t tier);
    /// Everything that goes with the tier, as the settings window sets it.
    void TakeTier(int32_t tier);
    /// Goes on with the watch of the first frames where an earlier start left it.
    void WatchFirstFrames();
    /// For good: the tier is now the player's, or the device's once watched.
    void EndFrameWatch();

    std::optional<FrameWatch> mFrameWatch;
};
