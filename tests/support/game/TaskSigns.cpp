/*
 * Follows an NPC to its head plate and on to the plate's special widget, then joins the screen
 * bounds of the live particle systems beneath each child. The first child with something drawn
 * gives the sign.
 */
#include "support/game/TaskSigns.h"

#include <optional>

#include "engine/render/Camera.h"
#include "engine/render/renderers/ParticleSystem.h"
#include "hud/plates/HeadInfoEventProcess.h"
#include "hud/plates/HeadItem.h"
#include "ui/UIManager.h"
#include "widgets/Widget.h"

TaskSign SignOver(const Ref<Npc>& npc) {
    const Ref<HeadInfo::HeadItem> item = npc ? HeadInfo::HeadInfoEventProcess::ItemOf(npc) : nullptr;
    const Ref<Widget> host = item ? item->GetWidget(HeadInfo::eHeadInfoType::Special) : nullptr;
    if (!host) return {};
    const Ref<Camera> camera = UIManager::Instance().UICamera;
    for (const Ref<SceneObject>& mark : host->Owner()->Children()) {
        // Empty until a system counts, since joining with a default box would stretch the result
        // towards the origin.
        std::optional<Bounds> drawn;
        for (const Ref<ParticleSystem>& system : mark->GetComponentsInChildren<ParticleSystem>()) {
            // A system can be present and yet draw nothing: switched off, on a layer the camera
            // skips, or without particles.
            if (!system->Owner()->ActiveInHierarchy() || !camera->SeesLayer(system->Owner()->Layer()) ||
                system->ParticleCount() == 0)
                continue;
            const Bounds bounds = system->WorldBounds();
            const Bounds seen =
                Bounds::FromCorners(camera->WorldToScreenPoint(bounds.Min()), camera->WorldToScreenPoint(bounds.Max()));
            if (drawn) {
                drawn->Include(seen.Min());
                drawn->Include(seen.Max());
            } else {
                drawn = seen;
            }
        }
        if (drawn) return {mark->Name(), *drawn};
    }
    return {};
}
