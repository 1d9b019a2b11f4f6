/*
 * Turns the audio table into records kept by id and hands out copies of them. Load finds the
 * columns by name and converts row after row, using TypeOfWord to map the type's word to a play
 * type. GetAudioData reads the resulting map, so it reports an id as unknown until Load has stored
 * it.
 */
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

// The match is exact, including case. An unknown word is logged and gives NONE, but Load still
// stores the row. SKILL_SELF, SKILL_OTHER and UITOP have no word, so a row cannot ask for them.
KE_AUDIO_PLAYTYPE TypeOfWord(std::string_view word, int32_t id) {
    for (const auto& [known, type] : kTypeWords)
        if (known == word) return type;
    Log::Error("Audio: Type is unValid! id = {0}", id);
    return emAUDIO_PLAYTYPE_NONE;
}

}  // namespace

void AudioSetting::Load(ByteView data) {
    const TabFileEx table(data);
    const TabColumn idColumn = table.Column("Id");
    const TabColumn typeColumn = table.Column("Type");
    const TabColumn priorityColumn = table.Column("Priority");
    const TabColumn assetBundleNameColumn = table.Column("AssetBundleName");
    const TabColumn effectNameColumn = table.Column("EffectName");
    const TabColumn loopColumn = table.Column("Loop");
    const TabColumn fadeInColumn = table.Column("FadeIn");
    const TabColumn fadeOutColumn = table.Column("FadeOut");
    const TabColumn protectColumn = table.Column("Protect");
    const TabColumn fadeSpeedColumn = table.Column("FadeSpeed");
    const TabColumn distanceColumn = table.Column("Distance");
    for (const TabRow& row : table.Rows(3)) {
        const int32_t id = row.Int(idColumn);
        // A bad id ends the whole load: rows before it stay in the map, rows after it are not
        // read.
        if (id < 1) return Log::Error("Audio: Id <= 0!");
        mDictAudioEffect.Set(id, {.nId = id,
                                  .ePlayType = TypeOfWord(row.String(typeColumn), id),
                                  .nPriority = row.Int(priorityColumn),
                                  .assetBundleName = row.String(assetBundleNameColumn),
                                  .szEffectName = row.String(effectNameColumn),
                                  .bLoop = row.Int(loopColumn) > 0,
                                  .bFadeIn = row.Int(fadeInColumn) > 0,
                                  .bFadeOut = row.Int(fadeOutColumn) > 0,
                                  .bProtect = row.Int(protectColumn) > 0,
                                  .fadeSpeed = row.Float(fadeSpeedColumn, 1),
                                  .distance = row.Float(distanceColumn, 1)});
    }
}

bool AudioSetting::GetAudioData(int32_t audioId, KAUDIO_DATA& audioData) const {
    // Written for an unknown id too, so what the caller had in audioData is lost. The empty record
    // has a fadeSpeed and distance of 0, not the fallback of 1 that Load uses.
    audioData = mDictAudioEffect.GetOr(audioId);
    return mDictAudioEffect.ContainsKey(audioId);
}
