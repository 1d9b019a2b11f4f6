/*
 * Checks a scratch card. Rubbing stamps a brush onto a private copy of the cover's picture and
 * clears pixels there; once more than one pixel in a hundred has been counted, the cover is
 * hidden, the close button appears and the icons' fly-in follows. Some tests call Rub with cover
 * pixels, others inject finger input, which also exercises the conversion from screen to cover.
 * The fixture wires everything while the cover is inactive, because the component reads its fields
 * when it starts.
 */
#include "engine/input/Input.h"
#include "engine/render/Texture.h"
#include "support/game/WindowTest.h"
#include "tasks/windows/UIMF.h"
#include "tasks/windows/UIMFPress.h"
#include "ui/ScreenInfo.h"
#include "widgets/Panel.h"
#include "widgets/WidgetSprite.h"
#include "widgets/WidgetTexture.h"
#include "widgets/touch/TouchRouter.h"
#include "widgets/tween/Tweener.h"
#include "widgets/tween/WidgetTweens.h"

namespace {

// The cover has 10000 pixels, so the card is revealed above 100. One full stamp counts 64 and
// stays below that, two separate ones count 128 and pass it.
constexpr int32_t kCoverSide = 100;
constexpr int32_t kBrushSide = 8;

class ScratchCoverTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        const Ref<Panel> panel = SceneObject::Create("Card", windows.Root->Owner())->AddComponent<Panel>();
        panel->SetSortingOrder(100);
        window = panel->Owner()->AddComponent<UIMF>();
        window->close = SceneObject::Create("close", panel->Owner());
        // Hidden at first, so that its appearance proves the reveal.
        window->close->SetActive(false);

        const Ref<SceneObject> iconParent = SceneObject::Create("Icons", panel->Owner());
        iconParent->SetActive(false);
        effect = panel->Owner()->AddComponent<UIMFMoveEffect>();
        effect->srcsplist = {SceneObject::Create("Icon", iconParent)};
        effect->mTween = iconParent->AddComponent<PlayTween>();

        const Ref<SceneObject> coverObject = SceneObject::Create("Cover", panel->Owner());
        coverObject->SetActive(false);
        // Away from the origin, so that an offset which ignores the cover's position would be
        // noticed.
        coverObject->GetTransform()->SetLocalPosition({30, -20, 0});
        cover = coverObject->AddComponent<WidgetTexture>();
        picture = New<Texture>(kCoverSide, kCoverSide);
        // Fully opaque, so each pixel counts when it is cleared.
        picture->Fill({0, 0, kCoverSide, kCoverSide}, Color(0.2f, 0.4f, 0.6f, 1));
        cover->SetMainTexture(picture);
        cover->SetSize(kCoverSide, kCoverSide);
        TouchRouter::MakeTouchable(coverObject);

        const Ref<WidgetTexture> mask = SceneObject::Create("Mask", panel->Owner())->AddComponent<WidgetTexture>();
        // Left unpainted: such a brush clears every opaque pixel under it, and the tests that do
        // not paint it rely on this.
        brush = New<Texture>(kBrushSide, kBrushSide);
        mask->SetMainTexture(brush);

        press = coverObject->AddComponent<UIMFPress>();
        press->mUp = cover;
        press->mMask = mask;
        press->myMF = window;
        press->meffect = effect;
        press->guide = SceneObject::Create("Hint", panel->Owner());
        // Activated last, when all fields are set; the two frames after it let the component start
        // and make its copy.
        coverObject->SetActive(true);
        RunFrames(2);
    }

    /// The screen pixel over a pixel of the cover.
    Vector2 ScreenOf(Vector2 coverPixel) const { return press->offset + coverPixel / ScreenInfo::Instance().mZoom; }
    // Reads the texture that the cover shows now, which after the start is the copy and not the
    // picture.
    float AlphaAt(int32_t x, int32_t y) const { return cover->MainTexture()->GetPixel(x, y).a; }

    Ref<UIMF> window;
    Ref<UIMFMoveEffect> effect;
    Ref<WidgetTexture> cover;
    Ref<Texture> picture;
    Ref<Texture> brush;
    Ref<UIMFPress> press;
};

TEST_F(ScratchCoverTest, StartingCopiesTheCoverIntoATextureOfItsOwn) {
    EXPECT_EQ(press->totle, kCoverSide * kCoverSide);
    EXPECT_EQ(press->mMask2D, brush);
    ASSERT_TRUE(press->mChange);
    EXPECT_NE(press->mChange, picture);
    EXPECT_EQ(cover->MainTexture(), press->mChange);
    EXPECT_EQ(press->mChange->GetPixel(7, 9), picture->GetPixel(7, 9));
    // The cover is centred on (30, -20) and 100 wide, so its lower left corner is at (-20, -70).
    // The offset is that corner on the screen, the place of cover pixel (0, 0).
    const Vector2 corner = TouchRouter::LocalToScreen(cover->Owner()->Parent(), {30 - 50, -20 - 50});
    EXPECT_NEAR(press->offset.x, corner.x, 0.01);
    EXPECT_NEAR(press->offset.y, corner.y, 0.01);

    press->Rub(50, 50);
    EXPECT_EQ(picture->GetPixel(50, 50).a, 1) << "the template's own picture stays whole";
}

TEST_F(ScratchCoverTest, TheBrushClearsOnlyWhereItIsWeakerThanTheCoverAndCountsOnlyNearlyOpaquePixels) {
    // Around (20, 20) the brush covers columns and rows 16 to 23.
    brush->Fill({0, 0, kBrushSide, kBrushSide}, Color(0, 0, 0, 1));
    // The square starts at 20 - 4 = 16, so brush pixel (1, 1) meets cover pixel (17, 17), and (2,
    // 2) meets (18, 18).
    brush->SetPixel(1, 1, Color::FromBytes(255, 0, 0, 255));  // as strong as any cover pixel
    brush->SetPixel(2, 2, Color::FromBytes(150, 0, 0, 255));  // stronger than a cover alpha of 0.5
    // Pixels 17 and 18 lie under the two strong brush pixels and stay. 19 and 20 sit on either
    // side of the counting limit: alpha 204 is cleared but not counted, 205 is both. 21 was clear
    // before, and 22 is cleared without being counted.
    const struct {
        int32_t x, y;
        uint8_t alpha;
        bool cleared;
    } cases[] = {{17, 17, 255, false}, {18, 18, 128, false}, {19, 19, 204, true},
                 {20, 20, 205, true},  {21, 21, 0, false},   {22, 22, 128, true}};
    for (const auto& pixel : cases) press->mChange->SetPixel(pixel.x, pixel.y, Color::FromBytes(9, 8, 7, pixel.alpha));

    press->Rub(20, 20);
    int32_t cleared = 0;
    for (int32_t y = 0; y < kCoverSide; ++y) {
        for (int32_t x = 0; x < kCoverSide; ++x) cleared += AlphaAt(x, y) == 0 ? 1 : 0;
    }
    // The whole square but the two pixels where the brush is at least as strong as the cover.
    EXPECT_EQ(cleared, kBrushSide * kBrushSide - 2);
    for (const auto& pixel : cases) {
        const Color now = cover->MainTexture()->GetPixel(pixel.x, pixel.y);
        // Pixel 21 is clear before and after, so it is expected to read 0 although the stamp did
        // not clear it.
        EXPECT_EQ(now.a == 0, pixel.cleared || pixel.alpha == 0) << pixel.x;
        EXPECT_EQ(Pixel::From(now).r, 9) << "the colour stays: " << pixel.x;
    }
    // Columns 15 and 24 are the first ones outside the stamp on each side.
    EXPECT_EQ(AlphaAt(15, 20), 1);
    EXPECT_EQ(AlphaAt(24, 20), 1);
    // Less those two, the one that was clear already, and the one of alpha 0.5 and the one of 0.8 that it cleared.
    EXPECT_EQ(press->curColor, kBrushSide * kBrushSide - 5);
}

TEST_F(ScratchCoverTest, AStampAtTheEdgeSkipsWhatLiesOutside) {
    // The stamp spans columns -4 to 3 and rows 96 to 103, of which only 4 by 4 pixels lie on the
    // cover.
    press->Rub(0, kCoverSide);
    EXPECT_EQ(press->curColor, (kBrushSide / 2) * (kBrushSide / 2));
    EXPECT_EQ(AlphaAt(0, kCoverSide - 1), 0);
    // The innermost pixel of that quarter; column 4 below is the first one beyond it.
    EXPECT_EQ(AlphaAt(3, kCoverSide - 4), 0);
    EXPECT_EQ(AlphaAt(4, kCoverSide - 1), 1);
}

TEST_F(ScratchCoverTest, MoreThanOnePixelInAHundredRevealsTheCardAndTheFlyInFollows) {
    press->Rub(20, 20);
    press->Rub(21, 20);  // all but one column already clear: nothing counts twice
    // The second stamp spans columns 17 to 24, so only column 24 adds its 8 pixels. The sum of 72
    // is still below the limit of 100.
    EXPECT_EQ(press->curColor, 64 + 8);
    EXPECT_TRUE(cover->Owner()->Active());
    EXPECT_FALSE(window->close->Active());

    // Far from the others, so all 64 pixels are new: 72 + 64 = 136.
    press->Rub(60, 60);
    EXPECT_GT(press->curColor, kCoverSide * kCoverSide / 100);
    EXPECT_FALSE(cover->Owner()->Active());
    EXPECT_TRUE(window->close->Active());
    // The fly-in starts with a delay: the icon's parent is still hidden after 0.3 seconds and
    // shown by 0.5.
    RunSeconds(0.3);
    EXPECT_FALSE(effect->srcsplist[0]->Parent()->Active());
    RunSeconds(0.2);
    EXPECT_TRUE(effect->srcsplist[0]->Parent()->Active());
}

TEST_F(ScratchCoverTest, RubbingWithAFingerClearsAlongItsPathInsideTheCoverAndRevealsTheCard) {
    // Onto the cover and then far past its right edge.
    const Vector2 from = ScreenOf({10, 50}), inside = ScreenOf({90, 50});
    // As far again beyond x = 90, which ends at cover pixel 170, well outside the side of 100.
    const Vector2 outside = inside + (inside - from);
    Drag(from, outside, 20);
    RunFrames();
    // Counts the moves that the cover took, not all the moves of the drag.
    const int32_t moves = press->nCount;
    EXPECT_GT(moves, 2);
    EXPECT_FALSE(press->guide->Active());
    // Two stamps are past one pixel in a hundred.
    EXPECT_FALSE(cover->Owner()->Active());
    EXPECT_TRUE(window->close->Active());

    List<int32_t> rubbedRows;
    int32_t cleared = 0;
    for (int32_t y = 0; y < kCoverSide; ++y) {
        int32_t inRow = 0;
        for (int32_t x = 0; x < kCoverSide; ++x) inRow += AlphaAt(x, y) == 0 ? 1 : 0;
        if (inRow > 0) rubbedRows.Add(y);
        cleared += inRow;
    }
    // Only around the row that the finger followed (a row either way, as the place is cut to whole pixels), and each
    // opaque pixel counted once.
    EXPECT_GE(rubbedRows.Count(), kBrushSide);
    EXPECT_LE(rubbedRows.Count(), kBrushSide + 1);
    EXPECT_TRUE(rubbedRows.Contains(50));
    // Holds because the whole cover was opaque; a pixel cleared by two overlapping stamps must not
    // be counted twice.
    EXPECT_EQ(press->curColor, cleared);
    // A loose lower bound, as the first move does not rub and neighbouring stamps may overlap.
    // Four moves, for example, must clear at least 64 pixels.
    EXPECT_GE(cleared, (moves / 2 - 1) * kBrushSide * kBrushSide);
}

TEST_F(ScratchCoverTest, TheFirstTakenMoveDoesNotRubAndTheSecondHidesTheHint) {
    const Vector2 start = ScreenOf({50, 50});
    // A press outside the cover gives it nothing.
    Drag(ScreenOf({-30, 50}), ScreenOf({-10, 50}), 3);
    EXPECT_EQ(press->nCount, 0);

    Input::Inject(InputEvent::FingerDown{0, start});
    RunFrames();
    // The first move marks the cover as pressed and is counted, but it leaves the pixels and the
    // hint alone.
    Input::Inject(InputEvent::FingerMove{0, start + Vector2(20, 0)});
    RunFrames();
    EXPECT_TRUE(press->mCurrPressed);
    EXPECT_EQ(press->nCount, 1);
    EXPECT_EQ(press->curColor, 0);
    EXPECT_TRUE(press->guide->Active());
    Input::Inject(InputEvent::FingerMove{0, start + Vector2(24, 0)});
    RunFrames();
    EXPECT_EQ(press->nCount, 2);
    EXPECT_GT(press->curColor, 0);
    EXPECT_FALSE(press->guide->Active());

    // The finger leaves the cover, past its right edge and below it, and comes back.
    for (const Vector2& place : {ScreenOf({kCoverSide + 2, 50}), ScreenOf({50, -2}), ScreenOf({-2, 50})}) {
        // Two pixels beyond the right, lower and left edges in turn; none of these moves may be
        // counted.
        Input::Inject(InputEvent::FingerMove{0, place});
        RunFrames();
    }
    EXPECT_EQ(press->nCount, 2);
    // Counted without a new press: leaving the cover does not end the touch, only lifting the
    // finger does.
    Input::Inject(InputEvent::FingerMove{0, start});
    RunFrames();
    EXPECT_EQ(press->nCount, 3);
    Input::Inject(InputEvent::FingerUp{0, start + Vector2(24, 0)});
    RunFrames();
    EXPECT_FALSE(press->mCurrPressed);
}

TEST_F(ScratchCoverTest, TheFlyInStaggersItsIconsInWavesOfFourAndHidesThemUntilItPlays) {
    const Ref<SceneObject> holder = SceneObject::Create("Fly", window->Owner());
    // Inactive until the icon list and the tween are set, since the effect prepares its icons when
    // it starts.
    holder->SetActive(false);
    List<Ref<SceneObject>> icons;
    for (int32_t number = 0; number < 6; ++number) {
        // Each icon gets a parent of its own, because the effect hides and shows the parent and
        // not the icon.
        const Ref<SceneObject> icon = SceneObject::Create("Icon", SceneObject::Create(Format("P{0}", number), holder));
        icon->AddComponent<WidgetSprite>();
        // The tweens are off, so that they do not run before the fly-in plays.
        icon->AddComponent<TweenPosition>()->SetEnabled(false);
        icon->AddComponent<TweenScale>()->SetEnabled(false);
        icons.Add(icon);
    }
    const Ref<UIMFMoveEffect> fly = holder->AddComponent<UIMFMoveEffect>();
    fly->srcsplist = icons;
    fly->mTween = holder->AddComponent<PlayTween>();
    holder->SetActive(true);

    struct Case {
        int32_t icon;
        float moveDelay;
        float scaleDelay;
    };
    // The move delay is 0.2 seconds times the icon's place in its wave of four, and the scale
    // follows 0.8 later. Icon 3 gets 0.6 and 1.4; icon 4 opens the next wave at 0 and 0.8 again.
    for (const Case& c : {Case{0, 0, 0.8f}, Case{3, 0.6f, 1.4f}, Case{4, 0, 0.8f}, Case{5, 0.2f, 1.0f}}) {
        const Ref<SceneObject>& icon = icons[c.icon];
        EXPECT_FLOAT_EQ(icon->GetComponent<TweenPosition>()->delay, c.moveDelay) << c.icon;
        EXPECT_FLOAT_EQ(icon->GetComponent<TweenScale>()->delay, c.scaleDelay) << c.icon;
        EXPECT_FLOAT_EQ(icon->GetComponent<TweenScale>()->duration, 0.8f) << c.icon;
        EXPECT_FALSE(icon->Parent()->Active()) << c.icon;
    }
    fly->Play();
    // Even the last icon's parent is shown at once; the stagger lies in the tweens' delays alone.
    EXPECT_TRUE(icons[5]->Parent()->Active());
}

}  // namespace
