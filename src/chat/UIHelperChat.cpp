/*
 * Each check passes its text on unchanged and returns the manager's yes or no.
 */
#include "chat/UIHelperChat.h"

#include "chat/ChatManager.h"
#include "chat/TextFilterManager.h"

bool UIHelper::StringIsInFilter(const std::string& str) { return TextFilterManager::Instance().StringIsInFilter(str); }

bool UIHelper::StringIsInRobotName(const std::string& str) { return ChatManager::StringIsInRobotName(str); }
