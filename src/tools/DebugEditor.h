#pragma once

#include "base/Log.h"

/// The developer's console.
class DebugEditor {
public:
    static void Initialize() { Unbuilt("DebugEditor::Initialize"); }
};
