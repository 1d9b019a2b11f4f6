#pragma once

#include "ui/UIData.h"

/// What the boss's title card "UIBossView" is opened with. A cut scene opens and closes it; at most one shows.
class REFLECTED UIBossViewData final : public UIData {
public:
    static constexpr const char* kWindow = "UIBossView";
    static inline bool IsOpen = false;

    std::string mBossName;
    std::string mBossDes;

    UIBossViewData(std::string bossName, std::string bossDes)
        : mBossName(std::move(bossName)), mBossDes(std::move(bossDes)) {}

    /// Does nothing while the card is open.
    static void Open(const std::string& bossName, const std::string& bossDes);
    static void Close();
};
