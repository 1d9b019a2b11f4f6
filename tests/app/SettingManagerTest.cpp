#include "app/SettingManager.h"

#include "core/Messenger.h"
#include "core/MessengerKeyDefine.h"
#include "core/settings/PlayerSettings.h"
#include "engine/platform/Application.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderSettings.h"
#include "engine/storage/Preferences.h"
#include "support/engine/WindowlessTest.h"

namespace {

using Settings = WindowlessTest;

TEST_F(Settings, TheDeviceSuggestsATier) {
    for (const auto& [software, isEmulator, megabytes, tier, view] : {std::tuple(false, false, 6144, 21, 1.0f),
                                                                      {false, false, 6143, 20, 0.6f},
                                                                      {false, false, 3072, 20, 0.6f},
                                                                      {false, false, 3071, 19, 0.3f},
                                                                      {false, true, 8192, 20, 0.3f},
                                                                      {true, false, 65536, 19, 0.3f},
                                                                      {true, true, 8192, 19, 0.3f}}) {
        float quality = 0;
        EXPECT_EQ(SettingManager::QualityOfDevice(software, isEmulator, megabytes, quality), tier) << megabytes;
        EXPECT_EQ(quality, view);
    }
}

TEST_F(Settings, DefaultsFollowTheStoredTier) {
    for (const auto& [tier, count, pets, effects, samples, shadowMap, soft] :
         {std::tuple(19, 10, false, false, 0, 1024, false),
          {20, 20, true, false, 2, 2048, true},
          {21, 30, true, true, 8, 2048, true}}) {
        Preferences::Clear();
        Preferences::SetInt("cullingMaskLayer", tier);
        SettingManager settings;
        settings.InitMgr();
        EXPECT_EQ(std::tuple(settings.maxShowPlayerCount, settings.isShowOtherPet, settings.isShowOtherEffect),
                  std::tuple(count, pets, effects));
        EXPECT_EQ(RenderQuality::Current().antiAliasing, samples);
        EXPECT_EQ(RenderQuality::Current().shadowMapSize, shadowMap);
        EXPECT_EQ(RenderQuality::Current().softShadows, soft);
        EXPECT_EQ(settings.bgmVolume, -6);
        EXPECT_FALSE(Preferences::Has("isAutoRevive"));
    }
}

TEST_F(Settings, AFirstStartWhoseFramesMissTheBudgetTakesTheLowTierUnlessThePlayerChose) {
    constexpr int32_t kFrames = 60;
    float quality = 0;
    const int32_t device = SettingManager::Instance().GetQuality(quality);
    if (device == SettingManager::LowLayer) GTEST_SKIP() << "this machine starts at the low tier anyway";
    struct Case {
        const char* what;
        std::optional<int32_t> stored;
        double frameSeconds;
        std::optional<int32_t> chosen;
        int32_t tier;
    };
    for (const Case& start :
         {Case{"slow", {}, 0.05, {}, SettingManager::LowLayer},
          {"fast enough", {}, 0.02, {}, device},
          {"slow, but the player chose", {}, 0.05, SettingManager::HighLayer, SettingManager::HighLayer},
          {"slow at a later start", SettingManager::MiddleLayer, 0.05, {}, SettingManager::MiddleLayer}}) {
        Preferences::Clear();
        if (start.stored) Preferences::SetInt("cullingMaskLayer", *start.stored);
        SettingManager settings;
        settings.InitMgr();
        if (start.chosen) settings.ChooseTier(*start.chosen);
        for (int32_t frame = 0; frame < kFrames; ++frame) {
            Graphics::NoteFrameShown(start.frameSeconds);
            settings.Update();
        }
        EXPECT_EQ(settings.cullingMaskLayer, start.tier) << start.what;
        EXPECT_EQ(Preferences::GetInt("cullingMaskLayer"), start.tier) << start.what;
        EXPECT_EQ(RenderQuality::Current().antiAliasing, settings.Quality2AntiAliasing(start.tier)) << start.what;
        EXPECT_EQ(settings.isShowOtherEffect, settings.Quality2ShowOtherEffect(start.tier) == 1) << start.what;
    }
}

TEST_F(Settings, TheFrameRateReachesTheLoop) {
    SettingManager& settings = SettingManager::Instance();
    settings.InitMgr();
    EXPECT_EQ(Application::TargetFrameRate(), 0) << "the rate that suits the device";
    settings.SetFrameRate(24);
    EXPECT_EQ(Application::TargetFrameRate(), 24);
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
