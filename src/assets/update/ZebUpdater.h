#pragma once

#include <string>

#include "base/Log.h"
#include "engine/scene/Component.h"

/// The screen of the resource update, on the root of the built-in template `kTemplate`.
class ZebUpdater final : public Component {
public:
    static constexpr const char* kTemplate = "Updater/Updater";

    /// Shows the screen and starts the check.
    void CheckUpdate() { Unbuilt("ZebUpdater::CheckUpdate"); }
    bool CheckUpdateOver() const { return true; }
    /// Hides the screen, and names the start-up state that comes next.
    std::string ChangeState() { return "LoadCfgState"; }
    /// True when a newer application is required, which the screen then offers. Otherwise the screen is destroyed.
    bool NeedDownLoadNewPacket() { return false; }
};
