/*
 * Opens and closes the boss window through the window manager; `IsOpen` turns away a second `Open`
 * until `Close` has cleared it.
 */
#include "ui/UIBossViewData.h"

#include "ui/UIManager.h"

namespace {

constexpr const char* kWindow = "UIBossView";

}  // namespace

void UIBossViewData::Open(const std::string& bossName, const std::string& bossDes) {
    if (IsOpen) return;
    IsOpen = true;
    UIManager::Instance().OpenUI(kWindow, New<UIBossViewData>(bossName, bossDes));
}

void UIBossViewData::Close() {
    IsOpen = false;
    if (UIManager::Instance().IsOpen(kWindow)) UIManager::Instance().CloseUI(kWindow);
}
