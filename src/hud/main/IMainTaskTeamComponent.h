#pragma once

#include "engine/scene/Component.h"

/// A page of the task and team panel.
class IMainTaskTeamComponent : public Component {
public:
    virtual void Init() = 0;
    virtual void DeInit() = 0;
    virtual void Open() = 0;
    virtual void Close() = 0;
};
