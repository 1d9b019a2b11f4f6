#pragma once

#include "engine/scene/Handler.h"
#include "widgets/Widget.h"

/// Shows a value from 0 to 1 by how much of a widget is drawn.
class ProgressBar : public Component {
public:
    List<Handler> onChange;
    /// Has the size of the full bar. A filled sprite gets the value as its fill amount.
    Ref<Widget> foreground;
    /// Rides on the end of the drawn part, when set.
    Ref<Transform> thumb;
    bool vertical = false;
    /// How many values there are, both ends included; below 2 for any value.
    int32_t steps = 0;

    float Value() const { return mValue; }
    void SetValue(float value, bool notify = true);

protected:
    void OnActivate() override { ShowValue(); }
    void OnStart() override { ShowValue(); }

private:
    void ShowValue();

    REFLECTED float mValue = 1;
};

/// A progress bar that a finger sets.
class Slider : public ProgressBar {
public:
    void OnPress(bool pressed);
    void OnDrag(Vector2 delta);

protected:
    void OnCreate() override;

private:
    void FollowTouch();
};
