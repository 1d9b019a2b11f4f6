#pragma once

#include <string_view>

#include "base/List.h"
#include "base/Math.h"
#include "engine/scene/Component.h"
#include "widgets/Pivot.h"

class ScrollView;
class WidgetLabel;

/// Tells the overlay that its button was clicked, until the next pass asks.
class ImmediateGuiClick final : public Component {
public:
    bool clicked = false;

    void OnClick() { clicked = true; }
};

/// Buttons, labels and a scroll view that a developer tool lays out anew in every pass, by screen pixels from the top
/// left corner. They are drawn over every window by widgets of the theme, so that touches reach them as they reach
/// any button; a control that a pass does not lay out is hidden.
class ImmediateGui {
public:
    /// Pixels from the top left corner of the screen, y down.
    using PixelRect = Rect;

    /// Above every window and notice.
    static constexpr int32_t kSortingOrder = 900;

    ImmediateGui() = default;
    ImmediateGui(const ImmediateGui&) = delete;
    ~ImmediateGui();

    /// Starts a pass: every control may be laid out again. Nothing is made until a pass lays out a control.
    void Begin();
    /// Whether it was clicked since the pass before.
    bool Button(PixelRect rect, std::string_view text);
    /// The text stands at the place of `rect` that `pivot` names.
    void Label(PixelRect rect, std::string_view text, Pivot pivot = Pivot::TopLeft);
    /// What follows, up to `EndScrollView`, lies in `content` and is seen through `view`. `scroll` is where the view
    /// stands in the content: setting it back to zero returns to the start, and it follows the player's drags.
    void BeginScrollView(PixelRect view, Vector2& scroll, PixelRect content);
    void EndScrollView();
    /// Hides what the pass did not lay out.
    void End();

    /// The controls shown, for tests: their texts, in the order laid out.
    List<std::string> ShownTexts() const;

private:
    struct Control {
        Ref<SceneObject> object;
        Ref<WidgetLabel> label;
    };
    struct Kind {
        List<Control> controls;
        int32_t used = 0;
    };

    void MakeRoot();
    void PlaceRoot();
    Control& Next(Kind& kind, const char* templatePath);
    void Place(const Ref<SceneObject>& object, PixelRect rect) const;
    const Ref<SceneObject>& Parent() const;

    Ref<SceneObject> mRoot;
    Kind mButtons;
    Kind mLabels;
    Ref<SceneObject> mView;
    Ref<SceneObject> mContent;
    Vector2 mScrollShown{};
    /// Where the view rests at the start of its content.
    Vector2 mScrollStart{};
    bool mInView = false;
    bool mViewUsed = false;
    bool mIsPlaced = false;
};
