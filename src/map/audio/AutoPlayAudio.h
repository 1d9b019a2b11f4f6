#pragma once

#include "assets/AssetLoadTool.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Component.h"

/// Lets scenery or an effect play a sound of the audio table: once, and again at random intervals if asked.
class AutoPlayAudio final : public Component {
public:
    /// With a source of its own the sound has a place, and is not subject to the rules of its type.
    Ref<AudioSource> Audio;
    int32_t AudioId = 0;
    bool PlayOnAwake = true;
    bool EnableIntervalPlay = false;
    float MinInterval = 0;
    float MaxInterval = 0;

    void Play();

private:
    void OnCreate() override;
    void OnFixedStep() override;
    void OnDispose() override { AssetHolder::Release(mAudioAsset); }
    void PrepareOwnSource();
    void OnClipLoaded(const Ref<AssetHolder>& holder);

    Ref<AssetHolder> mAudioAsset;
    float mLastPlayTime = 0;
    float mNextIntervalTime = 0;
};
