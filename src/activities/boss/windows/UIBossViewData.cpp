/*
 * Keeps one static flag in step with the window: raised before OpenUI, so a second Open returns at
 * once, and lowered before CloseUI.
 */
#include "activities/boss/windows/UIBossViewData.h"

#include "ui/UIManager.h"

void UIBossViewData::Open(const std::string& bossName, const std::string& bossDes) {
    if (IsOpen) return;
    IsOpen = true;
    UIManager::Instance().OpenUI(kWindow, New<UIBossViewData>(bossName, bossDes));
}

void UIBossViewData::Close() {
    IsOpen = false;
    if (UIManager::Instance().IsOpen(kWindow)) UIManager::Instance().CloseUI(kWindow);
}
