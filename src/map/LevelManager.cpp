#include "map/LevelManager.h"

#include "data/TabFileEx.h"

void LevelManager::OnLoadConfig(std::string_view, ByteView bytes) {
    const TabFileEx table(bytes);
    for (const TabRow& row : table.Rows(3)) {
        const std::string abName = row.String("AbName");
        if (!abName.empty()) mSmallMapInfoDic.Set(abName, row.Int("Cache") > 0);
    }
}
