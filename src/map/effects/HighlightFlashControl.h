#pragma once

#include "engine/render/effects/Outline.h"

/// Gives its object a flashing outline, a moment after each time that it is shown.
class HighlightFlashControl final : public Component {
public:
    Color flashStartColor{0, 0, 1, 1};
    Color flashEndColor{0, 1, 1, 1};
    float flashDelay = 0.2f;
    float flashFrequency = 2;

private:
    void OnCreate() override { ho = Owner()->GetOrAddComponent<Outline>(); }
    void OnActivate() override;
    void OnDeactivate() override { StopRoutines(); }
    Routine DelayFlash();

    Ref<Outline> ho;
};
