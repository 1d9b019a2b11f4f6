/*
 * Cuts an action link out of a text and gives it to the kind registered under its flag. InitMgr
 * has to fill the table first, as an unregistered flag is refused. The ProcessLinkClick forms
 * differ only in the OnClickLink overload they call: each goes through Follow, which cuts the
 * text, finds the kind and turns parse errors into a logged refusal. GetCampMapId and the LinkBase
 * helpers serve the kinds while they handle a click.
 */
#include "map/links/LinkManager.h"

#include "activities/CampManager.h"
#include "base/Text.h"
#include "core/GameUtils.h"
#include "core/Messenger.h"
#include "map/LevelManager.h"
#include "map/MapEvents.h"
#include "map/MapManager.h"
#include "map/autoplay/AutoPathManager.h"
#include "map/links/AskAwardLink.h"
#include "map/links/NoteLink.h"
#include "map/links/NpcPosExLink.h"
#include "map/links/NpcPosLink.h"
#include "map/links/OpenFuncLink.h"
#include "map/links/PosLink.h"
#include "map/links/ShortCutLink.h"
#include "map/links/UseItemLink.h"
#include "world/npc/Npc.h"
#include "world/player/Player.h"

namespace {

// Gives 0 when the current map has no setting, which GetCampMapId reads as a map of no camp.
int32_t CurrentMapCamp() {
    const Ref<MapSettingInfo> map = MapManager::Instance().GetMapSettingInfo(LevelManager::Instance().currentMapId);
    return map ? map->nCampId : 0;
}

}  // namespace

bool LinkManager::InitMgr() {
    mLinkList.Add("pos", New<PosLink>());
    mLinkList.Add("npcpos", New<NpcPosLink>());
    mLinkList.Add("npcposex", New<NpcPosExLink>());
    mLinkList.Add("useitem", New<UseItemLink>());
    mLinkList.Add("askaward", New<AskAwardLink>());
    mLinkList.Add("openfun", New<OpenFuncLink>());
    mLinkList.Add("note", New<NoteLink>());
    mLinkList.Add("shortcut", New<ShortCutLink>());
    return true;
}

std::string LinkManager::ParsePathFormat(std::string_view str) {
    std::string text(str);
    // This covers the whole text, info included, so a ">" inside a note's text also becomes a "]"
    // and ends the info there.
    std::ranges::replace(text, '<', '[');
    std::ranges::replace(text, '>', ']');
    return text;
}

LinkInfo LinkManager::GetLinkInfo(std::string_view szMsg) {
    LinkInfo link{.szOrig = ParsePathFormat(szMsg)};
    const std::string& text = link.szOrig;
    const size_t open = text.find('[');
    if (open == std::string::npos) return link;
    // Searching from the bracket skips any "=" in the words before the link.
    const size_t equals = text.find('=', open);
    if (equals == std::string::npos) {
        Log::Error("link content:{0}\n{1}", text, "no \"=\" follows the \"[\"");
        return link;
    }
    // The flag is stored before "]" is looked for, so an unclosed link keeps its flag but has no
    // info. "Go <pos=Camp,0,town,3,4>" gives "pos" and "Camp,0,town,3,4".
    link.szFlag = text.substr(open + 1, equals - open - 1);
    const size_t close = text.find(']', equals);
    if (close == std::string::npos) {
        Log::Error("link content:{0}\n{1}", text, "no \"]\" follows the \"=\"");
        return link;
    }
    link.szInfo = text.substr(equals + 1, close - equals - 1);
    return link;
}

template <class Click>
bool LinkManager::Follow(const std::string& linkMsg, const Click& click) {
    const LinkInfo link = GetLinkInfo(linkMsg);
    const Ref<LinkBase> kind = mLinkList.GetOr(link.szFlag);
    if (!kind) return false;
    // Only number and index errors from parsing are caught; any other exception reaches the
    // caller.
    try {
        return click(*kind, link);
    } catch (const FormatError& error) {
        Log::Warning("The link {0} is malformed: {1}", link.szOrig, error.what());
    } catch (const IndexError& error) {
        Log::Warning("The link {0} has too few parts: {1}", link.szOrig, error.what());
    }
    return false;
}

bool LinkManager::ProcessLinkClick(const std::string& linkMsg) {
    return Follow(linkMsg, [](LinkBase& kind, const LinkInfo& link) { return kind.OnClickLink(link); });
}

bool LinkManager::ProcessLinkClick(const std::string& linkMsg, int32_t campId) {
    return Follow(linkMsg, [campId](LinkBase& kind, const LinkInfo& link) { return kind.OnClickLink(link, campId); });
}

bool LinkManager::ProcessLinkClick(const std::string& linkMsg, const Ref<UIBase>& requestTrackUI) {
    return Follow(linkMsg,
                  [&](LinkBase& kind, const LinkInfo& link) { return kind.OnClickLink(link, requestTrackUI); });
}

int32_t LinkManager::GetCampMapId(std::string_view varMap, LinkCampType campType, std::string_view oriLink) {
    AutoPathManager& paths = AutoPathManager::Instance();
    const Ref<Npc> me = Player::me()->npc;
    const int32_t ownCamp = me ? me->camp : 0;
    const int32_t mapCamp = CurrentMapCamp();
    switch (campType) {
        case LinkCampType::emNone:
        case LinkCampType::emMapCamp: return paths.GetMapId(varMap, mapCamp);
        case LinkCampType::emSelfCamp: return paths.GetMapId(varMap, ownCamp);
        case LinkCampType::emOtherCamp:
            // A map of another camp already is the wanted one. On the player's own or a neutral
            // map no camp can be chosen, so the link is broadcast for a listener and 0 stops the
            // walk.
            if (mapCamp != 0 && mapCamp != ownCamp) return paths.GetMapId(varMap, mapCamp);
            if (!oriLink.empty())
                Messenger<std::string>::Broadcast(MessengerKeyDefine::BZShowGoCamp, std::string(oriLink));
            return 0;
        case LinkCampType::emEnemyCamp: {
            const int32_t allianceCamp = me ? me->curAllianceCamp : 0;
            int32_t mapId = 0;
            // With normal camps 1, 2 and 3, own camp 1 and alliance camp 2, the map is looked up
            // for camp 3.
            for (const int32_t camp : CampManager::Instance().GetNormalCampList())
                if (camp != ownCamp && camp != allianceCamp) mapId = paths.GetMapId(varMap, camp);
            return mapId;
        }
    }
    // Reached when a link's camp number is outside the enum, since CampOf casts it unchecked.
    return 0;
}

List<std::string> LinkBase::Parts(const LinkInfo& link) {
    return HasInfo(link) ? Text::Split(*link.szInfo, ',') : List<std::string>();
}

// The number is the enum's position, so "1" is emSelfCamp and "4" is emEnemyCamp.
LinkCampType LinkBase::CampOf(std::string_view part) { return static_cast<LinkCampType>(Parse<int32_t>(part)); }

float LinkBase::World(int32_t serverUnits) { return GameUtils::ServerToEnginePosition(serverUnits); }

MapPosType LinkBase::TypeFor(LinkCampType campType) {
    return campType == LinkCampType::emEnemyCamp ? MapPosType::emCheFu : MapPosType::emNone;
}
