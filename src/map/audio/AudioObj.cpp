/*
 * Carries one sound from its table row to its end. Init copies the row, BuildRes asks for the
 * clip, and the load callback sets up the source and starts it. From then on OnFixedStep moves the
 * volume and counts the time, and reports a finished or failed sound to AudioManager, whose Stop
 * comes back to this object's own.
 */
#include "map/audio/AudioObj.h"

#include "assets/AssetLoadTool.h"
#include "assets/ResourceManager.h"
#include "base/Log.h"
#include "base/Math.h"
#include "core/Messenger.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Time.h"
#include "map/MapEvents.h"
#include "map/audio/AudioManager.h"
#include "map/audio/AudioObjManager.h"

using enum KE_AUDIO_PLAYTYPE;

namespace {

// Fade closes in on its target by a fraction of the gap, so these bounds decide when it is near
// enough to end.
constexpr float kFadedOut = 0.1f;
constexpr float kFadedIn = 0.9f;
constexpr float kLingerSeconds = 1;

}  // namespace

AudioObj::AudioObj() = default;
AudioObj::~AudioObj() = default;

void AudioObj::OnCreate() {
    mSource = Owner()->GetOrAddComponent<AudioSource>();
    mSource->volume = 0;
    mSource->playOnActivate = false;
}

void AudioObj::Init(uint32_t audioId, int32_t audioTemplateId) {
    id = audioId;
    LoadFromTemplate(audioTemplateId);
}

bool AudioObj::LoadFromTemplate(int32_t audioTemplateId) {
    // Without a row the fields copied below keep their former values.
    if (!AudioManager::Instance().TryGeAudioData(audioTemplateId, mData)) return false;
    fadeSpeed = mData.fadeSpeed;
    priority = mData.nPriority;
    templateId = mData.nId;
    playType = mData.ePlayType;
    isLoop = mData.bLoop;
    distance = mData.distance;
    bProtect = mData.bProtect;
    return true;
}

void AudioObj::BuildRes() {
    if (mData.assetBundleName.empty() || mData.szEffectName.empty()) return;
    mSourceHolder = AssetLoadTool::Instance().LoadAsset(mData.assetBundleName, mData.szEffectName,
                                                        {this, &AudioObj::OnLoadAudioClipCallBack});
}

void AudioObj::BuildRes(const Ref<AudioClip>& clip) {
    // A holder without an asset is a load still under way; it is given up so that its clip does
    // not replace this one. From the load callback the asset is present, and the holder stays
    // until Clear.
    if (mSourceHolder && !mSourceHolder->Asset) AssetHolder::Release(mSourceHolder);
    mSource->clip = clip;
    mSource->loop = isLoop;
    mSource->minDistance = distance;
    mSource->spatial = playType == emAUDIO_PLAYTYPE_OBJ;
    if (const Ref<AudioMixerGroup> group = AudioObjManager::Instance().GetAudioMixGroup(playType))
        mSource->output = group;
    else
        Log::Error("Audio Wrong playType!");
}

void AudioObj::OnLoadAudioClipCallBack(const Ref<AssetHolder>& assetHolder) {
    const Ref<AudioClip> clip = assetHolder->Asset.As<AudioClip>();
    if (!clip) return GiveUp();
    BuildRes(clip);
    Play();
    // The length is known only once the clip has loaded, so it is broadcast from here.
    if (playType == emAUDIO_PLAYTYPE_TASKTALK)
        Messenger<float>::Broadcast(MessengerKeyDefine::Key_GetDialogAudioLength, clip->Length());
}

void AudioObj::GiveUp() {
    Log::Error("Load AudioClip Failed!");
    AssetHolder::Release(mSourceHolder);
    AudioManager::Instance().Stop(id);
}

void AudioObj::Play() {
    if (mData.bFadeIn)
        FadeVolumeTo(1);
    else
        mSource->volume = 1;
    mSource->Play();
}

void AudioObj::Stop() {
    // With no clip there is nothing to fade, so the object is removed at once.
    if (!mData.bFadeOut || !mSource->clip) return AudioObjManager::Instance().Remove(this);
    FadeVolumeTo(0);
    AudioObjManager::Instance().RemoveDelay(this);
}

void AudioObj::FadeVolumeTo(float volume) {
    targetVolume = volume;
    fading = true;
}

bool AudioObj::IsPlaying() const { return mSource->IsPlaying(); }

void AudioObj::OnFixedStep() {
    if (!mSource->clip) {
        // A load that failed may never reach the callback, so it is looked for here while the clip
        // is missing.
        if (mSourceHolder && ResourceManager::Instance().HasFailed(mData.assetBundleName, mData.szEffectName)) GiveUp();
        return;
    }
    if (fading) Fade();
    // A clip of 3 seconds is stopped once playTime has passed 4; a loop runs until it is stopped
    // from outside.
    const bool isOver = !isLoop && playTime > mSource->clip->Length() + kLingerSeconds;
    playTime += Time::Delta();
    // Stopping comes last because it can remove this object. During a fade-out the id is no longer
    // filed, so the call has no effect.
    if (isOver) AudioManager::Instance().Stop(id);
}

void AudioObj::Fade() {
    // With a step of 0.02 and a speed of 5, a tenth of the gap closes each time: 0, 0.1, 0.19.
    mSource->volume = Lerp(mSource->volume, targetVolume, Time::Delta() * fadeSpeed);
    fading = targetVolume == 0 ? mSource->volume > kFadedOut : mSource->volume < kFadedIn;
}

void AudioObj::Clear() {
    AssetHolder::Release(mSourceHolder);
    // Without a clip OnFixedStep returns early, so neither fade nor time runs on.
    mSource->clip = nullptr;
    playTime = 0;
    playType = emAUDIO_PLAYTYPE_NONE;
    fading = isLoop = bProtect = false;
    targetVolume = fadeSpeed = distance = 1;
    priority = templateId = 0;
}
