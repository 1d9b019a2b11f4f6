#include "tasks/cutscene/CutSceneMgr.h"

#include "base/Log.h"

bool CutSceneMgr::IsPlaying() const {
    Unbuilt("CutSceneMgr::IsPlaying");
    return false;
}

void CutSceneMgr::PlayCutScene(const std::string& /*abName*/, const std::string& /*cutSceneName*/) {
    Unbuilt("CutSceneMgr::PlayCutScene");
}

void CutSceneMgr::StopCurCutScene() { Unbuilt("CutSceneMgr::StopCurCutScene"); }
