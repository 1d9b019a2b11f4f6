/*
 * Plays a sound of the audio table on creation and, if asked, again at random intervals. With its
 * own source, it takes the clip and mixer group from the row and plays there; without one,
 * AudioManager plays the id. Play notes the time, from which OnFixedStep measures the wait.
 */
#include "map/audio/AutoPlayAudio.h"

#include "engine/scene/Random.h"
#include "engine/scene/Time.h"
#include "map/audio/AudioManager.h"
#include "map/audio/AudioObjManager.h"

void AutoPlayAudio::OnCreate() {
    mLastPlayTime = Time::Real();
    if (Audio)
        PrepareOwnSource();
    else if (PlayOnAwake)
        Play();
}

void AutoPlayAudio::PrepareOwnSource() {
    KAUDIO_DATA sound;
    if (!AudioManager::Instance().TryGeAudioData(AudioId, sound)) {
        // Without a row the source keeps the clip it already has.
        Audio->playOnActivate = PlayOnAwake;
        return;
    }
    mAudioAsset = AssetLoadTool::Instance().LoadAsset(sound.assetBundleName, sound.szEffectName,
                                                      {this, &AutoPlayAudio::OnClipLoaded});
    Audio->output = AudioObjManager::Instance().GetAudioMixGroup(sound.ePlayType);
}

void AutoPlayAudio::OnClipLoaded(const Ref<AssetHolder>& holder) {
    Audio->clip = holder->Asset.As<AudioClip>();
    if (PlayOnAwake) Play();
}

void AutoPlayAudio::Play() {
    mLastPlayTime = Time::Real();
    if (Audio)
        Audio->Play();
    else
        AudioManager::Instance().Play(AudioId);
}

void AutoPlayAudio::OnFixedStep() {
    if (!EnableIntervalPlay) return;
    // 0 means that no wait is drawn yet. If 7 is drawn and the last play was at 100, the next
    // comes at 107.
    if (mNextIntervalTime == 0) mNextIntervalTime = Random::Range(MinInterval, MaxInterval);
    if (Time::Real() - mLastPlayTime < mNextIntervalTime) return;
    Play();
    mNextIntervalTime = 0;
}
