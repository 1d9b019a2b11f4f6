#pragma once

#include "engine/platform/Application.h"
#include "engine/scene/Component.h"

/// Gives scripts the text on the system's clipboard.
class BtnPaste final : public Component {
public:
    static std::string GetBtnPaste() { return Application::Clipboard(); }
};
