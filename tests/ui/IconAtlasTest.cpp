/*
 * Packs icon pictures into shared textures and checks where they lie, how long they stay and which
 * atlas receives them. Some tests fill a DynAtlasInfo directly: with OftenUse it is a grid of
 * equal cells that keeps released icons until room is needed, with Once it packs icons of
 * different sizes. The others go through the shared DynamicAtlasMgr, which loads an icon, puts it
 * into an atlas and points a widget at it. Icons are loaded before each test body begins.
 */
#include "engine/render/Texture.h"
#include "engine/scene/Instantiate.h"
#include "support/game/AssetLayers.h"
#include "ui/icons/AutoSetDynSprite.h"
#include "ui/icons/DynAtlasInfo.h"
#include "ui/icons/DynamicAtlasMgr.h"
#include "widgets/WidgetSprite.h"

using testing::ElementsAre;

namespace {

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};

Ref<Texture> Picture(int32_t width, int32_t height, Color color = kRed) {
    const Ref<Texture> picture = New<Texture>(width, height);
    picture->Fill({0, 0, width, height}, color);
    return picture;
}

// Gives x, y, width and height with y counted from the top of the sheet, whereas GetPixel counts
// from the bottom. An icon that is not in the atlas gives an empty vector.
std::vector<int32_t> PlaceOf(const DynAtlasInfo& atlas, std::string_view name) {
    const SpriteEntry* sprite = atlas.MyAtlas()->FindSprite(name);
    return sprite ? std::vector{sprite->x, sprite->y, sprite->width, sprite->height} : std::vector<int32_t>();
}

class IconAtlasTest : public AssetTest {
protected:
    void SetUp() override {
        AssetTest::SetUp();
        icons.LoadIconAsset();
        // Loading takes frames, so the fixture waits for it. A failed ASSERT in SetUp keeps the
        // test body from running.
        ASSERT_TRUE(RunUntil([&] { return icons.IsIconAssetLoadOver(); }));
    }

    Ref<WidgetSprite> Showing(const std::string& icon) {
        const Ref<WidgetSprite> sprite = SceneObject::Create("Icon")->AddComponent<WidgetSprite>();
        icons.SetUISprite(sprite, icon);
        return sprite;
    }

    DynamicAtlasMgr& icons = DynamicAtlasMgr::Instance();
};

}  // namespace

TEST_F(IconAtlasTest, AnIconLiesInTheTopLeftOfItsCell) {
    DynAtlasInfo grid("grid", 90, 1024, DynAtlasType::OftenUse);
    EXPECT_TRUE(grid.FillSprite("a", Picture(60, 40)));
    // A name that is already held is refused and its picture is not replaced: "a" stays 60 by 40.
    EXPECT_FALSE(grid.FillSprite("a", Picture(10, 10)));
    grid.FillSprite("b", Picture(90, 90));
    // Cells are filled from the bottom upwards: the first begins at 1024 - 90 = 934 from the top,
    // the second at 844.
    EXPECT_THAT(PlaceOf(grid, "a"), ElementsAre(0, 934, 60, 40));
    EXPECT_THAT(PlaceOf(grid, "b"), ElementsAre(0, 844, 90, 90));
    const Texture& sheet = *grid.MyAtlas()->texture;
    // Seen from the bottom, the cell spans rows 0 to 89 and the 40 rows of the icon are 50 to 89.
    // Pixel (59, 50) is therefore its lower right corner, and its neighbours to the right and
    // below must be clear.
    EXPECT_EQ(sheet.GetPixel(59, 50), kRed);
    EXPECT_EQ(sheet.GetPixel(60, 50), Color::Clear());
    EXPECT_EQ(sheet.GetPixel(59, 49), Color::Clear());
}

TEST_F(IconAtlasTest, AFullGridEvictsWhatWasReleasedLongestAgo) {
    // Cells of 4 in a sheet of 8 make four places, filled column by column: a and b on the left, c
    // and d on the right.
    DynAtlasInfo grid("grid", 4, 8, DynAtlasType::OftenUse);
    for (const char* name : {"a", "b", "c", "d"}) grid.FillSprite(name, Picture(4, 4));
    EXPECT_FALSE(grid.CanAddSprite());
    for (const char* name : {"c", "a", "b"}) {
        grid.DelSprite(name);
        // Frames pass between the releases so that they differ in age. Released icons stay in the
        // sheet until their cell is needed.
        RunFrames();
    }
    // "c" was released first, so "e" takes its cell at (4, 4). The new icon is smaller, and pixel
    // (7, 0) proves that the rest of the old picture was wiped.
    grid.FillSprite("e", Picture(2, 2, kBlue));
    EXPECT_THAT(PlaceOf(grid, "e"), ElementsAre(4, 4, 2, 2));
    EXPECT_EQ(grid.MyAtlas()->texture->GetPixel(7, 0), Color::Clear());
    EXPECT_FALSE(grid.IsSpriteCached("c"));

    // "a" was released but not evicted, so it is taken up again as it is: the blue picture is
    // ignored and the pixel stays red.
    grid.FillSprite("a", Picture(4, 4, kBlue));
    EXPECT_EQ(grid.MyAtlas()->texture->GetPixel(0, 0), kRed);
}

TEST_F(IconAtlasTest, APackedAtlasFollowsItsIconsAsTheyMove) {
    DynAtlasInfo packed("packed", 90, 1024, DynAtlasType::Once);
    packed.FillSprite("large", Picture(300, 210));
    packed.FillSprite("small", Picture(20, 30, kBlue));
    // The small icon is checked once beside the large one and once after the large one has left,
    // when it may lie elsewhere. Place and texture are therefore read anew in each round.
    for (const char* leaving : {"large", "small"}) {
        const std::vector<int32_t> place = PlaceOf(packed, "small");
        const Texture& sheet = *packed.MyAtlas()->texture;
        EXPECT_THAT(place, ElementsAre(testing::_, testing::_, 20, 30));
        // This turns a y from the top into a row from the bottom. The icon's first row is Height -
        // 1 - y, and its last, 29 rows lower, is Height - 30 - y.
        EXPECT_EQ(sheet.GetPixel(place[0], sheet.Height() - 1 - place[1]), kBlue);
        EXPECT_EQ(sheet.GetPixel(place[0] + 19, sheet.Height() - 30 - place[1]), kBlue);
        packed.DelSprite(leaving);
    }
    EXPECT_TRUE(packed.MyAtlas()->Sprites().IsEmpty());
}

TEST_F(IconAtlasTest, AnIconTakesTheSmallestCellWithRoomAndThenThePackedAtlas) {
    // Each sheet is as large as its cell and so holds a single icon. The names count in order of
    // creation: 0 has the cell of 128, 1 of 48, 2 of 80 and 3 of 16.
    for (const int32_t cell : {128, 48, 80, 16}) icons.CreateOftenUseDynAtlas(cell, cell);
    // A fifth grid is refused and uses up no number, so the packed atlas becomes number 4.
    EXPECT_FALSE(icons.CreateOftenUseDynAtlas(90, 1024));
    std::vector<std::string> atlases;
    // The potion is 80 wide and fills the cell of 80, and the gift tab, 48 wide, that of 48. The
    // herb gets the cell of 128, and the last two find no cell and go to the packed atlas. The
    // case of the folder does not matter.
    for (const char* icon : {"icon2/potion", "ICON1/tab_gift_0", "icon2/herb", "icon2/sword", "icon3/flame"})
        atlases.push_back(Showing(icon)->Atlas()->Name());
    EXPECT_THAT(atlases, ElementsAre("2_oftenuse_atlas", "1_oftenuse_atlas", "0_oftenuse_atlas", "4_once_atlas",
                                     "4_once_atlas"));
}

TEST_F(IconAtlasTest, AnIconIsHeldUntilItsLastWidgetLetsGo) {
    const Ref<WidgetSprite> first = Showing("icon2/potion");
    const Ref<WidgetSprite> copy = Instantiate(first);
    // Instantiate copies the picture on show. Setting the same icon through the manager makes the
    // copy a holder of its own, so it keeps the sprite when the first widget moves on.
    icons.SetUISprite(copy, "icon2/potion");
    const Ref<DynAtlasInfo> grid = icons.Atlases().First();
    EXPECT_EQ(first->Width(), 80);

    icons.SetUISprite(first, "icon1/tab_gift_0");
    EXPECT_TRUE(first->HasSprite() && copy->HasSprite());
    EXPECT_EQ(first->Width(), 48);
    DestroyNow(copy->Owner());
    // Even after its last holder is gone, the icon stays cached in the grid. It is then found by
    // its bare name, which is why a folder that does not exist still yields the potion.
    EXPECT_TRUE(grid->IsSpriteCached("potion"));
    EXPECT_TRUE(Showing("nowhere/potion")->HasSprite());

    // An icon that cannot be found leaves the widget with the one it has, and giving back a name
    // it never held must not take that away.
    for (const char* missing : {"icon2/none", "nowhere/herb"}) {
        icons.SetUISprite(first, missing);
        icons.DelUISprite(first, missing);
        EXPECT_TRUE(first->HasSprite());
    }
    icons.SetUISprite(first, "flame", grid->MyAtlas());
    EXPECT_THAT(log.Take(), ElementsAre("not exist sprite 'flame' in dynAtlas"));
}

TEST_F(IconAtlasTest, ATemplateIconWaitsForItsObjectAndIsGivenBack) {
    const Ref<SceneObject> model = SceneObject::CreatePrototype("Icon");
    model->AddComponent<WidgetSprite>();
    model->AddComponent<AutoSetDynSprite>()->SetSpriteName("icon2/herb");
    // A prototype is not a live object, so naming its icon loads nothing and creates no atlas. The
    // icon is fetched when an instance is made.
    EXPECT_TRUE(icons.Atlases().IsEmpty());
    const Ref<AutoSetDynSprite> icon = Instantiate(model)->GetComponent<AutoSetDynSprite>();
    EXPECT_TRUE(icon->sprite->HasSprite());
    icon->SetSpriteName("");
    EXPECT_TRUE(icons.Atlases().First()->IsSpriteCached("herb"));
}
