/*
 * Requests the red packet list as soon as the object is constructed.
 */
#include "ui/UIRedPacketData.h"

#include "chat/RedPacketMgr.h"

UIRedPacketData::UIRedPacketData() { RedPacketMgr::Instance().C2SGetRedPacketList(); }
