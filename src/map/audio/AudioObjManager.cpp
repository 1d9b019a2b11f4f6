/*
 * Lends out pooled sounds and links play types to mixer groups. OnStart requests two mixers; as
 * each arrives, its routes go into one shared map that GetAudioMixGroup reads, so a type has no
 * group until its mixer is there. The player's volume settings go to the master mixer. A removed
 * sound is cleared and given back to the pool, at once through Remove or, after RemoveDelay, on
 * the first fixed step that finds it no longer fading.
 */
#include "map/audio/AudioObjManager.h"

#include "base/Log.h"
#include "core/settings/PlayerSettings.h"

using enum KE_AUDIO_PLAYTYPE;

namespace {

// UITOP shares the group of UI. A type that is in neither route table, such as NONE, gets no
// group.
constexpr std::pair<KE_AUDIO_PLAYTYPE, std::string_view> kMasterRoutes[] = {
    {emAUDIO_PLAYTYPE_BGM, "Master/Bgm"},
    {emAUDIO_PLAYTYP_WEATHER, "Master/Weather"},
    {emAUDIO_PLAYTYPE_NPCBGM, "Master/NpcBgm"},
    {emAUDIO_PLAYTYPE_SKILL, "Master/Sound/Skill"},
    {emAUDIO_PLAYTYPE_SKILL_SELF, "Master/Sound/Skill/Self"},
    {emAUDIO_PLAYTYPE_SKILL_OTHER, "Master/Sound/Skill/Other"},
    {emAUDIO_PLAYTYPE_UI, "Master/Sound/UI"},
    {emAUDIO_PLAYTYPE_UITOP, "Master/Sound/UI"},
    {emAUDIO_PLAYTYPE_OBJ, "Master/Sound/Obj"},
    {emAUDIO_MOUNT_STEP, "Master/Sound/Step"},
};

constexpr std::pair<KE_AUDIO_PLAYTYPE, std::string_view> kTalkRoutes[] = {
    {emAUDIO_PLAYTYPE_CUTSCENETALK, "Master/CutSceneTalk"}, {emAUDIO_PLAYTYPE_NPCTALK, "Master/NpcTalk"},
    {emAUDIO_PLAYTYPE_TASKTALK, "Master/TaskTalk"},         {emAUDIO_PLAYTYPE_PLAYERTALK, "Master/PlayerTalk"},
    {emAUDIO_PLAYTYPE_NEWBIETALK, "Master/NewbieTalk"},
};

/// How strongly talk lowers the music and the weather.
constexpr float kTalkSend = -20;
constexpr float kTalkSendOff = -70;

}  // namespace

void AudioObjManager::OnStart() {
    AssetLoadTool& assets = AssetLoadTool::Instance();
    mMasterMixHolder =
        assets.LoadAsset("audio/mastermixer", "MasterMixer", {this, &AudioObjManager::OnMasterMixerLoaded});
    mTalkMixHolder =
        assets.LoadAsset("audio/talkaudiomixer", "TalkAudioMixer", {this, &AudioObjManager::OnTalkMixerLoaded});
}

void AudioObjManager::OnDispose() {
    AssetHolder::Release(mMasterMixHolder);
    AssetHolder::Release(mTalkMixHolder);
}

void AudioObjManager::OnFixedStep() {
    // Runs from the end because TakeAt shortens the list: the entries still to be visited have
    // lower indices and keep their places.
    for (int32_t index = mDelayRemoveAudioObjs.Count() - 1; index >= 0; --index)
        if (!mDelayRemoveAudioObjs[index]->fading) Remove(mDelayRemoveAudioObjs.TakeAt(index));
}

Ref<AudioObj> AudioObjManager::Create() {
    const Ref<AudioObj> obj = SpawnObj();
    obj->Owner()->SetParent(AudioRoot());
    return obj;
}

Ref<AudioObj> AudioObjManager::Create(uint32_t id, int32_t templateId) {
    const Ref<AudioObj> obj = Create();
    obj->Init(id, templateId);
    obj->BuildRes();
    return obj;
}

void AudioObjManager::Remove(const Ref<AudioObj>& obj) {
    obj->Owner()->SetParent(AudioRoot());
    Despawn(obj);
}

Ref<AudioObj> AudioObjManager::SpawnObj() {
    const Ref<AudioObj> obj = mObjPool.Take();
    obj->Owner()->SetActive(true);
    return obj;
}

void AudioObjManager::Despawn(const Ref<AudioObj>& obj) {
    // Cleared before it goes back, so that the next Take does not hand out a sound with its old
    // state.
    obj->Clear();
    mObjPool.Give(obj);
}

void AudioObjManager::OnMasterMixerLoaded(const Ref<AssetHolder>& holder) {
    mMasterMixer = AdoptMixer(*holder, kMasterRoutes);
    // SetParameters drops values while there is no master mixer, so settings made before this
    // point are applied again here.
    SetMixerByMaster();
    SetMixerByBgm();
    SetMixerBySound();
}

void AudioObjManager::OnTalkMixerLoaded(const Ref<AssetHolder>& holder) {
    mTalkMixer = AdoptMixer(*holder, kTalkRoutes);
}

Ref<AudioMixer> AudioObjManager::AdoptMixer(const AssetHolder& holder, std::span<const Route> routes) {
    const Ref<AudioMixer> mixer = holder.Asset.As<AudioMixer>();
    if (!mixer) {
        Log::Error("Load AudioMixer Failed!");
        return nullptr;
    }
    // A path may match several groups, of which the first is taken. A path without a match leaves
    // its type unrouted.
    for (const auto& [type, path] : routes)
        if (const List<Ref<AudioMixerGroup>> groups = mixer->FindGroups(path); !groups.IsEmpty())
            mDicType2MixGroup.Set(type, groups.First());
    return mixer;
}

void AudioObjManager::SetParameters(std::initializer_list<const char*> names, float decibels) {
    if (!mMasterMixer) return;
    for (const char* name : names) mMasterMixer->SetParameter(name, decibels);
}

void AudioObjManager::SetMixerByMaster() { SetParameters({"MasterVolume"}, PlayerSettings::Instance().masterVolume); }

void AudioObjManager::SetMixerByBgm() {
    SetParameters({"BgmVolume", "NpcBgmVolume"}, PlayerSettings::Instance().bgmVolume);
}

void AudioObjManager::SetMixerBySound() {
    const float volume = PlayerSettings::Instance().soundVolume;
    // Above kSilence the talk sends move against the sound volume, decibel for decibel: a volume
    // of 0 gives -20 and one of -10 gives -20 + 10 = -10. At kSilence or below they are set to
    // -70.
    SetParameters({"WeatherVolume", "SoundVolume"}, volume);
    SetParameters({"TalkSendBgmVolume", "TalkSengNpcBgmVolume", "TalkSendWeatherVolume"},
                  volume > AudioMixer::kSilence ? kTalkSend - volume : kTalkSendOff);
}
