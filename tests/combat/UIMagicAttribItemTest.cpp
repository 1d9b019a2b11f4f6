/*
 * Checks how a line of the attribute window shows one attribute, or a change from one value to the
 * next. MakeLine builds a line from bare parts, a test fills it through SetMagicItem or SetText,
 * and Read turns what is visible into a short text for comparison. Read also checks the position
 * of the current value each time, so layout is covered along with the words.
 */
#include "combat/windows/UIMagicAttribItem.h"

#include "support/game/WorldTest.h"
#include "widgets/WidgetSprite.h"
#include "widgets/text/WidgetLabel.h"

using enum MAGIC_ATTRIB;

namespace {

class AttributeLines : public WorldTest {
protected:
    static Ref<SceneObject> PartOf(const Component& line) { return SceneObject::Create("Part", line.Owner()); }

    // A template, as both kinds of line share these parts. Each label and the arrow get an object
    // of their own, so that one can be hidden without the others.
    template <class Line>
    static Ref<Line> MakeLine() {
        const Ref<Line> line = SceneObject::Create("Line")->AddComponent<Line>();
        for (Ref<WidgetLabel>* label : {&line->PropertyNameLabel, &line->CurrentValueLabel, &line->NextValueLabel})
            *label = PartOf(*line)->template AddComponent<WidgetLabel>();
        line->ArrowSpr = PartOf(*line)->template AddComponent<WidgetSprite>();
        // Any offset other than 0 would do: it lets Read tell a moved value from one left in
        // place.
        line->OnlyShowCurValuePos = {50, 0, 0};
        return line;
    }

    /// "name|current>next", less what is hidden. The value must have moved exactly when there is no arrow.
    static std::string Read(const UIMagicAttribItem& line) {
        const bool hasArrow = line.ArrowSpr->Owner()->Active();
        EXPECT_EQ(line.CurrentValueLabel->GetTransform()->LocalPosition().x, hasArrow ? 0 : 50);
        return Format("{0}|{1}{2}{3}", line.PropertyNameLabel->Text(), line.CurrentValueLabel->Text(),
                      hasArrow ? ">" : "", line.NextValueLabel->Owner()->Active() ? line.NextValueLabel->Text() : "");
    }
};

}  // namespace

TEST_F(AttributeLines, ShowOneAttributeOrAPair) {
    const MagicAttrib low(magic_lifemax_v, 10, 0, 0), high(magic_lifemax_v, 25, 0, 0);
    // With the flag set, a single attribute is shown as growing from 0, and an empty first
    // attribute of a pair counts as 0 too. Three attributes or a negative value leave the line
    // blank.
    const std::tuple<bool, List<MagicAttrib>, std::string> cases[] = {
        {false, {low}, "生命|10"},          {true, {low}, "生命|0>10"},
        {false, {low, high}, "生命|10>25"}, {false, {MagicAttrib(), high}, "生命|0>25"},
        {false, {low, high, high}, "|"},    {false, {MagicAttrib(magic_lifemax_v, -5, 0, 0)}, "|"},
    };
    // One line serves all cases, so each must also undo what the case before it left behind.
    const auto line = MakeLine<UIMagicAttribItem>();
    for (const auto& [isEnd, attributes, expected] : cases) {
        line->SetMagicItem(isEnd, attributes);
        EXPECT_EQ(Read(*line), expected);
    }
}

TEST_F(AttributeLines, MarkWhatIsMissingOrAtItsHighest) {
    const auto line = MakeLine<UIMagicAttribItemEx>();
    line->SetText("Life", "", "");
    // The markers have not been assigned yet; the line must cope without them and writes 0 for a
    // missing value.
    EXPECT_EQ(Read(*line), "Life|0");

    line->NoAttribObj = PartOf(*line);
    line->MaxLevelObj = PartOf(*line);
    line->SetText("Life", "10", "");
    EXPECT_EQ(Read(*line), "Life|10>");
    // No next value means the highest level is reached. Below, no current value means the
    // attribute is still missing, and the marker then takes the place of the 0.
    EXPECT_TRUE(line->MaxLevelObj->Active() && !line->NoAttribObj->Active());
    line->SetText("Life", "", "25");
    EXPECT_EQ(Read(*line), "Life|>25");
    EXPECT_TRUE(!line->MaxLevelObj->Active() && line->NoAttribObj->Active());
}
