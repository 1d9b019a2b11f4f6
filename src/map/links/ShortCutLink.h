#pragma once

#include "map/links/LinkBase.h"

/// The parts of a "shortcut" link.
struct REFLECTED ShortCutInfo {
    uint32_t shortCutNo = 0;
};

/// "[shortcut=number]": calls a shortcut of the server's.
class ShortCutLink final : public LinkBase {
public:
    static ShortCutInfo ParseLink(std::string_view info);

    bool OnClickLink(const LinkInfo& link) override;
    bool OnClickLink(const LinkInfo& /*link*/, int32_t /*campId*/) override { return true; }
    bool OnClickLink(const LinkInfo& /*link*/, const Ref<UIBase>& /*requestTrackUI*/) override { return true; }
};
