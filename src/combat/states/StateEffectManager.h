#pragma once

#include <array>

#include "combat/states/StateEffect.h"
#include "core/managers/ManagerBasic.h"

/// Shows effects on entities: those of states, casts and hits, the ring under the target, and the guide under the
/// running own player. Other players' and their pets' effects are shown only when the settings allow it.
class REFLECTED StateEffectManager final : public Manager<StateEffectManager> {
public:
    using StateEffect = ::StateEffect;

    Ref<StateEffectSetting> setting = New<StateEffectSetting>();

    void OnLoadConfig(std::string_view /*config*/, ByteView data) { setting->Load(data); }
    void LogicUpdate() override;
    void LateUpdate() override;
    void OnLogout() override;

    /// Starts afresh when the entity shows the effect already. It follows and turns only if its row says so too.
    void PlayEffectOn(int32_t effectId, const Ref<Npc>& npc, bool bindActive, bool bindRotate);
    bool isPlayingOn(int32_t effectId, const Ref<Npc>& npc) const;
    /// These two take effect at the next logic tick.
    void RemoveEffectOn(int32_t effectId, const Ref<Npc>& npc);
    void RemoveAllEffectOn(const Ref<Npc>& npc);
    void RemoveAllEffectOnNow(const Ref<Npc>& npc);

    /// One ring is shown at a time. Each of the three slots keeps the effect that it loaded first.
    void PlaySelectEffectOn(int32_t effectId, const Ref<Npc>& npc, uint32_t slot);
    void RemoveSelectEffect();
    void ShowGuidEffectOn(int32_t effectId, const Ref<Npc>& npc);
    void HideGuidEffectOn();

private:
    using Effects = List<Ref<StateEffect>>;

    Effects TakeEffectsOf(uint32_t npcId);
    void Stop(const Ref<StateEffect>& effect);

    Effects mPlayingEffect;
    Effects mStopEffect;
    Dictionary<uint32_t, Dictionary<int32_t, Ref<StateEffect>>> mNpcEffect;
    std::array<Ref<StateEffect>, 3> mSelectEffect;
    Ref<StateEffect> mGuidEffect;
};
