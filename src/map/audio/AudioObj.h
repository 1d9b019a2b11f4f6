#pragma once

#include "engine/scene/Component.h"
#include "map/audio/AudioSetting.h"

class AssetHolder;
class AudioClip;
class AudioSource;

/// One pooled sound: it loads its clip, fades, and ends itself a second after a clip that does not loop.
class AudioObj final : public Component {
public:
    uint32_t id = 0;
    float playTime = 0;
    KE_AUDIO_PLAYTYPE playType = KE_AUDIO_PLAYTYPE::emAUDIO_PLAYTYPE_NONE;
    float targetVolume = 0;
    bool fading = false;
    float fadeSpeed = 1;
    bool isLoop = false;
    bool bProtect = false;
    float distance = 1;
    int32_t priority = 0;
    int32_t templateId = 0;

    AudioObj();
    ~AudioObj() override;

    void Init(uint32_t audioId, int32_t audioTemplateId);
    /// False when the template has no row.
    bool LoadFromTemplate(int32_t audioTemplateId);
    void SetPlayType(KE_AUDIO_PLAYTYPE type) { playType = type; }
    /// Loads the row's clip, if it names one, and plays it when it arrives.
    void BuildRes();
    /// Takes this clip in place of the row's.
    void BuildRes(const Ref<AudioClip>& clip);

    void Play();
    /// For `AudioManager`, which is what features stop a sound through.
    void Stop();
    void FadeVolumeTo(float volume);
    bool IsPlaying() const;
    void Clear();

private:
    void OnCreate() override;
    void OnFixedStep() override;
    void OnLoadAudioClipCallBack(const Ref<AssetHolder>& assetHolder);
    void GiveUp();
    void Fade();

    Ref<AssetHolder> mSourceHolder;
    Ref<AudioSource> mSource;
    KAUDIO_DATA mData;
};
