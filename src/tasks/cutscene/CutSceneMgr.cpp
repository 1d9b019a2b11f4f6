#include "tasks/cutscene/CutSceneMgr.h"

#include "base/Log.h"

bool CutSceneMgr::IsPlaying() const {
    Unbuilt("CutSceneMgr::IsPlaying");
    return false;
}
