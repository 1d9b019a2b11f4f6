/*
 * Checks how a player's portrait is made, named, signed and loaded. The plain tests call the
 * static functions with small inputs whose results can be worked out by hand. The photo tests
 * write files to a temporary folder and load them through a callback that comes in a later frame,
 * so Load has to run frames before it can return a result. The refusals are also measured by the
 * bytes the process reads.
 */
#include <gtest/gtest.h>

#include "base/Files.h"
#include "engine/render/Texture.h"
#include "hud/portraits/HeadPortraitMgr.h"
#include "support/base/ProcessUsage.h"
#include "support/base/TemporaryFolder.h"
#include "support/engine/SceneTest.h"

namespace {

namespace fs = std::filesystem;

TEST(HeadPortrait, CutsTurnsAndMasksAPhoto) {
    // Red is a pixel's column, and green its row.
    const auto photo = New<Texture>(5, 5);
    for (int32_t y = 0; y < 5; ++y)
        for (int32_t x = 0; x < 5; ++x) photo->SetPixel(x, y, Color::FromBytes(x, y, 0));
    const auto mask = New<Texture>(4, 4);
    mask->Fill({0, 0, 4, 4}, Color::FromBytes(0, 0, 0, 51));

    // The portrait is 4 by 4 and its pixel (3, 2) lies one column right of its middle (2, 2).
    // Unturned about (2, 2) it shows the photo's (3, 2); a quarter turn makes that step one row
    // up, to (2, 1). At scale 0.5 the step doubles and reaches column 4, and 45 degrees leaves it
    // unturned. About column 4 it would need column 5, which the photo lacks, so the pixel is
    // clear. The alpha of 51 comes from the mask.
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
    // The id is lowered to small letters for the file name. An id with a path in it, or an empty
    // one, gives an empty path, so no name leads out of the portrait folder.
    EXPECT_TRUE(HeadPortraitMgr::GetPortraitSavePath("AB-12").ends_with("/portrait/ab-12.png"));
    for (const char* id : {"", "../x", "/etc/x", "a/b", "..\\x"})
        EXPECT_EQ(HeadPortraitMgr::GetPortraitSavePath(id), "") << id;
}

TEST(HeadPortrait, SignsWithHmacSha1) {
    // The text comes first and the key second. The 20 bytes of the digest make 28 characters of
    // Base64.
    EXPECT_EQ(HeadPortraitMgr::ToBase64hmac("what do ya want for nothing?", "Jefe"), "7/zfauXrL6LSdBbV8YTfnCWafHk=");
}

/// A photo that the player chooses is read and decoded on a worker, while the frames go on; a file far larger than
/// its picture needs is refused by its header, before the rest is read.
class PhotoTest : public SceneTest {
protected:
    /// What a load gave, once it has.
    std::optional<Ref<Texture>> Load(const fs::path& path) {
        // Empty means that the callback never ran, while a null texture inside means that the load
        // ended in a refusal.
        std::optional<Ref<Texture>> photo;
        HeadPortraitMgr::LoadPhoto(path.string(), [&photo](const Ref<Texture>& loaded) { photo = loaded; });
        EXPECT_FALSE(photo) << "the photo is not read within the frame that asks for it";
        RunFrames();
        return photo;
    }

    TemporaryFolder folder;
};

TEST_F(PhotoTest, IsReadOnAWorkerAndScaledDown) {
    constexpr int32_t kLargest = HeadPortraitMgr::LargestPhotoSide * Texture::kLargestShrink;
    const auto large = New<Texture>(kLargest, kLargest);
    large->Fill({0, 0, kLargest, kLargest / 2}, Color::White());
    Files::Write(folder.Path() / "large.png", large->EncodePng());
    const std::optional<Ref<Texture>> photo = Load(folder.Path() / "large.png");
    ASSERT_TRUE(photo && *photo);
    const Ref<Texture>& read = *photo;
    EXPECT_EQ(std::pair(read->Width(), read->Height()),
              std::pair(HeadPortraitMgr::LargestPhotoSide, HeadPortraitMgr::LargestPhotoSide));
    // White at the top and clear at the bottom show that the picture was scaled whole and not
    // turned over.
    EXPECT_EQ(read->GetPixel(0, 0), Color::White());
    EXPECT_EQ(read->GetPixel(0, read->Height() - 1).a, 0);
}

TEST_F(PhotoTest, WhatIsNoPhotoOrFarLargerThanOneIsRefusedUnread) {
    constexpr uint64_t kPadded = 300 << 20;
    const auto small = New<Texture>(16, 16);
    Files::Write(folder.Path() / "padded.png", small->EncodePng());
    fs::resize_file(folder.Path() / "padded.png", kPadded);
    Files::WriteText(folder.Path() / "words.png", std::string(kPadded / 1000, 'x'));
    // Headers that lie about the picture's size, past what may be decoded and within it.
    for (const auto& [name, side] : {std::pair("huge.png", 1 << 16), std::pair("hollow.png", 4096)}) {
        Bytes lying = small->EncodePng();
        // In a PNG the width starts at byte 16 and the height at byte 20, highest byte first: 4096
        // is written as 0, 0, 16, 0.
        for (const size_t at : {16, 20})
            for (size_t k = 0; k < 4; ++k) lying[at + k] = static_cast<uint8_t>(side >> (8 * (3 - k)));
        Files::Write(folder.Path() / name, lying);
    }
    for (const char* name : {"padded.png", "words.png", "missing.png", "huge.png", "hollow.png"}) {
        const uint64_t read = ProcessUsage::BytesRead();
        const std::optional<Ref<Texture>> photo = Load(folder.Path() / name);
        ASSERT_TRUE(photo) << name;
        EXPECT_FALSE(*photo) << name;
        // The padded file has 300 MiB, so staying under 1 MiB shows that its size alone does not
        // make it be read.
        EXPECT_LT(ProcessUsage::BytesRead() - read, 1u << 20) << name;
        EXPECT_THAT(log.Take(LogLevel::Warning), testing::ElementsAre(testing::HasSubstr("cannot be read"))) << name;
    }
}

}  // namespace
