#pragma once

#include "base/Math.h"
#include "widgets/tween/Tweener.h"

/// Tweens the local position.
class TweenPosition final : public Tweener {
public:
    Vector3 from;
    Vector3 to;

    static Ref<TweenPosition> Begin(const Ref<SceneObject>& object, float seconds, Vector3 to);
    Vector3 Value() const;

private:
    void Apply(float progress) override;
};

/// Tweens the local angles.
class TweenRotation final : public Tweener {
public:
    Vector3 from;
    Vector3 to;
    /// Turns the shortest way, and not angle by angle.
    bool shortestArc = false;

    static Ref<TweenRotation> Begin(const Ref<SceneObject>& object, float seconds, Vector3 to);
    Vector3 Value() const;

private:
    void Apply(float progress) override;
};

/// Tweens the local scale.
class TweenScale final : public Tweener {
public:
    Vector3 from{1};
    Vector3 to{1};

    static Ref<TweenScale> Begin(const Ref<SceneObject>& object, float seconds, Vector3 to);
    Vector3 Value() const;

private:
    void Apply(float progress) override;
};

/// Tweens the alpha of the object's widget, or else of its panel.
class TweenAlpha final : public Tweener {
public:
    float from = 1;
    float to = 1;

    static Ref<TweenAlpha> Begin(const Ref<SceneObject>& object, float seconds, float to);
    float Value() const;

private:
    void Apply(float progress) override;
};

/// Tweens the colour of the object's widget, or else of its light.
class TweenColor final : public Tweener {
public:
    Color from = Color::White();
    Color to = Color::White();

    static Ref<TweenColor> Begin(const Ref<SceneObject>& object, float seconds, Color to);
    Color Value() const;

private:
    void Apply(float progress) override;
};

/// Tweens the width of the object's widget.
class TweenWidth final : public Tweener {
public:
    int32_t from = 100;
    int32_t to = 100;

    static Ref<TweenWidth> Begin(const Ref<SceneObject>& object, float seconds, int32_t to);
    int32_t Value() const;

private:
    void Apply(float progress) override;
};
