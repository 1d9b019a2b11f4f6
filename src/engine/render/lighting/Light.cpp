/*
 * Keeps one shared list of lights, which each joins on activation and leaves on deactivation.
 */
#include "engine/render/lighting/Light.h"

#include "base/Immortal.h"

const List<Ref<Light>>& Light::All() { return Immortal<List<Ref<Light>>, Light>(); }

void Light::OnActivate() { Immortal<List<Ref<Light>>, Light>().Add(this); }

void Light::OnDeactivate() { Immortal<List<Ref<Light>>, Light>().Remove(this); }
