#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/Dictionary.h"
#include "core/managers/ManagerBasic.h"

class LinkBase;
class UIBase;

/// Whose camp the map of a link belongs to.
enum class REFLECTED LinkCampType : int32_t { emNone, emSelfCamp, emMapCamp, emOtherCamp, emEnemyCamp };

/// A link text cut into its parts: "[kind=info]".
struct REFLECTED LinkInfo {
    /// The whole text, with "<" and ">" read as "[" and "]".
    std::string szOrig;
    std::string szFlag;
    /// Missing when the text has no info part.
    std::optional<std::string> szInfo;
};

/// Runs the action links inside task texts, automatic-task steps, activity buttons and team following: walking to a
/// place or an NPC, claiming an award, opening a function, a note, a server shortcut. One kind of link to each class.
class REFLECTED LinkManager final : public Manager<LinkManager> {
public:
    bool InitMgr() override;

    /// Logs a text that cannot be cut, and keeps what it could.
    static LinkInfo GetLinkInfo(std::string_view szMsg);
    static std::string ParsePathFormat(std::string_view str);

    /// False when the kind is unknown, or when the link cannot be followed; a malformed link is logged and never
    /// stops the caller.
    bool ProcessLinkClick(const std::string& linkMsg);
    bool ProcessLinkClick(const std::string& linkMsg, int32_t campId);
    bool ProcessLinkClick(const std::string& linkMsg, const Ref<UIBase>& requestTrackUI);

    /// The map that a map variable stands for, by camp; 0 for none.
    int32_t GetCampMapId(std::string_view varMap, LinkCampType campType, std::string_view oriLink);

private:
    template <class Click>
    bool Follow(const std::string& linkMsg, const Click& click);

    Dictionary<std::string, Ref<LinkBase>> mLinkList;
};
