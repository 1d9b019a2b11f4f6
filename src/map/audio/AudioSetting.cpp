#include "map/audio/AudioSetting.h"

#include "base/Log.h"
#include "data/TabFileEx.h"

using enum KE_AUDIO_PLAYTYPE;

namespace {

constexpr std::pair<std::string_view, KE_AUDIO_PLAYTYPE> kTypeWords[] = {
    {"bgm", emAUDIO_PLAYTYPE_BGM},
    {"npcbgm", emAUDIO_PLAYTYPE_NPCBGM},
    {"skill", emAUDIO_PLAYTYPE_SKILL},
    {"ui", emAUDIO_PLAYTYPE_UI},
    {"cutscenetalk", emAUDIO_PLAYTYPE_CUTSCENETALK},
    {"npctalk", emAUDIO_PLAYTYPE_NPCTALK},
    {"tasktalk", emAUDIO_PLAYTYPE_TASKTALK},
    {"playertalk", emAUDIO_PLAYTYPE_PLAYERTALK},
    {"obj", emAUDIO_PLAYTYPE_OBJ},
    {"weather", emAUDIO_PLAYTYP_WEATHER},
    {"newbietalk", emAUDIO_PLAYTYPE_NEWBIETALK},
    {"step", emAUDIO_MOUNT_STEP},
};

KE_AUDIO_PLAYTYPE TypeOfWord(std::string_view word, int32_t id) {
    for (const auto& [known, type] : kTypeWords)
        if (known == word) return type;
    Log::Error("Audio: Type is unValid! id = {0}", id);
    return emAUDIO_PLAYTYPE_NONE;
}

}  // namespace

void AudioSetting::Load(ByteView data) {
    const TabFileEx table(data);
    for (const TabRow& row : table.Rows(3)) {
        const int32_t id = row.Int("Id");
        if (id < 1) return Log::Error("Audio: Id <= 0!");
        mDictAudioEffect.Set(id, {.nId = id,
                                  .ePlayType = TypeOfWord(row.String("Type"), id),
                                  .nPriority = row.Int("Priority"),
                                  .assetBundleName = row.String("AssetBundleName"),
                                  .szEffectName = row.String("EffectName"),
                                  .bLoop = row.Int("Loop") > 0,
                                  .bFadeIn = row.Int("FadeIn") > 0,
                                  .bFadeOut = row.Int("FadeOut") > 0,
                                  .bProtect = row.Int("Protect") > 0,
                                  .fadeSpeed = row.Float("FadeSpeed", 1),
                                  .distance = row.Float("Distance", 1)});
    }
}

bool AudioSetting::GetAudioData(int32_t audioId, KAUDIO_DATA& audioData) const {
    audioData = mDictAudioEffect.GetOr(audioId);
    return mDictAudioEffect.ContainsKey(audioId);
}
