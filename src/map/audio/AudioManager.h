#pragma once

#include "app/ManagerBasic.h"
#include "base/Log.h"
#include "data/TableHandler.h"
#include "map/audio/AudioObj.h"

enum class KE_AUDIO_PLAYTYPE : int32_t {
    emAUDIO_PLAYTYPE_NONE,
    emAUDIO_PLAYTYPE_UI,
    emAUDIO_PLAYTYPE_SKILL_SELF,
    emAUDIO_PLAYTYPE_SKILL_OTHER
};

/// Plays the game's sounds and music.
class AudioManager final : public Manager<AudioManager> {
public:
    void OnLoadConfig(std::string_view, ByteView) { Unbuilt("AudioManager::OnLoadConfig"); }
    uint32_t Play(int32_t /*audioTemplateId*/, KE_AUDIO_PLAYTYPE) {
        Unbuilt("AudioManager::Play");
        return 0;
    }

    void StopByTemplateId(int32_t) { Unbuilt("AudioManager::StopByTemplateId"); }

    Ref<AudioObj> GetAudioObj(uint32_t /*playId*/) const {
        Unbuilt("AudioManager::GetAudioObj");
        return nullptr;
    }
    void Stop(uint32_t /*playId*/) { Unbuilt("AudioManager::Stop"); }
};
