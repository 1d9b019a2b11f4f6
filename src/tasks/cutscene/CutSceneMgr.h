#pragma once

#include "app/ManagerBasic.h"

/// Loads and plays cut scenes.
class CutSceneMgr final : public Manager<CutSceneMgr> {
public:
    bool IsPlaying() const;
};
