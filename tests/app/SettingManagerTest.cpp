/*
 * Checks how the quality tier is chosen, which defaults follow from it, and how single settings
 * are saved and announced. The device suggests a tier at the first start, and the frames shown
 * after that can still lower it unless the player chooses or a tier is already stored. Preferences
 * carry the tier and the unfinished watch from one start to the next, so the tests clear them or
 * make new managers to stand for new starts.
 */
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
    // The limits belong to the upper tier: 6144 megabytes give 21 and 6143 give 20, 3072 give 20
    // and 3071 give 19. An emulator with 8192 is held at 20 with the lowest view, and software
    // rendering gives 19 whatever the memory, also when both are true.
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
        // The tier is stored before InitMgr, which then takes it rather than asking the device, so
        // the numbers hold on any machine.
        Preferences::SetInt("cullingMaskLayer", tier);
        SettingManager settings;
        settings.InitMgr();
        EXPECT_EQ(std::tuple(settings.maxShowPlayerCount, settings.isShowOtherPet, settings.isShowOtherEffect),
                  std::tuple(count, pets, effects));
        EXPECT_EQ(RenderQuality::Current().antiAliasing, samples);
        EXPECT_EQ(RenderQuality::Current().shadowMapSize, shadowMap);
        EXPECT_EQ(RenderQuality::Current().softShadows, soft);
        EXPECT_EQ(settings.bgmVolume, -6);
        // Taking the defaults does not write this one to the preferences.
        EXPECT_FALSE(Preferences::Has("isAutoRevive"));
    }
}

TEST_F(Settings, AFirstStartWhoseFramesMissTheBudgetTakesTheLowTierUnlessThePlayerChose) {
    float quality = 0;
    const int32_t device = SettingManager::Instance().GetQuality(quality);
    // With the low tier as the start, a slow run and a fast one would end alike and the cases
    // could not be told apart.
    if (device == SettingManager::LowLayer) GTEST_SKIP() << "this machine starts at the low tier anyway";
    // Seconds for each frame: 0.05 is 20 frames a second and 0.02 is 50, on either side of the
    // budget.
    constexpr double kSlow = 0.05, kFast = 0.02;
    /// The frames that one run of the client shows, and what each takes, before the player quits.
    struct Run {
        int32_t frames;
        double frameSeconds;
    };
    // A case is a device with or without a stored tier, the runs that follow, a choice the player
    // may make, and the tier expected after the last run.
    struct Case {
        const char* what;
        std::optional<int32_t> stored;
        std::vector<Run> runs;
        /// At the end of the first run.
        std::optional<int32_t> chosen;
        int32_t tier;
    };
    // The watch is over after 60 frames, counted across runs. 40 slow and 20 fast ones take 2.4
    // seconds, or 0.04 a frame, and give the low tier, which the 60 fast ones after them do not
    // undo. With 20, 30 and 10 fast frames the watch has ended, so the slow run that follows
    // changes nothing.
    for (const Case& start : {
             Case{"slow", {}, {{60, kSlow}}, {}, SettingManager::LowLayer},
             {"fast enough", {}, {{60, kFast}}, {}, device},
             {"slow, but the player chose",
              {},
              {{0, 0}, {60, kSlow}},
              SettingManager::HighLayer,
              SettingManager::HighLayer},
             {"slow at a later start", SettingManager::MiddleLayer, {{60, kSlow}}, {}, SettingManager::MiddleLayer},
             {"quit after 30 slow frames, then 30 more", {}, {{30, kSlow}, {30, kSlow}}, {}, SettingManager::LowLayer},
             {"quit after 40 slow frames, then 20 fast ones",
              {},
              {{40, kSlow}, {20, kFast}, {60, kFast}},
              {},
              SettingManager::LowLayer},
             {"quit twice, then slow once watched",
              {},
              {{20, kFast}, {30, kFast}, {10, kFast}, {60, kSlow}},
              {},
              device},
             {"quit after 30 slow frames, and the player chose",
              {},
              {{30, kSlow}, {60, kSlow}},
              SettingManager::MiddleLayer,
              SettingManager::MiddleLayer},
         }) {
        Preferences::Clear();
        if (start.stored) Preferences::SetInt("cullingMaskLayer", *start.stored);
        for (size_t run = 0; run < start.runs.size(); ++run) {
            // Each run is a start of its own, with only the preferences left of the earlier ones.
            SettingManager settings;
            settings.InitMgr();
            if (run == 0) {
                EXPECT_EQ(settings.cullingMaskLayer, start.stored.value_or(device)) << start.what;
                // A stored tier means no watch. Without one the watch is on from InitMgr, before
                // any frame is shown.
                EXPECT_EQ(Graphics::IsTimingFrames(), !start.stored)
                    << start.what << ": only a watch waits for the device";
            }
            for (int32_t frame = 0; frame < start.runs[run].frames; ++frame) {
                // The frame's time is noted before Update, so each Update has a new one to go by.
                Graphics::NoteFrameShown(start.runs[run].frameSeconds);
                settings.Update();
            }
            // A choice ends the watch for later runs too: the 60 slow frames after it leave the
            // chosen tier alone.
            if (run == 0 && start.chosen) settings.ChooseTier(*start.chosen);
            // The verdict is due after the last run, so the earlier ones stop here.
            if (run + 1 < start.runs.size()) continue;
            EXPECT_EQ(settings.cullingMaskLayer, start.tier) << start.what;
            EXPECT_EQ(Preferences::GetInt("cullingMaskLayer"), start.tier) << start.what;
            // The render quality and the settings must follow the final tier, not the one the
            // start began with.
            EXPECT_EQ(RenderQuality::Current().antiAliasing, settings.Quality2AntiAliasing(start.tier)) << start.what;
            EXPECT_EQ(settings.isShowOtherEffect, settings.Quality2ShowOtherEffect(start.tier) == 1) << start.what;
            EXPECT_FALSE(Graphics::IsTimingFrames()) << start.what << ": the frames still wait for the device";
        }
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
    // One notice and a stored 2 show that just the 2 took effect: 1 is the value already held, and
    // 0 is not accepted.
    for (const int32_t value : {1, 2, 0}) settings.SetShowFriendBlood(value);
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(Preferences::GetInt("isShowFriendBlood"), 2);

    // The return value tells whether the setting changed, so the same value again gives false.
    EXPECT_TRUE(settings.SetLockTarget(true));
    EXPECT_FALSE(settings.SetLockTarget(true));
}

TEST_F(Settings, TheFeaturesReadTheManagerWhicheverIsAskedFirst) {
    // The features' settings are asked for before the manager has been, and values set through
    // them must land in the manager. Two separate objects would leave hideShadow and isLockTarget
    // unset there.
    PlayerSettings::Instance().SetHideShadow(1);
    PlayerSettings::Instance().SetLockTarget(true);
    SettingManager& settings = SettingManager::Instance();
    // The addresses are compared, as equal values would not prove that there is one object.
    EXPECT_EQ(&PlayerSettings::Instance(), &settings);
    EXPECT_EQ(settings.hideShadow, 1);
    EXPECT_TRUE(settings.isLockTarget);
    EXPECT_EQ(&SettingManager::Instance(), &settings);
    EXPECT_EQ(settings.GetName(), "SettingManager");
}

}  // namespace
