/*
 * Passes the function number, the optional parameter and the window to come back to on to the
 * script side.
 */
#include "map/links/OpenFuncLink.h"

#include "base/Numbers.h"
#include "base/Text.h"
#include "map/autoplay/AutoPathManager.h"
#include "map/autoplay/IAutoPathManager.h"

OpenFuncInfo OpenFuncLink::ParseLink(std::string_view info) {
    const List<std::string> parts = Text::Split(info, ',');
    OpenFuncInfo func{.funcId = Parse<int32_t>(parts[0])};
    // "12" leaves param unset rather than empty, and "12,a,b" keeps only "a".
    if (parts.Count() > 1) func.param = parts[1];
    return func;
}

bool OpenFuncLink::OnClickLink(const LinkInfo& link, const Ref<UIBase>& requestTrackUI) {
    if (!HasInfo(link)) return false;
    const OpenFuncInfo info = ParseLink(*link.szInfo);
    AutoPathManager::LuaInstance()->CBOpenFunc(info.funcId, info.param, requestTrackUI);
    return true;
}
