// Head portraits: the web service that keeps the photos, and the game server's answer on who has which.
// A photo is under review until its owner next asks about that, and then always passes.

#include "base/Digest.h"
#include "hud/portraits/HeadPortraitMgr.h"
#include "sandbox/Sandbox.h"
#include "sandbox/features/Growth.h"
#include "sandbox/features/Population.h"

namespace sandbox {
namespace {

using Reply = WebService::Reply;
using Request = WebService::Request;

constexpr int32_t kNotFound = 404;

struct Photos {
    std::string passed;
    std::string underReview;
};

Reply Serve(const Request& request, const Photos& photos, bool isOwner) {
    const bool showsUnreviewed = isOwner && !photos.underReview.empty();
    const std::string& photo = showsUnreviewed ? photos.underReview : photos.passed;
    if (photo.empty()) return {.status = kNotFound};

    const std::string audit = showsUnreviewed ? "1" : "0";
    const std::string md5 = Digest::Md5Hex(AsBytes(photo));
    if (request.values.contains("md5") && request.values.at("md5") == md5)
        return {.body = "unchanged", .contentType = "text/plain", .headers = {{"audit", audit}}};
    return {.body = photo, .contentType = "image/png", .headers = {{"audit", audit}, {"md5", md5}}};
}

void ServePhotos(WebService& web) {
    const auto album = std::make_shared<std::map<std::string, Photos>>();
    web.On("/portrait/upload", [album](const Request& request) {
        (*album)[request.values.at("uuid")].underReview = request.values.at("headportrait");
        return Reply{"{}"};
    });
    web.On("/portrait/download", [album](const Request& request) {
        return Serve(request, (*album)[request.values.at("uuid")], request.values.at("self") == "1");
    });
    web.On("/portrait/checkaudit", [album](const Request& request) {
        Photos& photos = (*album)[request.values.at("uuid")];
        if (!photos.underReview.empty()) photos.passed = std::exchange(photos.underReview, {});
        return Serve(request, photos, true);
    });
}

/// The portrait's values are only told of a role that is in the world.
nlohmann::json InfoOf(const Role& role, const Session* session) {
    const auto value = [&](int32_t number) {
        return session ? TaskValueOf(*session, HeadPortraitMgr::GroupId, number) : 0;
    };
    return {{"RoleName", role.name},
            {"RoleUuid", role.Guid()},
            {"PortraitBorderId", value(HeadPortraitMgr::HeadFrameTaskId)},
            {"PortraitFlag", value(HeadPortraitMgr::PortraitVersionTaskId)},
            {"ChatBorderId", value(HeadPortraitMgr::ChatFrameTaskId)}};
}

const Feature kPortraits("Portraits", [](Sandbox& sandbox) {
    ServePhotos(sandbox.web);
    sandbox.clientConfig["edition"]["HeadPortraitUrl"] = sandbox.web.Url() + "/portrait/";

    sandbox.game.OnScript("PortraitCmd", [&sandbox](Session& session, const nlohmann::json& arguments) {
        if (arguments.at(0) != "GetPortraitInfo") return;
        nlohmann::json call = {"PortraitInfo"};
        const std::string name = arguments.at(1).get<std::string>();
        // The travellers are players of the world as well, with the plain portrait of a role that never chose one.
        if (const Role* role = sandbox.roles.Find(name))
            call.push_back(InfoOf(*role, sandbox.game.SessionOf(role->id)));
        else if (const Role* traveller = FindTraveller(sandbox.game, name))
            call.push_back(InfoOf(*traveller, nullptr));
        session.CallClient(call);
    });
});

}  // namespace
}  // namespace sandbox
