#pragma once

#include "assets/SoleComponent.h"

/// The component that the start-up runs on, which hosts the routines of the update; app sets it as it is created.
WeakRef<Component>& StartUpHost();
/// The object that the start-up runs on, which holds the start-up components.
Ref<SceneObject> StartUpObject();

/// The base of a component that is added to the start-up object when it is first used.
template <class T>
class StartUpComponent : public SoleComponent<T> {
public:
    static T& Instance() {
        return SoleComponent<T>::Exists() ? SoleComponent<T>::Instance() : *StartUpObject()->template AddComponent<T>();
    }
};
