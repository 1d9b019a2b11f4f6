#pragma once

#include <string_view>

#include "base/Log.h"

/// The developer's console.
class DebugEditor {
public:
    static void Initialize() { Unbuilt("DebugEditor::Initialize"); }
    /// Tells the console's clients what the server wrote.
    static void SendResult(std::string_view /*msg*/) { Unbuilt("DebugEditor::SendResult"); }
};
