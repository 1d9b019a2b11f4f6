/*
 * Activation starts a routine that waits `flashDelay` and then hands the flash settings to the
 * outline; deactivation stops it, so a briefly shown object never starts to flash.
 */
#include "map/effects/HighlightFlashControl.h"

#include "engine/scene/Scene.h"

void HighlightFlashControl::OnActivate() {
    StartRoutine(DelayFlash());
    if (const Ref<OutlineEffect> effect = Scene::FindComponent<OutlineEffect>()) effect->Init();
}

Routine HighlightFlashControl::DelayFlash() {
    co_await Seconds(flashDelay);
    ho->flashFrequency = flashFrequency;
    ho->flashLowColor = flashStartColor;
    ho->flashHighColor = flashEndColor;
    ho->flashing = true;
}
