#include "app/SettingManager.h"

#include "core/Messenger.h"
#include "core/MessengerKeyDefine.h"
#include "core/settings/PlayerSettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/storage/Preferences.h"
#include "support/engine/WindowlessTest.h"

namespace {

using Settings = WindowlessTest;

TEST_F(Settings, TheDeviceSuggestsATier) {
    for (const auto& [isEmulator, megabytes, tier, view] : {std::tuple(false, 6144, 21, 1.0f),
                                                            {false, 6143, 20, 0.6f},
                                                            {false, 3072, 20, 0.6f},
                                                            {false, 3071, 19, 0.3f},
                                                            {true, 8192, 20, 0.3f}}) {
        float quality = 0;
        EXPECT_EQ(SettingManager::QualityOfDevice(isEmulator, megabytes, quality), tier) << megabytes;
        EXPECT_EQ(quality, view);
    }
}

TEST_F(Settings, DefaultsFollowTheStoredTier) {
    for (const auto& [tier, count, pets, effects, samples] :
         {std::tuple(19, 10, false, false, 0), {20, 20, true, false, 2}, {21, 30, true, true, 8}}) {
        Preferences::Clear();
        Preferences::SetInt("cullingMaskLayer", tier);
        SettingManager settings;
        settings.InitMgr();
        EXPECT_EQ(std::tuple(settings.maxShowPlayerCount, settings.isShowOtherPet, settings.isShowOtherEffect),
                  std::tuple(count, pets, effects));
        EXPECT_EQ(RenderQuality::Current().antiAliasing, samples);
        EXPECT_EQ(settings.bgmVolume, -6);
        EXPECT_FALSE(Preferences::Has("isAutoRevive"));
    }
}

TEST_F(Settings, OnlyAChangeIsSavedAndAnnounced) {
    SettingManager& settings = SettingManager::Instance();
    settings.InitMgr();
    int32_t notices = 0;
    Messenger<>::AddListener(MessengerKeyDefine::Key_isShowFriendBloodChanged, [&] { ++notices; });
    for (const int32_t value : {1, 2, 0}) settings.SetShowFriendBlood(value);
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(Preferences::GetInt("isShowFriendBlood"), 2);

    EXPECT_TRUE(settings.SetLockTarget(true));
    EXPECT_FALSE(settings.SetLockTarget(true));
}

TEST_F(Settings, TheFeaturesReadTheManagerWhicheverIsAskedFirst) {
    PlayerSettings::Instance().SetHideShadow(1);
    PlayerSettings::Instance().SetLockTarget(true);
    SettingManager& settings = SettingManager::Instance();
    EXPECT_EQ(&PlayerSettings::Instance(), &settings);
    EXPECT_EQ(settings.hideShadow, 1);
    EXPECT_TRUE(settings.isLockTarget);
    EXPECT_EQ(&SettingManager::Instance(), &settings);
    EXPECT_EQ(settings.GetName(), "SettingManager");
}

}  // namespace
