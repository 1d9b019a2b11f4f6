#pragma once

#include "base/List.h"
#include "core/managers/ManagerBasic.h"
#include "data/TableHandler.h"
#include "map/audio/AudioObj.h"
#include "map/audio/AudioSetting.h"

/// Plays the sounds of the audio table, under the rules of their types. A playing sound has an id, which is never 0.
class REFLECTED AudioManager final : public Manager<AudioManager> {
public:
    bool InitMgr() override;
    void OnLoadConfig(std::string_view /*config*/, ByteView data) { audioSetting.Load(data); }
    bool TryGeAudioData(int32_t templateId, KAUDIO_DATA& audioData) const {
        return audioSetting.GetAudioData(templateId, audioData);
    }

    /// Without a type it plays as its row's. Gives 0 when the sound did not start.
    uint32_t Play(int32_t audioTemplateId, KE_AUDIO_PLAYTYPE playType = KE_AUDIO_PLAYTYPE::emAUDIO_PLAYTYPE_NONE);
    /// Plays a voice message.
    uint32_t PlayChat(const Ref<AudioClip>& clip);
    Ref<AudioObj> GetAudioObj(uint32_t audioId) const { return mDicAudios.GetOr(audioId); }

    void Stop(uint32_t audioId);
    void StopPlayType(KE_AUDIO_PLAYTYPE playType);
    /// All talk but that of cut scenes.
    void StopAllTalkType();
    /// Only the oldest sound of that template.
    void StopByTemplateId(int32_t nTemplateId);

    uint32_t GenID() { return static_cast<uint32_t>(mIDCreater++); }

private:
    /// Whether the sound may start; it stops the one that has to give way.
    bool MakeRoomFor(const KAUDIO_DATA& sound, KE_AUDIO_PLAYTYPE type);

    AudioSetting audioSetting;
    Dictionary<uint32_t, Ref<AudioObj>> mDicAudios;
    Dictionary<KE_AUDIO_PLAYTYPE, List<uint32_t>> mDicType2AudioList;
    int32_t mIDCreater = 1;
};
