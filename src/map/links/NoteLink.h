#pragma once

#include "map/links/LinkBase.h"

/// "[note=text]": shows the text, and stops the automatic task and the walk.
class NoteLink final : public LinkBase {
public:
    using LinkBase::OnClickLink;
    bool OnClickLink(const LinkInfo& link) override;
    bool OnClickLink(const LinkInfo& link, int32_t /*campId*/) override { return OnClickLink(link); }
};
