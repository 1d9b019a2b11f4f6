/*
 * Draws one button each frame; a press passes both public names to the cut scene manager.
 */
#include "tools/behaviours/TestCutScene.h"

#include "tasks/cutscene/CutSceneMgr.h"

void TestCutScene::OnFrame() {
    mGui.Begin();
    if (mGui.Button(kButton, "Play cutscene")) CutSceneMgr::Instance().PlayCutScene(assetBundleName, cutSceneName);
    mGui.End();
}
