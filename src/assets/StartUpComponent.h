#pragma once

#include "assets/SoleComponent.h"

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
