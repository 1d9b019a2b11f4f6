#pragma once

#include "app/GameInit.h"
#include "assets/SoleComponent.h"

/// The base of a component that is added to the start-up object when it is first used.
template <class T>
class StartUpComponent : public SoleComponent<T> {
public:
    static T& Instance() {
        return SoleComponent<T>::Exists() ? SoleComponent<T>::Instance()
                                          : *GameInit::Instance()->Owner()->template AddComponent<T>();
    }
};
