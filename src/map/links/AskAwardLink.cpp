/*
 * Turns the info into two numbers and sends them to TaskManager, so "7,3" claims with task 7 and
 * refer 3; a missing part throws to the caller.
 */
#include "map/links/AskAwardLink.h"

#include "base/Numbers.h"
#include "base/Text.h"
#include "tasks/TaskManager.h"

AskAwardLinkInfo AskAwardLink::ParseLink(std::string_view info) {
    const List<std::string> parts = Text::Split(info, ',');
    return {.taskId = Parse<int32_t>(parts[0]), .referId = Parse<int32_t>(parts[1])};
}

bool AskAwardLink::OnClickLink(const LinkInfo& link) {
    if (!HasInfo(link)) return false;
    const AskAwardLinkInfo info = ParseLink(*link.szInfo);
    TaskManager::Instance().SendAward(info.taskId, info.referId, 0);
    return true;
}
