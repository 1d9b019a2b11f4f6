#include "social/InteractBtnManager.h"

#include "world/npc/Npc.h"

void IInteractBtnManager::OpenNpcInteractUI(const Ref<Npc>& npc, int32_t interactCallUI) const {
    Call(__func__, npc, interactCallUI);
}
