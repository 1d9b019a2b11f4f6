/*
 * Takes the owner of the GameInit instance as the start-up object.
 */
#include "assets/StartUpComponent.h"

#include "app/GameInit.h"

Ref<SceneObject> StartUpObject() { return GameInit::Instance()->Owner(); }
