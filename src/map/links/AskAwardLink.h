#pragma once

#include "map/links/LinkBase.h"

/// The parts of an "askaward" link.
struct REFLECTED AskAwardLinkInfo {
    int32_t taskId = 0;
    int32_t referId = 0;
};

/// "[askaward=task,sub-task]": asks for the award of a finished task.
class AskAwardLink final : public LinkBase {
public:
    static AskAwardLinkInfo ParseLink(std::string_view info);

    using LinkBase::OnClickLink;
    bool OnClickLink(const LinkInfo& link) override;
    bool OnClickLink(const LinkInfo& /*link*/, int32_t /*campId*/) override { return true; }
};
