#pragma once

#include "core/Cooldown.h"
#include "engine/scene/Component.h"

class WidgetLabel;
class WidgetSprite;

/// The cooldown mask of a button: a filled sprite that shrinks, and the whole seconds left. Either may be missing.
class UICooldown : public Component {
public:
    Ref<WidgetSprite> mMaskSprite;
    Ref<WidgetLabel> mCDLabel;

    /// Ignored unless it outlasts the running one.
    void SetCDTime(float seconds);
    /// One that is partly over.
    void SetCDTime(float leftSeconds, float totalSeconds);
    void DecCDTime(float seconds);
    virtual void InitCooldown();
    virtual void EndCurUpdate();

    /// True when it has cooled down: no time is left.
    bool isCooldown() const { return !_cooldown || _cooldown->isCooldown(); }
    float cooldownLeftTime() const { return _cooldown ? _cooldown->cooldownLeftTime() : 0; }

protected:
    void OnCreate() override { InitCooldown(); }
    void OnFrame() override;
    virtual void OnSetCDTime(float /*seconds*/) {}
    virtual void OnDecCDTime(float /*seconds*/) {}
    virtual void OnSetCDTime(float /*seconds*/, float /*totalSeconds*/) {}
    virtual void OnUpdate(float left, float totalTime);
    virtual void OnUpdateEnd();

    Ref<Cooldown> _cooldown;
    bool _isUpdateEnd = true;
};
