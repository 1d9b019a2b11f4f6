#include <gtest/gtest.h>

#include "engine/render/Texture.h"
#include "hud/portraits/HeadPortraitMgr.h"

namespace {

TEST(HeadPortrait, CutsTurnsAndMasksAPhoto) {
    // Red is a pixel's column, and green its row.
    const auto photo = New<Texture>(5, 5);
    for (int32_t y = 0; y < 5; ++y)
        for (int32_t x = 0; x < 5; ++x) photo->SetPixel(x, y, Color::FromBytes(x, y, 0));
    const auto mask = New<Texture>(4, 4);
    mask->Fill({0, 0, 4, 4}, Color::FromBytes(0, 0, 0, 51));

    const struct {
        float angle, scale;
        int32_t centerX;
        Pixel expected;
    } cases[] = {
        {0, 1, 2, {3, 2, 0, 51}},   {90.5f, 1, 2, {2, 1, 0, 51}}, {180, 1, 2, {1, 2, 0, 51}},
        {270, 1, 2, {2, 3, 0, 51}}, {45, 0.5f, 2, {4, 2, 0, 51}}, {0, 1, 4, {0, 0, 0, 0}},
    };
    for (const auto& [angle, scale, centerX, expected] : cases) {
        const Ref<Texture> portrait =
            HeadPortraitMgr::ProcessHeadPortrait({photo, mask, centerX, 2, 4, 4, Vector2(scale), angle});
        EXPECT_EQ(Pixel::From(portrait->GetPixel(3, 2)), expected) << angle << " about " << centerX;
    }
}

TEST(HeadPortrait, OnlyAPlainIdNamesACacheFile) {
    EXPECT_TRUE(HeadPortraitMgr::GetPortraitSavePath("AB-12").ends_with("/portrait/ab-12.png"));
    for (const char* id : {"", "../x", "/etc/x", "a/b", "..\\x"})
        EXPECT_EQ(HeadPortraitMgr::GetPortraitSavePath(id), "") << id;
}

TEST(HeadPortrait, SignsWithHmacSha1) {
    EXPECT_EQ(HeadPortraitMgr::ToBase64hmac("what do ya want for nothing?", "Jefe"), "7/zfauXrL6LSdBbV8YTfnCWafHk=");
}

}  // namespace
