#include "activities/achievements/AchieveSetting.h"
#include "activities/titles/AbilityTitleMgr.h"
#include "activities/tower/LockMonsterTowerSetting.h"
#include "base/Errors.h"
#include "base/Text.h"
#include "fuzz/Fuzzer.h"

namespace {

/// The input is the cells of one row, separated by tabs, as the award, tower and title tables give them: it is read as
/// a row of each table whose award, item, currency, material and colour cells it fills. Then the tower's award walks
/// run over what was kept.
void Feed(ByteView input) {
    const std::string row = std::string(AsText(input));
    const auto table = [&](std::string_view header, std::string_view notes = "") {
        std::string text = std::string(header) + "\n";
        if (!notes.empty()) text += std::string(notes) + "\n";
        return ToBytes(text + row + "\n");
    };
    // Bad input ends one reading with an `Error`; anything else is a finding.
    Attempt([&] {
        AchieveSetting::LoadAchievementaward("achievementaward",
                                             table("AwardID\tTitleGenre\tTitleDetail\tTitleLevel\tTitleParam"));
    });
    Attempt([&] {
        AchieveSetting::LoadAchievementaward_ex("achievementaward_ex",
                                                table("AwardId\tDesc\tNumber\tGDPL\tMoneyReward", "-"));
    });
    LockMonsterTowerSetting& tower = LockMonsterTowerSetting::Instance();
    Attempt([&] {
        tower.LoadDailyConfig("lockmonstertoweraward", table("nAwardId\tnRoomLevel\tFreeAwardItems\tMoneyAwardItems"));
    });
    Attempt([&] {
        tower.LoadMissionConfig("lockmonstertowerroom",
                                table("RoomLevel\tRecommedFightPower\tDailyAward\tFirstAward", "-"));
    });
    Attempt([&] {
        AbilityTitleMgr::OnLoadConfig("abilitytitle", table("Level\tMaterialCnt\tMaterial1\tMaterial2\tDailyAward\t"
                                                            "DailyMoneyReward\tTopColor\tSizeOffset"));
    });
    for (const int32_t level : {-1, 0, 1, 1000})
        Attempt([&] {
            (void)tower.GetTotalAwardByLevel(level);
            (void)tower.GetPreviousInfosByLevel(level);
            (void)tower.GetNextDailyInfo(level);
        });
}

const Fuzzer kFuzzer("AwardCells", Feed);

}  // namespace
