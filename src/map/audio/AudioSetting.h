#pragma once

#include <string>

#include "base/Bytes.h"
#include "base/Dictionary.h"

/// What a sound is for, which decides its mixer group and how many of its kind may play.
enum class KE_AUDIO_PLAYTYPE : int32_t {
    emAUDIO_PLAYTYPE_NONE,
    emAUDIO_PLAYTYPE_BGM,
    emAUDIO_PLAYTYPE_NPCBGM,
    emAUDIO_PLAYTYPE_SKILL,
    emAUDIO_PLAYTYPE_SKILL_SELF,
    emAUDIO_PLAYTYPE_SKILL_OTHER,
    emAUDIO_PLAYTYPE_UI,
    emAUDIO_PLAYTYPE_CUTSCENETALK,
    emAUDIO_PLAYTYPE_NPCTALK,
    emAUDIO_PLAYTYPE_TASKTALK,
    emAUDIO_PLAYTYPE_PLAYERTALK,
    emAUDIO_PLAYTYPE_OBJ,
    emAUDIO_PLAYTYP_WEATHER,
    emAUDIO_PLAYTYPE_UITOP,
    emAUDIO_PLAYTYPE_NEWBIETALK,
    emAUDIO_MOUNT_STEP,
};

/// One row of the audio table.
struct KAUDIO_DATA {
    int32_t nId = 0;
    KE_AUDIO_PLAYTYPE ePlayType = KE_AUDIO_PLAYTYPE::emAUDIO_PLAYTYPE_NONE;
    int32_t nPriority = 0;
    std::string assetBundleName;
    /// The clip's name in that bundle.
    std::string szEffectName;
    bool bLoop = false;
    bool bFadeIn = false;
    bool bFadeOut = false;
    /// While it is heard, no other protected sound of its type starts.
    bool bProtect = false;
    float fadeSpeed = 0;
    /// Within this, a sound that has a place is at full volume.
    float distance = 0;
};

/// The audio table.
class AudioSetting {
public:
    void Load(ByteView data);
    /// False, with an empty record, for an unknown id.
    bool GetAudioData(int32_t audioId, KAUDIO_DATA& audioData) const;

private:
    Dictionary<int32_t, KAUDIO_DATA> mDictAudioEffect;
};
