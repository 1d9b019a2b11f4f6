#pragma once

#include <array>
#include <string>

#include "hud/main/UITargetNpc.h"

/// The target frame of a boss, whose life is a stack of bars in turning colours, each worth more at higher levels.
class UIBossTargetNpc final : public UITargetNpc {
public:
    /// The bar under the top one.
    Ref<WidgetSprite> NextBloodSpr;
    std::array<std::string, 3> BossBarSpriteName{"zjm_146", "zjm_145", "zjm_144"};

    /// How a life is drawn: the number of the top bar (the count of those beneath it), how full it is, and whether a
    /// bar shows under it.
    struct Bars {
        int32_t top = 0;
        float fill = 0;
        bool hasNext = false;
    };
    static Bars Measure(int32_t level, int64_t life, int64_t maxLife);

    /// Bosses whose template does not hide the boss's head.
    bool IsShow(const Ref<Npc>& npc) const override;
    void SetTargetBloodBar() override;

    static constexpr int32_t kFewestBars = 7;
    static constexpr int32_t kMostBars = 9999;
};
