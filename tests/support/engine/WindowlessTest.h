#pragma once

#include "support/engine/EngineTest.h"

/// An `EngineTest` that starts sooner, since it has no graphics context.
class WindowlessTest : public EngineTest {
protected:
    WindowlessTest() { options.display = EngineOptions::Display::None; }
};
