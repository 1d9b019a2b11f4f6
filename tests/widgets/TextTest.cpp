/*
 * Checks text from markup codes up to drawn glyphs: stripping and colours, the breaking and
 * measuring of lines, labels, and the glyph cache behind them. The layout tests need no scene or
 * font: they feed TextLayout::Make with even, made-up widths, so that expected sizes can be added
 * up by hand. The label tests build objects from JSON through the fixture and use the default
 * font. They read sizes and links straight after a change, but run frames or call PrepareDrawing
 * before they look at pictures or meshes.
 */
#include "base/Text.h"
#include "widgets/SpriteAnimation.h"
#include "widgets/WidgetSprite.h"
#include "widgets/WidgetSystem.h"
#include "widgets/WidgetTest.h"
#include "widgets/text/GlyphCache.h"
#include "widgets/text/Markup.h"
#include "widgets/text/WidgetLabel.h"

using testing::ElementsAre;
using testing::ElementsAreArray;

namespace {

/// Letters are 10 wide, all else 20; "#1" is a picture of 30 x 40.
struct EvenMetrics final : TextMetrics {
    float Advance(char32_t character, int32_t) const override { return character < 0x80 ? 10 : 20; }
    std::optional<SymbolMatch> MatchSymbol(std::string_view text) const override {
        return text.starts_with("#1") ? std::optional(SymbolMatch{2, {30, 40}, "one"}) : std::nullopt;
    }
};

TextLayout LayOut(std::string_view text, TextSettings settings = {.fontSize = 20}) {
    return TextLayout::Make(text, EvenMetrics(), settings);
}

// A line is the half-open range from first to end in the layout's glyphs. A newline is a glyph of
// the line it closes, so expected lines can end in one.
std::vector<std::string> LinesOf(const TextLayout& layout) {
    std::vector<std::string> lines;
    for (const TextLine& line : layout.lines) {
        std::u32string characters;
        for (size_t i = line.first; i < line.end; ++i) characters += layout.glyphs[i].character;
        lines.push_back(Text::Encode(characters));
    }
    return lines;
}

using Label = WidgetTest;

}  // namespace

// Five digits or a G make no colour code, so such brackets stay as text, as does a code that is
// never closed. A closing code with nothing left to close is still stripped.
TEST(Markup, StripsItsCodesAndNothingElse) {
    const std::pair<const char*, const char*> cases[] = {
        {"[ff0000]紅[00FF0080]綠[-][-][-]", "紅綠"},
        {"[b]a[/b][u]b[/u][url=x y]c[/url]", "abc"},
        {"[未鑑定][GG0000][ff000][ff00000][]", "[未鑑定][GG0000][ff000][ff00000][]"},
        {"[[ff0000]]", "[]"},
        {"[url=never closed", "[url=never closed"},
        {"[ff0000", "[ff0000"},
    };
    for (const auto& [text, plain] : cases) EXPECT_EQ(Markup::Strip(text), plain);
}

TEST(Markup, ReadsAndWritesColours) {
    EXPECT_EQ(Markup::ParseColor24("783615"), Color::FromBytes(0x78, 0x36, 0x15));
    // A digit that is not hex, or is absent, reads as F: 1z gives 1F, the lone 2 gives 2F, and the
    // missing blue and alpha give FF.
    EXPECT_EQ(Markup::ParseColor32("1z2"), Color::FromBytes(0x1F, 0x2F, 0xFF, 0xFF));
    // Channels are clamped to 0 to 1, then rounded to bytes: 0.5 x 255 = 127.5 becomes 128,
    // written 80, and 0.2 x 255 = 51 is written 33.
    EXPECT_EQ(Markup::EncodeColor32({2, -1, 0.5f, 0.2f}), "FF008033");
}

TEST(TextLayout, BreaksLines) {
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"ab cd efg", {"ab cd ", "efg"}},
        {"abcdefgh", {"abcdef", "gh"}},
        {"一二三四", {"一二三", "四"}},
        {"一二三，四", {"一二", "三，四"}},
        {"一二「三」", {"一二", "「三」"}},
        {"a\r\n\nb", {"a\n", "\n", "b"}},
        {"一二abc", {"一二", "abc"}},
        {"a\xFF\xE4\xB8", {"a��", "�"}},
        // A link in a chat line keeps its brackets with its words.
        {"一二三]", {"一二", "三]"}},
        {"一二[三]", {"一二", "[三]"}},
        // So does a link, but for one longer than the line.
        {"一二[url=x]三四[/url]", {"一二", "三四"}},
        {"[url=x]一二[/url]三四", {"一二三", "四"}},
        {"[url=x]一二三四[/url]", {"一二三", "四"}},
    };
    // A width of 60 holds six letters or three wide characters, but a line may end sooner. In the
    // fourth case the comma may not start a line, so 三 goes down with it; in the fifth the opening
    // bracket may not end one. Each of the three bad bytes becomes a replacement character of its
    // own: 10 + 20 + 20 fits, and the third wraps.
    for (const auto& [text, lines] : cases) {
        EXPECT_THAT(LinesOf(LayOut(text, {.fontSize = 20, .maxWidth = 60})), ElementsAreArray(lines)) << text;
    }
}

TEST(TextLayout, MeasuresSpacingAndSymbolsAndDropsWhatDoesNotFit) {
    // Spacing lies between glyphs and between lines, not after the last: 10 + 2 + 10 + 2 + 30 = 54
    // wide, and 40 + 5 + 20 = 65 high, since the picture raises its line.
    EXPECT_EQ(LayOut("ab#1\nc", {.fontSize = 20, .spacingX = 2, .spacingY = 5}).size, Vector2(54, 65));
    // With markup off neither the code nor the picture is recognised, so five characters of 10 are
    // measured.
    EXPECT_EQ(LayOut("[b]#1", {.fontSize = 20, .markup = false}).size, Vector2(50, 20));

    // Two lines take 40 of the 45; a third would need 60, so it is left out whole and the layout
    // is marked as cut.
    const TextLayout cut = LayOut("a\nb\nc", {.fontSize = 20, .maxHeight = 45});
    EXPECT_TRUE(cut.cut);
    EXPECT_THAT(LinesOf(cut), ElementsAre("a\n", "b\n"));
}

TEST(TextLayout, FindsTheFirstLineFromWhichAGlyphIsShown) {
    // Lines 0 to 4 start at glyphs 0, 2, 4, 6 and 8; the picture makes line 2 twice as high.
    const TextLayout layout = LayOut("a\nb\n#1\nc\nd", {.fontSize = 20, .spacingY = 5});
    const TextSettings twoShortLines{.fontSize = 20, .spacingY = 5, .maxHeight = 45};
    const TextSettings oneLine{.fontSize = 20, .spacingY = 5, .maxLines = 1};
    const std::tuple<size_t, TextSettings, size_t> cases[] = {
        {0, twoShortLines, 0}, {3, twoShortLines, 0}, {4, twoShortLines, 2},
        {9, twoShortLines, 3}, {6, oneLine, 3},       {9, oneLine, 4},
    };
    for (const auto& [glyph, limits, line] : cases) EXPECT_EQ(layout.FirstLineShowing(glyph, limits), line) << glyph;
    EXPECT_EQ(LayOut("").FirstLineShowing(0, oneLine), 0u);
}

TEST(TextLayout, NestsColours) {
    std::vector<std::string> colors;
    // Colours form a stack: closing green brings red back, closing red brings back no colour, and
    // a closing code on an empty stack does nothing.
    for (const PlacedGlyph& glyph : LayOut("[-]a[FF0000]b[00FF00]c[-]d[-]e[-]f").glyphs) {
        colors.push_back(glyph.color ? Markup::EncodeColor24(*glyph.color) : "");
    }
    EXPECT_THAT(colors, ElementsAre("", "FF0000", "00FF00", "FF0000", "", ""));
}

TEST_F(Label, HasItsSizeAsSoonAsTheTextIsSetEvenWhileHidden) {
    const auto label = Make(R"({"active": false, "WidgetLabel": {"fontSize": 20}})")->GetComponent<WidgetLabel>();
    label->BeforeSetValue = [](const std::string& text) { return text + "劍"; };
    label->SetText("[ff0000]一二三[-]");
    // The hook's extra character counts: four wide glyphs of 20 make 80. No frame has run, so the
    // size has to be worked out on demand.
    EXPECT_EQ(label->PrintedSize(), Vector2(80, 20));
    EXPECT_EQ(label->Size(), (WidgetSize{80, 20}));

    label->SetOverflow(LabelOverflow::GrowHeight);
    label->SetWidth(50);
    // Two glyphs fit in 50, which gives two lines of 20 with 6 between them.
    EXPECT_EQ(label->Size(), (WidgetSize{50, 46}));

    label->SetOverflow(LabelOverflow::Shrink);
    label->SetSize(60, 20);
    // Shrinking keeps the proportions: 80 must fit in 60, so the height falls by the same 0.75,
    // from 20 to 15.
    EXPECT_EQ(label->PrintedSize(), Vector2(60, 15));
    label->FitToContent();
    EXPECT_EQ(label->Size(), (WidgetSize{80, 20}));
}

TEST_F(Label, FindsTheLinkUnderAPoint) {
    const auto label = Make(R"({"WidgetLabel": {"fontSize": 20, "pivot": "TopLeft", "maxWidth": 60,
        "text": "一[url=a]二[/url]三[url=b]四[/url]"}})")
                           ->GetComponent<WidgetLabel>();
    // Points are in the label's own space, with the origin at its top left and y falling. The
    // first line holds 一二三; 四 wraps to a second line that starts 26 down, so y = -36 is its middle
    // and x = 30 lies past its end.
    const auto linkAt = [&](float x, float y) {
        return label->LinkAt(label->GetTransform()->TransformPoint({x, y, 0}));
    };
    EXPECT_EQ(linkAt(10, -10), "");
    EXPECT_EQ(linkAt(30, -10), "a");
    EXPECT_EQ(linkAt(10, -36), "b");
    EXPECT_EQ(linkAt(30, -36), "");
}

TEST_F(Label, ReusesThePicturesOfItsEmotionFont) {
    const Ref<SceneObject> object = Make(R"({"WidgetLabel": {"pivot": "Left", "depth": 3, "text": "#1#12#1"}})");
    EXPECT_TRUE(object->Children().IsEmpty());

    const Ref<WidgetFont> emotions = New<WidgetFont>();
    emotions->symbols = {{"#1", "face_smile"}, {"#12", "coin"}};
    WidgetFont::Default()->SetEmotionFont(emotions);
    RunFrames();
    const List<Ref<WidgetSprite>> pictures = object->GetComponentsInChildren<WidgetSprite>();
    ASSERT_EQ(pictures.Count(), 3);
    // The longer code wins, so "#12" is one coin and not a smile followed by a 2.
    EXPECT_EQ(pictures[1]->SpriteName(), "coin");
    EXPECT_EQ(pictures[1]->Depth(), 3);
    EXPECT_EQ(pictures[1]->GetTransform()->LocalPosition(), Vector3(42, 0, 1));

    const Ref<SpriteAnimation> animation = pictures[0]->Owner()->AddComponent<SpriteAnimation>();
    animation->Pause();
    object->GetComponent<WidgetLabel>()->SetText("#12");
    RunFrames();
    // The first picture is used again for the new code, and the animation put on it must go, or it
    // would carry over to the coin. Pictures no longer needed stay alive but are not found as
    // children.
    EXPECT_EQ(object->GetComponentsInChildren<WidgetSprite>(), List<Ref<WidgetSprite>>{pictures[0]});
    EXPECT_EQ(pictures[0]->SpriteName(), "coin");
    EXPECT_FALSE(animation);
    EXPECT_TRUE(pictures[2]);
}

TEST_F(Label, GetsItsGlyphsAgainWhenTheCacheHasStartedAfresh) {
    const auto font = WidgetFont::Default();
    Make(R"({"WidgetLabel": {"text": "劍"}})");
    WidgetSystem::PrepareDrawing();
    std::u32string crowd;
    for (char32_t character = U'一'; crowd.size() < 60; ++character) crowd += character;
    Make(R"({"WidgetLabel": {"fontSize": 190}})")->GetComponent<WidgetLabel>()->SetText(Text::Encode(crowd));
    WidgetSystem::PrepareDrawing();

    // Makes sure that the big glyphs did fill the cache and start it afresh; otherwise the check
    // below would prove nothing.
    ASSERT_EQ(GlyphCache::Instance().Revision(), 1u);
    // The first label was not touched in between, so its mesh has the right corner only if it was
    // rebuilt with the glyph's new place.
    EXPECT_EQ(DrawnMeshes().at(0)->uvs.at(0), font->Glyph(U'劍', 24, false, 0)->uv.Min());
}

TEST_F(Label, FiltersTheEdgesOfEachGlyphWithClearTexelsOnly) {
    const auto font = WidgetFont::Default();
    const Texture& texture = GlyphCache::Instance().GetTexture();
    // Texture coordinates are fractions of the texture. Its width scales both axes here, so the
    // texture has to be square.
    const auto side = static_cast<float>(texture.Width());
    // In a fresh cache the first lies beside the plain white block, and those of the second row above it.
    std::u32string crowd;
    for (char32_t character = U'一'; crowd.size() < 120; ++character) crowd += character;
    for (const char32_t character : crowd) {
        const std::optional<GlyphQuad> glyph = font->Glyph(character, 24, false, 0);
        ASSERT_TRUE(glyph);
        const Rect uv = glyph->uv;
        const PixelRect place{
            static_cast<int32_t>(std::lround(uv.x * side)), static_cast<int32_t>(std::lround(uv.y * side)),
            static_cast<int32_t>(std::lround(uv.width * side)), static_cast<int32_t>(std::lround(uv.height * side))};
        // The ring of texels on each side of the quad's edge.
        const PixelRect ring{std::max(place.x - 1, 0), std::max(place.y - 1, 0), 0, 0};
        const int32_t right = std::min(place.x + place.width + 1, texture.Width());
        const int32_t top = std::min(place.y + place.height + 1, texture.Height());
        for (int32_t y = ring.y; y < top; ++y) {
            for (int32_t x = ring.x; x < right; ++x) {
                // Both the outermost texels within the quad and those just outside it must be
                // clear, because filtering at the edge blends the two. For a quad over x = 10 to
                // 29, columns 9, 10, 29 and 30 are checked and 11 to 28 may hold ink.
                const bool inside =
                    x > place.x && x < place.x + place.width - 1 && y > place.y && y < place.y + place.height - 1;
                if (!inside)
                    ASSERT_EQ(texture.GetPixel(x, y).a, 0)
                        << Text::Encode(std::u32string(1, character)) << " at " << x << ", " << y;
            }
        }
    }
}
