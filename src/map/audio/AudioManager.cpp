/*
 * Starts and stops sounds by id, and decides whether a new one may join those of its type. Play
 * settles the type, asks MakeRoomFor, then files the new object under its id and its type. Both
 * tables must agree, since MakeRoomFor looks up the oldest id of a type among the objects. Stop
 * clears both before the object ends itself.
 */
#include "map/audio/AudioManager.h"

#include "map/audio/AudioObjManager.h"

using enum KE_AUDIO_PLAYTYPE;

namespace {

constexpr int32_t kChatTemplateId = 704;
constexpr int32_t kMostAtOnce = 6;

enum class PlayRule { Free, OneByPriority, Limited, NewestWins };

PlayRule RuleOf(KE_AUDIO_PLAYTYPE type) {
    switch (type) {
        case emAUDIO_PLAYTYPE_BGM:
        case emAUDIO_PLAYTYPE_NPCBGM:
        case emAUDIO_PLAYTYPE_CUTSCENETALK:
        case emAUDIO_PLAYTYPE_NPCTALK:
        case emAUDIO_PLAYTYPE_TASKTALK:
        case emAUDIO_PLAYTYP_WEATHER: return PlayRule::OneByPriority;
        case emAUDIO_PLAYTYPE_SKILL:
        case emAUDIO_PLAYTYPE_SKILL_SELF:
        case emAUDIO_PLAYTYPE_SKILL_OTHER:
        case emAUDIO_PLAYTYPE_UI:
        case emAUDIO_PLAYTYPE_UITOP: return PlayRule::Limited;
        case emAUDIO_PLAYTYPE_PLAYERTALK: return PlayRule::NewestWins;
        default: return PlayRule::Free;
    }
}

}  // namespace

bool AudioManager::InitMgr() {
    // Ids start at 1 because Play returns 0 for a sound that did not start.
    mIDCreater = 1;
    return true;
}

uint32_t AudioManager::Play(int32_t audioTemplateId, KE_AUDIO_PLAYTYPE playType) {
    KAUDIO_DATA sound;
    if (!AudioObjManager::Exists() || !TryGeAudioData(audioTemplateId, sound)) return 0;
    const KE_AUDIO_PLAYTYPE type = playType == emAUDIO_PLAYTYPE_NONE ? sound.ePlayType : playType;
    if (!MakeRoomFor(sound, type)) return 0;

    const uint32_t id = GenID();
    // The clip arrives in a later step, so it is routed by the type set here.
    const Ref<AudioObj> object = AudioObjManager::Instance().Create(id, audioTemplateId);
    object->SetPlayType(type);
    mDicAudios.Add(id, object);
    mDicType2AudioList.GetOrAdd(type).Add(id);
    return id;
}

bool AudioManager::MakeRoomFor(const KAUDIO_DATA& sound, KE_AUDIO_PLAYTYPE type) {
    const List<uint32_t>& playing = mDicType2AudioList.GetOrAdd(type);
    if (playing.IsEmpty()) return true;
    const Ref<AudioObj> oldest = mDicAudios[playing.First()];
    // Protection comes before the type's rule: a playing protected sound keeps out another
    // protected one even where the rule is Free.
    if (sound.bProtect && oldest->bProtect && oldest->IsPlaying()) return false;

    const PlayRule rule = RuleOf(type);
    if (rule == PlayRule::Free) return true;
    // With five playing a sixth may start; with six the newcomer is refused and nothing is
    // stopped.
    if (rule == PlayRule::Limited) return playing.Count() < kMostAtOnce;
    // The same template does not restart itself. Equal priority replaces: against a playing 5, a
    // new 5 wins and a 4 is refused.
    if (rule == PlayRule::OneByPriority && (oldest->templateId == sound.nId || sound.nPriority < oldest->priority))
        return false;
    Stop(oldest->id);
    return true;
}

uint32_t AudioManager::PlayChat(const Ref<AudioClip>& clip) {
    const uint32_t id = Play(kChatTemplateId);
    if (const Ref<AudioObj> object = GetAudioObj(id)) {
        object->BuildRes(clip);
        object->Play();
    }
    return id;
}

void AudioManager::Stop(uint32_t audioId) {
    const Ref<AudioObj> object = GetAudioObj(audioId);
    if (!object) return;
    // Its type is a public field, which may have changed since it was filed.
    for (auto& [type, ids] : mDicType2AudioList) ids.Remove(audioId);
    // Unfiled before it ends, a sound that is still fading out takes no place in its type, and a
    // second Stop with its id does nothing.
    mDicAudios.Remove(audioId);
    object->Stop();
}

void AudioManager::StopPlayType(KE_AUDIO_PLAYTYPE playType) {
    for (const uint32_t id : mDicType2AudioList.GetOr(playType)) Stop(id);
}

void AudioManager::StopAllTalkType() {
    for (const KE_AUDIO_PLAYTYPE type : {emAUDIO_PLAYTYPE_NPCTALK, emAUDIO_PLAYTYPE_PLAYERTALK,
                                         emAUDIO_PLAYTYPE_TASKTALK, emAUDIO_PLAYTYPE_NEWBIETALK})
        StopPlayType(type);
}

void AudioManager::StopByTemplateId(int32_t nTemplateId) {
    // Returning at the first match also ends the walk before the changed dictionary is read again.
    for (const auto& [id, object] : mDicAudios)
        if (object && object->templateId == nTemplateId) return Stop(id);
}
