#include "tasks/windows/UIMF.h"

#include "engine/scene/SceneObject.h"
#include "widgets/tween/Tweener.h"

void UIMFMoveEffect::Play() {
    for (const Ref<SceneObject>& icon : srcsplist) {
        if (icon && icon->Parent()) icon->Parent()->SetActive(true);
    }
    if (mTween) mTween->Play(true);
}

void UIMF::Finish() {
    if (close) close->SetActive(true);
}
