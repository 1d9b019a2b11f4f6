#pragma once

#include "app/GameInit.h"

/// The start-up component with its bridge to the host, around an empty interface. It is disabled, so no state follows.
inline Ref<GameInit> BareStartUp() {
    if (GameInit::Instance()) return GameInit::Instance();
    const Ref<SceneObject> object = SceneObject::Create("GameInit");
    object->SetActive(false);
    const Ref<GameInit> startUp = object->AddComponent<GameInit>();
    startUp->mUIRoot = object->GetTransform();
    startUp->SetEnabled(false);
    object->SetActive(true);
    return startUp;
}
