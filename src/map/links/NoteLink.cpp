/*
 * Hands the info over whole, so commas in the note survive, before it stops the task and the path.
 */
#include "map/links/NoteLink.h"

#include "map/autoplay/AutoPathManager.h"
#include "map/autoplay/AutoTaskManager.h"
#include "ui/UIManager.h"

bool NoteLink::OnClickLink(const LinkInfo& link) {
    if (!HasInfo(link)) return false;
    UIManager::PushScreenTip(*link.szInfo);
    AutoTaskManager::Instance().StopTask(false);
    AutoPathManager::Instance().OnStop("User");
    return true;
}
