/*
 * Stores an on or off state that clicks and code change through SetValue, which can refuse, before
 * Apply swaps the marks and runs the handlers.
 */
#include "widgets/controls/Toggle.h"

#include "base/Immortal.h"
#include "widgets/Panel.h"
#include "widgets/touch/TouchRouter.h"

namespace {

WeakRef<Toggle>& CurrentToggle() { return Immortal<WeakRef<Toggle>>(); }

}  // namespace

Ref<Toggle> Toggle::Current() { return CurrentToggle().Lock(); }

void Toggle::OnCreate() {
    TouchRouter::MakeTouchable(Owner());
    ShowMarks();
}

void Toggle::OnClick() {
    if (Enabled() && !(mValue && group != 0)) SetValue(!mValue);
}

void Toggle::SetValue(bool value, bool notify) {
    if (value == mValue || (validator && !validator(value))) return;
    // Rivals go off first, so their handlers run while this toggle still reads as off.
    if (value && group != 0) TurnOffOthers(notify);
    Apply(value, notify);
}

void Toggle::TurnOffOthers(bool notify) {
    const Ref<Panel> panel = Owner()->GetComponentInParent<Panel>();
    const Ref<SceneObject> scope = panel ? panel->Owner() : Owner()->Root();
    for (const Ref<Toggle>& other : scope->GetComponentsInChildren<Toggle>(Hidden::Include)) {
        const bool isRival = other && other != this && other->group == group && other->mValue;
        // The search also reaches panels nested in this one, and their toggles belong to other
        // groups.
        if (isRival && other->Owner()->GetComponentInParent<Panel>() == panel) other->Apply(false, notify);
    }
}

void Toggle::Apply(bool value, bool notify) {
    mValue = value;
    ShowMarks();
    if (!notify) return;
    // A handler may set another toggle, so the outer one is put back afterwards. The strong
    // references keep both alive until then.
    const Ref<Toggle> self = this, outer = std::exchange(CurrentToggle(), self).Lock();
    Handler::RunAll(onChange);
    CurrentToggle() = outer;
}

void Toggle::ShowMarks() {
    if (onMark) onMark->SetActive(mValue);
    if (offMark) offMark->SetActive(!mValue);
}
