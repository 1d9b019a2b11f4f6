/*
 * Sends the first info part to the server script as an unsigned number; later parts are ignored,
 * so "7,x" sends 7.
 */
#include "map/links/ShortCutLink.h"

#include "base/Numbers.h"
#include "base/Text.h"
#include "net/RemoteProcedureCall.h"

ShortCutInfo ShortCutLink::ParseLink(std::string_view info) {
    return {.shortCutNo = Parse<uint32_t>(Text::Split(info, ',')[0])};
}

bool ShortCutLink::OnClickLink(const LinkInfo& link) {
    if (!HasInfo(link)) return false;
    RemoteProcedureCall::CallServerScript("ShortcutCmd", ParseLink(*link.szInfo).shortCutNo);
    return true;
}
