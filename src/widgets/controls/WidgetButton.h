#pragma once

#include "engine/scene/Handler.h"
#include "widgets/Widget.h"

class ScrollView;

/// Runs its handlers on a click, and shows when it is pressed or cannot be used.
class WidgetButton : public Component {
public:
    List<Handler> onClick;
    /// The widget that changes its look; by default the object's own.
    Ref<Widget> target;
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.6f, 0.6f, 0.6f, 1};
    /// Shown in those states, when set.
    std::string pressedSprite;
    std::string disabledSprite;
    /// The one colour that the labels on the button print in while it is disabled, without their effects, so that
    /// they read on the disabled sprite. Unset, they keep their look under the disabled colour.
    std::optional<Color> disabledLabelColor;
    /// Seconds that a change of colour takes.
    float duration = 0.2f;
    /// Takes over drags on the button. Without one they go to the scroll view that the button lies in.
    WeakRef<SceneObject> dragTarget;

    /// The button whose handlers are running.
    static Ref<WidgetButton> Current();
    static void SetCurrent(const Ref<WidgetButton>& button);

    /// A button that is not enabled in this sense shows its disabled look, and takes no clicks.
    bool IsEnabled() const { return mIsEnabled && Enabled(); }
    void SetIsEnabled(bool enabled);
    std::string NormalSprite() const;
    void SetNormalSprite(std::string name);

    /// Looks the drag target's scroll view up again, if the target has changed.
    void CacheScrollView();

    virtual void OnClick();
    virtual void OnPress(bool pressed);
    virtual void OnDrag(Vector2 delta);
    virtual void OnScroll(float notches);

protected:
    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override;

private:
    Ref<Widget> Target() const { return target ? target : GetComponent<Widget>(); }
    void ShowState(bool atOnce);
    void ShowSprite();
    void ShowLabelInk();
    Routine FadeShade(Ref<Widget> widget, Color shade);
    void HandOverDrag(Vector2 delta);

    REFLECTED bool mIsEnabled = true;
    /// Set while the sprite of another state is shown.
    REFLECTED std::optional<std::string> mNormalSprite;
    Vector3 mLastWorldPos;
    WeakRef<ScrollView> scrollView;
    WeakRef<SceneObject> dragTargetCache;
    Ref<RunningRoutine> mFade;
    bool mPressed = false;
};
