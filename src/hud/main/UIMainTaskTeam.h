#pragma once

#include "base/Log.h"
#include "engine/scene/Component.h"

/// The main window's pages of tasks and team members.
class UIMainTaskTeam final : public Component {
public:
    enum class eShowType : int32_t { None, Task, DngTask, Team };

    /// The player has chosen a page by hand.
    bool mPlayerClicked = false;

    void UnSelAll() { Unbuilt("UIMainTaskTeam::UnSelAll"); }
    void SetShowType(eShowType) { Unbuilt("UIMainTaskTeam::SetShowType"); }
};
