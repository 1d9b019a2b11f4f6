/*
 * Keeps a weak reference to the start-up component and reaches its object through it, so the host
 * must be set, and still alive, before the object is asked for.
 */
#include "app/StartUpComponent.h"

#include "base/Immortal.h"

WeakRef<Component>& StartUpHost() { return Immortal<WeakRef<Component>, struct StartUpHostTag>(); }

Ref<SceneObject> StartUpObject() { return StartUpHost().Lock()->Owner(); }
