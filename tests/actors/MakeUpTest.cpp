/*
 * Tests the make-up painted on faces: the keys and tables behind it first, then the pictures
 * themselves. Faces are asked for by a list of layer ids and are returned at once, but are painted
 * later, as `LogicUpdate` and frames go by in `Compose`. The result is read from two pixels, one
 * on the forehead and one on the cheek. Static faces are kept for reuse, while the live one is
 * changed layer by layer.
 */
#include "actors/makeup/MakeUpManager.h"
#include "actors/makeup/windows/UIFaceInfo.h"
#include "engine/render/Graphics.h"
#include "support/game/WindowTest.h"

namespace {

using testing::ElementsAre;

TEST(MakeUpKey, MixesEachIdWithItsLayer) {
    EXPECT_EQ(MakeUpManager::KeyOf({1}), 19349663u);
    EXPECT_EQ(MakeUpManager::KeyOf({1, 2}), 30434448914040u);
    EXPECT_EQ(MakeUpManager::KeyOf({2, 1}), 60869016367860u);
    // Seven layers with the largest 16-bit id give a key above the signed 64-bit range, so it must
    // stay unsigned. The two lines before show that the order of the ids counts.
    EXPECT_EQ(MakeUpManager::KeyOf({65535, 65535, 65535, 65535, 65535, 65535, 65535}), 15471628024913321162u);
}

TEST(MakeUpCatalogue, ListsByKindTypeAndSexAndStopsAtARepeatedId) {
    MakeUpManager& manager = MakeUpManager::Instance();
    manager.OnConfigLoad("makeupkind", AsBytes("Kind\tType\n9\t9\n2\t5\n1\t5\n2\t3\n"));
    EXPECT_THAT(manager.GetKindList(), ElementsAre(2, 1));
    EXPECT_THAT(*manager.GetTypeList(2), ElementsAre(5, 3));
    EXPECT_FALSE(manager.GetTypeList(9));

    const std::string_view rows =
        "Id\tName\tType\tSex\tRes\n8\ta\t5\t1\t\n4\tb\t5\t1\tX001\n8\tc\t5\t1\t\n6\td\t5\t0\t\n";
    // The second row with id 8 throws. The two rows before it stay listed, while the one after it
    // is not read, so nothing is found for sex 0.
    EXPECT_ANY_THROW(manager.OnConfigLoad("makeup", AsBytes(rows)));
    const auto records = manager.GetDataList(5, 1);
    ASSERT_EQ(records->Count(), 2);
    EXPECT_EQ(records->First()->name, "a");
    EXPECT_FALSE(manager.GetDataList(5, 0));
    // The answer is 0 both for a record whose Res is empty and for an id that is not in the table.
    EXPECT_EQ(manager.MakeDynamicPartEx(0, 8), 0);
    EXPECT_EQ(manager.MakeDynamicPartEx(0, 77), 0);
    EXPECT_FALSE(manager.Make(MakeUpType::emCount, {1}));
}

class MakeUpTest : public WindowTest {
protected:
    // The stripes are used in the first layer, the flame and the lost picture in the fourth.
    static constexpr uint16_t kStripes = 102, kFlame = 402, kLost = 499;

    void SetUp() override {
        WindowTest::SetUp();
        Open("UIFaceInfo");
    }

    // Runs a fixed number of ticks instead of waiting for a result, so that it also ends when a
    // layer cannot be loaded or nothing should change.
    void Compose() {
        constexpr int32_t kAmpleTicks = 60;
        for (int32_t tick = 0; tick < kAmpleTicks; ++tick) {
            manager.LogicUpdate();
            RunFrames();
        }
    }

    /// At the places of the flame and of the stripes.
    static std::string Forehead(const Ref<Texture>& face) { return NameOf(face->GetPixel(128, 162)); }
    static std::string Cheek(const Ref<Texture>& face) { return NameOf(face->GetPixel(192, 100)); }
    // The order matters: white skin has much red as well, and must be found bare by its green
    // before red is tried.
    static std::string NameOf(Color color) { return color.g > 0.9f ? "bare" : color.r > 0.7f ? "red" : "dark"; }

    MakeUpManager& manager = MakeUpManager::Instance();
};

TEST_F(MakeUpTest, PaintsEachStaticFaceWithItsOwnLayersAndColours) {
    const Color black{0, 0, 0, 1};
    const Ref<Texture> full = manager.MakeStatic({kStripes, 0, 0, kFlame});
    // The one colour belongs to the first layer, so the stripes turn black and the flame stays
    // red. In `hidden` that layer is empty, and the colour has no effect.
    const Ref<Texture> tinted = manager.MakeStatic({kStripes, 0, 0, kFlame}, {black});
    const Ref<Texture> shorter = manager.MakeStatic({kStripes});
    const Ref<Texture> hidden = manager.MakeStatic({0, 0, 0, kFlame, kFlame}, {black});
    // The face is handed out before it has been painted.
    EXPECT_EQ(Forehead(full), "bare");
    Compose();
    const auto look = [](const Ref<Texture>& face) { return Cheek(face) + " " + Forehead(face); };
    EXPECT_EQ(look(full), "red red");
    EXPECT_EQ(look(tinted), "dark red");
    EXPECT_EQ(look(shorter), "red bare");
    EXPECT_EQ(look(hidden), "bare red");
}

TEST_F(MakeUpTest, ALayerThatCannotBeLoadedIsHiddenAndHoldsNothingUp) {
    const Ref<Texture> broken = manager.MakeStatic({kStripes, 0, 0, kLost});
    // This face is requested after the broken one, and must be finished all the same.
    const Ref<Texture> next = manager.MakeStatic({0, 0, 0, kFlame});
    Compose();
    EXPECT_THAT(log.Take(), testing::Each(testing::HasSubstr("mark099")));
    EXPECT_EQ(Cheek(broken) + Forehead(broken), "redbare");
    EXPECT_EQ(Forehead(next), "red");
}

TEST_F(MakeUpTest, KeepsTheTwentyFacesThatWereUsedLast) {
    const Ref<Texture> first = manager.MakeStatic({1});
    const Ref<Texture> second = manager.MakeStatic({2});
    for (uint16_t id = 3; id <= 20; ++id) manager.MakeStatic({id});
    // Asking again makes face 1 the latest of the twenty, which leaves 2 as the oldest. Face 21
    // then pushes out 2, and not 1.
    EXPECT_EQ(manager.MakeStatic({1}), first);
    manager.MakeStatic({21});
    EXPECT_EQ(manager.MakeStatic({1}), first);
    // `second` still holds the old texture, so the new one cannot have the same address by chance.
    EXPECT_NE(manager.MakeStatic({2}), second);
}

TEST_F(MakeUpTest, TheLiveFaceChangesLayerByLayerApartFromStaticOnes) {
    const Ref<RenderTexture> live = manager.MakeDynamic({0, 0, 0, 0}).As<RenderTexture>();
    const auto look = [&] {
        Compose();
        Graphics::CaptureScreen();
        const Ref<Texture> face = Graphics::Capture(live);
        return Cheek(face) + " " + Forehead(face);
    };
    // A static face painted meanwhile must leave no stripes on the live one.
    manager.MakeStatic({kStripes});
    EXPECT_EQ(look(), "bare bare");
    // Layers are counted from 0 here, so 3 is the fourth, where the flame belongs.
    EXPECT_EQ(manager.MakeDynamicPartEx(3, 8), kFlame);
    EXPECT_EQ(look(), "bare red");
    manager.MakeDynamicColor(3, {0, 0, 0, 1});
    // The live face was made with four layers, so index 4 lies past them; colouring it must not
    // disturb the rest.
    manager.MakeDynamicColor(4, {0, 0, 0, 1});
    EXPECT_EQ(look(), "bare dark");
}

}  // namespace
