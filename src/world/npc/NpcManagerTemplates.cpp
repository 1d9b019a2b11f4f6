/*
 * Hands out entity templates by id, series and level, building each combination once and keeping
 * it. The loaded row itself serves level 0, and other levels get a clone with its level data
 * worked out. Templates with special parameters are built on top of the plain ones and cached
 * separately by their parameter text. The config loader must have filled npcSetting before rows
 * can be found.
 */
#include "base/Numbers.h"
#include "world/npc/NpcManager.h"

namespace {

constexpr uint32_t kLargestTemplateId = 65534;

// Checks the ranges before narrowing to the key's small fields; unchecked, id 65537 would become 1
// and share the entry of template 1.
std::optional<NpcManager::NpcMapTemplateKey> KeyOf(uint32_t id, SERIES_TYPE series, uint32_t level) {
    const bool isSeries = series >= SERIES_TYPE::series_none && series <= SERIES_TYPE::series_earth;
    if (id > kLargestTemplateId || !isSeries || !std::in_range<uint16_t>(level)) return std::nullopt;
    return {{static_cast<uint16_t>(id), static_cast<uint8_t>(series), static_cast<uint16_t>(level)}};
}

// Works on a clone because the original is shared through the cache. Callers run InitNpcLevelData
// afterwards, once all fields are set.
Ref<NpcTemplate> CopyFor(const NpcTemplate& original, NpcManager::NpcMapTemplateKey key) {
    const Ref<NpcTemplate> copy = original.Clone();
    copy->nLevel = key.wLevel;
    copy->eSeries = SERIES_TYPE{key.bySeries};
    return copy;
}

}  // namespace

void NpcManager::OnLoadConfig(std::string_view config, ByteView data) {
    if (config == "npc")
        npcSetting->LoadNpcData(data);
    else if (config == "npcrestype")
        npcSetting->LoadResTypeInfo(data);
    else if (config == "npcgold")
        npcSetting->LoadNpcGoldTemplate(data);
    else if (config == "attrib")
        npcSetting->LoadPlayerBaseAttribData(data);
}

Ref<NpcTemplate> NpcManager::GetNpcTemplate(uint32_t nTemplateId, SERIES_TYPE eSeries, uint32_t nLevel) {
    const auto key = KeyOf(nTemplateId, eSeries, nLevel);
    const Ref<NpcTemplate> row = npcSetting->LoadNpcTemplateData(nTemplateId);
    if (!key || !row) return nullptr;
    if (const Ref<NpcTemplate>* cached = mDictTemplate.Find(*key)) return *cached;

    // A request for any level also registers the row under level 0. The series is written only
    // when that entry is new.
    if (mDictTemplate.TryAdd({key->wTemplateId, key->bySeries, 0}, row)) row->eSeries = eSeries;
    if (nLevel == 0) return row;
    const Ref<NpcTemplate> copy = CopyFor(*row, *key);
    copy->InitNpcLevelData();
    return mDictTemplate.Set(*key, copy);
}

Ref<NpcTemplate> NpcManager::GetSpTemplate(uint32_t nTemplateId, SERIES_TYPE eSeries, uint32_t nLevel,
                                           const std::string& szAIParam, const std::string& szSkillParam,
                                           const std::string& szPropParam) {
    const auto key = KeyOf(nTemplateId, eSeries, nLevel);
    const std::string parameters = szAIParam + szSkillParam + szPropParam;
    // Without any parameters the answer is null, not the plain template.
    if (!key || parameters.empty()) return nullptr;
    // GetOrAdd creates the inner dictionary that the Set at the end relies on.
    if (const Ref<NpcTemplate> cached = mDictSpTemplate.GetOrAdd(*key).GetOr(parameters)) return cached;

    const Ref<NpcTemplate> plain = GetNpcTemplate(nTemplateId, eSeries, nLevel);
    // Level 0 gets the plain template, without the parameters and without an entry here.
    if (!plain || nLevel == 0) return plain;
    const Ref<NpcTemplate> copy = CopyFor(*plain, *key);
    copy->szAiParam = szAIParam;
    copy->szSkillParam = szSkillParam;
    copy->szPropParam = szPropParam;
    copy->InitNpcLevelData();
    return mDictSpTemplate[*key].Set(parameters, copy);
}
