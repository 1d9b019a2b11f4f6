#pragma once

#include "hud/main/IMainTaskTeamComponent.h"

/// The page of a dungeon's own goals, which its scripts and widgets fill.
class UIMainDngTask final : public IMainTaskTeamComponent {
public:
    void Init() override {}
    void DeInit() override {}
    void Open() override { Owner()->SetActive(true); }
    void Close() override { Owner()->SetActive(false); }
};
