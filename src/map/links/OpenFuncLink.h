#pragma once

#include <optional>

#include "map/links/LinkBase.h"

/// The parts of an "openfun" link.
struct REFLECTED OpenFuncInfo {
    int32_t funcId = 0;
    std::optional<std::string> param;
};

/// "[openfun=function(,parameter)]": opens a game function, through the scripts.
class OpenFuncLink final : public LinkBase {
public:
    static OpenFuncInfo ParseLink(std::string_view info);

    bool OnClickLink(const LinkInfo& link) override { return OnClickLink(link, Ref<UIBase>()); }
    bool OnClickLink(const LinkInfo& /*link*/, int32_t /*campId*/) override { return true; }
    bool OnClickLink(const LinkInfo& link, const Ref<UIBase>& requestTrackUI) override;
};
