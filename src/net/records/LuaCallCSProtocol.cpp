/*
 * Appends text to the script-built body and hands the finished record to the network agent.
 */
#include "net/records/LuaCallCSProtocol.h"

#include "net/DovNetAgent.h"

void LuaCallCSProtocol::PackCStyleString(std::string_view data, bool bAddNull) {
    PackBytes(AsBytes(data));
    if (bAddNull) PackByte(0);
}

void LuaCallCSProtocol::PackFixedSizeString(std::string_view data, uint16_t size) {
    // Fixed before the append: with 10 bytes held and size 4, both "ab" and "abcdef" end at 14.
    const size_t end = mBytes.size() + size;
    PackBytes(AsBytes(data));
    mBytes.resize(end);
}

bool LuaCallCSProtocol::Send() { return DovNetAgent::Instance()->Send(*this); }
