/*
 * Constructing this object sends the request, so each new instance asks again.
 */
#include "chat/windows/UIRedPacketData.h"

#include "chat/RedPacketMgr.h"

UIRedPacketData::UIRedPacketData() { RedPacketMgr::Instance().C2SGetRedPacketList(); }
