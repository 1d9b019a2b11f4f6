#pragma once

#include "core/Messenger.h"
#include "ui/progress/TimedBar.h"

class Npc;

/// The one timed bar of the main screen, for gathering, opening and channelling.
class UIProgressTips final : public TimedBar {
public:
    /// Whether the bar is running.
    static inline bool IsEnabled = false;
    static Ref<UIProgressTips> Instance();

    void Show(const std::string& progressTitle, float time, uint32_t effectId, uint32_t nType);
    void ShowCDTips(const std::string& progressTitle, float time, uint32_t nEffectId, uint32_t nType,
                    const Callback<>& progressOverEvent);
    /// Showing plays the effect on the player's target; hiding takes effects off whomever they were put on.
    void ShowProgress(bool show, uint32_t effectId);

private:
    struct PlayedEffect {
        int32_t id = 0;
        WeakRef<Npc> target;
    };

    void OnCreate() override;
    void OnActivate() override { IsEnabled = true; }
    void OnDeactivate() override { IsEnabled = false; }
    void OnDispose() override { mSubscriptions.RemoveAll(); }
    void OnLateFrame() override { Advance(); }
    void Stop() override { ShowProgress(false, m_EffectId); }
    void OnMessage();

    uint32_t m_EffectId = 0;
    List<PlayedEffect> mPlayedEffects;
    Subscriptions mSubscriptions;
};
