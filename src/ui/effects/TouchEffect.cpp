/*
 * On a press, moves the effect to the touched point and restarts it.
 */
#include "ui/effects/TouchEffect.h"

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "ui/UIManager.h"

void TouchEffect::OnFrame() {
    if (!Input::WasMousePressed()) return;
    const Vector3 pos = UIManager::Instance().TopCamera->ScreenToWorldPoint({Input::MousePosition(), 0});
    // The effect is a child of this object, so the world point is converted into this object's
    // space.
    EffectGo->GetTransform()->SetLocalPosition(GetTransform()->InverseTransformPoint(pos));
    // Switching it off first makes it start again even if it is still playing.
    EffectGo->SetActive(false);
    EffectGo->SetActive(true);
}
