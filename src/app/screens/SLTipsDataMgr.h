#pragma once

#include "base/List.h"
#include "core/Singleton.h"
#include "data/TableHandler.h"

/// Tips and pictures for players of some levels and factions.
struct SLTipsData {
    static constexpr int32_t kAny = -1;

    int32_t minLv = 0;
    int32_t maxLv = kAny;
    int32_t job = kAny;
    std::string param0;
    std::string param1;
    List<std::string> bgNames;
    List<std::string> texts;
};

/// The tips of the loading screen. Each operation draws afresh among the rows that fit, and gives nothing without one.
class SLTipsDataMgr final : public Singleton<SLTipsDataMgr> {
public:
    void OnLoadConfig(std::string_view config, ByteView bytes);

    const SLTipsData* GetRandomSLTData(int32_t lv, int32_t job) const;
    std::string GetRandomBGName(int32_t lv, int32_t job) const;
    /// A tip that is no valid format is given as it stands.
    std::string GetRandomTips(int32_t lv, int32_t job) const;

private:
    List<SLTipsData> _mData;
};
