#pragma once

#include "base/Math.h"
#include "core/Messenger.h"
#include "engine/scene/Component.h"

class Widget;
class WidgetSprite;

/// Moves parts of a window, once, by the entry for the widest shape that the screen has.
class AdjustPositionByResolution final : public Component {
public:
    struct REFLECTED AdjustArray {
        /// Width over height.
        float Ratio = 0;
        Vector3 Offset;
        List<Ref<Transform>> AdjustTransList;
    };

    List<AdjustArray> adjustList;

private:
    void OnCreate() override;
};

/// Sizes widgets by the screen, from its creation on and after each change of resolution.
class ScreenFitter : public Component {
public:
    List<Ref<Widget>> Targets;

protected:
    virtual void Fit(Widget& target) const = 0;

private:
    void OnCreate() override;
    void OnDispose() override { mSubscriptions.RemoveAll(); }
    void FitAll();

    Subscriptions mSubscriptions;
};

/// Scales the design's rectangle until it covers the screen.
class SetWidgetSizeByScreenScale final : public ScreenFitter {
public:
    NOT_REFLECTED static void CoverScreen(Widget& target);

private:
    void Fit(Widget& target) const override { CoverScreen(target); }
};

/// Gives widgets the screen's width, its height, or both.
class SetWidgetSizeToFullScreen final : public ScreenFitter {
public:
    bool mSetWidth = false;
    bool mSetHeight = false;
    /// For widgets that are turned by 90 degrees.
    bool exchangeXY = false;

private:
    void Fit(Widget& target) const override;
};

/// Gives widgets half the screen's height, once.
class SetHeightToHalfScreen final : public Component {
public:
    List<Ref<Widget>> widget;

private:
    void OnCreate() override;
};

/// Keeps the first sprite on or beneath its object as large as another.
class BgSimpleAutoSize final : public Component {
public:
    Ref<WidgetSprite> mTargetBgSp;
    bool fixeWidth = false;
    bool fixeHeight = false;

    /// Looks for the sprite again. It runs only while it has both.
    void Restart();

private:
    void OnStart() override { Restart(); }
    void OnFrame() override;

    Ref<WidgetSprite> mSprite;
};
