/*
 * Shows the own pet's life as the fill of a sprite, drawn once on activation from the first own
 * pet among the present NPCs and then again at each life-change event until deactivation.
 */
#include "activities/pets/windows/UISelfPet.h"

#include "core/defines/GameEvents.h"
#include "widgets/WidgetSprite.h"
#include "world/npc/Npc.h"
#include "world/npc/NpcManager.h"

void UISelfPet::OnActivate() {
    for (const Ref<Npc>& npc : NpcManager::Instance().Npcs().Values())
        if (npc->kind == NpcKind::Pet && npc->IsMePets()) {
            OnNpcLifeChange(npc);
            break;
        }
    GameEvents::AddNpcLifeChangeEvent({this, &UISelfPet::OnNpcLifeChange});
}

void UISelfPet::OnDeactivate() { GameEvents::RemoveNpcLifeChangeEvent({this, &UISelfPet::OnNpcLifeChange}); }

void UISelfPet::OnNpcLifeChange(Ref<Npc> npc) {
    if (npc->kind != NpcKind::Pet || !npc->IsMePets()) return;
    // A pet without a known maximum takes its present life as one, so its bar starts full. The
    // value is stored in the NPC itself. If the life is 0 as well, the fill is set to 0 without
    // dividing.
    if (npc->currentLifeMax == 0) npc->currentLifeMax = npc->currentLife();
    const double maximum = static_cast<double>(npc->currentLifeMax);
    PetBloodSpr->SetFillAmount(maximum == 0 ? 0
                                            : static_cast<float>(static_cast<double>(npc->currentLife()) / maximum));
}
