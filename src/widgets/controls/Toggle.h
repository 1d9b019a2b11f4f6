#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handler.h"

/// A switch, or one choice of a group.
class Toggle : public Component {
public:
    List<Handler> onChange;
    /// Asked before each change; false refuses it.
    Delegate<bool(bool)> validator;
    /// Shown only while it is on, and only while it is off.
    Ref<SceneObject> onMark;
    Ref<SceneObject> offMark;
    /// Among the toggles of one panel that share a group other than 0, only one is on, and a click cannot turn it off.
    int32_t group = 0;

    /// The toggle whose handlers are running.
    static Ref<Toggle> Current();

    bool Value() const { return mValue; }
    void SetValue(bool value, bool notify = true);

    void OnClick();

protected:
    void OnCreate() override;

private:
    void Apply(bool value, bool notify);
    void TurnOffOthers(bool notify);
    void ShowMarks();

    REFLECTED bool mValue = false;
};
