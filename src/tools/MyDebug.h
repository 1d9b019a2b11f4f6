#pragma once

#include "assets/SoleComponent.h"
#include "base/Log.h"

/// The overlay that shows the log.
class MyDebug final : public SoleComponent<MyDebug> {
private:
    void OnStart() override { Unbuilt("MyDebug"); }
};
