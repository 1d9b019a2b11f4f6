#pragma once

#include <span>

#include "assets/AssetLoadTool.h"
#include "assets/SoleComponent.h"
#include "core/ScenePool.h"
#include "engine/audio/AudioMixer.h"
#include "map/audio/AudioObj.h"

/// The pool of sounds, which live under its object, and the mixers that they play into.
class AudioObjManager final : public SoleComponent<AudioObjManager> {
public:
    Ref<SceneObject> AudioRoot() const { return Owner(); }

    Ref<AudioObj> Create();
    /// Also starts to load the template's clip.
    Ref<AudioObj> Create(uint32_t id, int32_t templateId);
    void Remove(const Ref<AudioObj>& obj);
    /// Removes it once it has faded out.
    void RemoveDelay(const Ref<AudioObj>& obj) { mDelayRemoveAudioObjs.Add(obj); }
    Ref<AudioObj> SpawnObj();
    void Despawn(const Ref<AudioObj>& obj);
    /// The pool is never trimmed.
    void ClearPool(int32_t /*above*/) {}

    Ref<AudioMixerGroup> GetAudioMixGroup(KE_AUDIO_PLAYTYPE playType) const {
        return mDicType2MixGroup.GetOr(playType);
    }
    /// These hand the player's volume settings to the master mixer, once that is loaded.
    void SetMixerByMaster();
    void SetMixerByBgm();
    void SetMixerBySound();

private:
    using Route = std::pair<KE_AUDIO_PLAYTYPE, std::string_view>;

    void OnStart() override;
    void OnFixedStep() override;
    void OnDispose() override;
    void OnMasterMixerLoaded(const Ref<AssetHolder>& holder);
    void OnTalkMixerLoaded(const Ref<AssetHolder>& holder);
    Ref<AudioMixer> AdoptMixer(const AssetHolder& holder, std::span<const Route> routes);
    void SetParameters(std::initializer_list<const char*> names, float decibels);

    ScenePool<AudioObj> mObjPool{
        [this] { return SceneObject::Create("AudioObj", AudioRoot())->AddComponent<AudioObj>(); }};
    Dictionary<KE_AUDIO_PLAYTYPE, Ref<AudioMixerGroup>> mDicType2MixGroup;
    List<Ref<AudioObj>> mDelayRemoveAudioObjs;
    Ref<AssetHolder> mMasterMixHolder;
    Ref<AudioMixer> mMasterMixer;
    Ref<AssetHolder> mTalkMixHolder;
    Ref<AudioMixer> mTalkMixer;
};
