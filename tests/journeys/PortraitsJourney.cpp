/*
 * Takes player portraits through upload, review, download, caching, display and freeing, against
 * the sandbox's web and game servers. Widgets get their photos through the one HeadPortraitMgr,
 * which shares a texture among them and frees it when nobody shows it. Photos of a single colour
 * let one pixel tell which picture is shown, and the web server's log of requests tells how often
 * it was fetched. A texture reference that is held here and turns false means that the texture was
 * destroyed.
 */
#include "base/Digest.h"
#include "base/Files.h"
#include "core/Utils.h"
#include "engine/bundle/BuiltIn.h"
#include "engine/render/Texture.h"
#include "engine/scene/Instantiate.h"
#include "hud/portraits/HeadFrameSettingData.h"
#include "hud/portraits/HeadPortraitMgr.h"
#include "hud/portraits/HeadPortraitResReview.h"
#include "hud/portraits/PortraitResInfo.h"
#include "hud/portraits/UIHeadPortraitItem.h"
#include "sandbox/features/Growth.h"
#include "support/game/ClientTest.h"
#include "widgets/WidgetSprite.h"
#include "widgets/WidgetTexture.h"
#include "world/npc/Npc.h"
#include "world/npc/NpcAi.h"
#include "world/npc/NpcManager.h"
#include "world/player/Player.h"

namespace {

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};
constexpr int32_t kOtherServer = 77;

class PortraitJourney : public ClientTest {
protected:
    static HeadPortraitMgr& portraits() { return HeadPortraitMgr::Instance(); }

    // The same colour has to encode to the same bytes each time, as a cached file is compared with
    // a fresh encoding.
    static Bytes Photo(Color color) {
        const auto photo = New<Texture>(8, 8);
        photo->Fill({0, 0, 8, 8}, color);
        return photo->EncodePng();
    }

    // Made straight from the built-in theme, without a window, so a test can hold several widgets
    // on one photo.
    static Ref<UIHeadPortraitItem> NewItem() {
        return Instantiate(BuiltIn::Load<SceneObject>("Theme/Portrait"), portraits().Owner()->Parent())
            ->GetComponent<UIHeadPortraitItem>();
    }

    /// Shows a player of another server, whose id is whatever that server says.
    static Ref<UIHeadPortraitItem> ShowStranger(const std::string& id) {
        // The manager gets the stranger's data before the widget asks for the photo.
        portraits().SetPortraitDataFromIM("過客", id, 1, 1, kOtherServer);
        const Ref<UIHeadPortraitItem> item = NewItem();
        item->SetHeadPortraitFromIM("過客", id, 1, 0, kOtherServer);
        return item;
    }

    static void Upload(const std::string& id, Color color, const Callback<bool, Any>& done = {}) {
        const auto upload = New<HeadPortraitUploadData>();
        upload->Bytes = Photo(color);
        upload->FileName = "Me.png";
        upload->Fields.Add("uuid", id);
        upload->UploadCompleteFunc = done;
        portraits().UploadPhoto(upload);
    }

    void AwaitPhoto(const Ref<UIHeadPortraitItem>& item, Color color) {
        Await("the photo", [&] {
            const Ref<Texture> photo = item->HeadPortraitTex->MainTexture();
            return photo && photo->GetPixel(0, 0) == color;
        });
        // Photo and default head are separate objects, so the one showing does not prove that the
        // other has gone.
        EXPECT_TRUE(item->HeadPortraitTex->Owner()->Active());
        EXPECT_FALSE(item->DefalutHeadSpr->Owner()->Active());
    }

    // The id has to be given as the request carries it, in lower case: AB404 is counted as ab404.
    int64_t Downloads(const std::string& id) {
        return std::ranges::count_if(servers.web.Received(), [&](const auto& request) {
            return request.path == "/portrait/download" && request.values.at("uuid") == id;
        });
    }

    void UploadAndPassReview(const std::string& id, Color color) {
        Upload(id, color);
        // The beginning has to be seen first. Before it the state is also "not auditing", and the
        // second wait would end at once.
        Await("the review to begin", [] { return portraits().IsMyHeadPortraitAuditing(); });
        EXPECT_EQ(portraits().MyPortraitAuditVersion(), portraits().MyPortraitVersion() + 1);
        Await("the review to end", [] { return !portraits().IsMyHeadPortraitAuditing(); });
    }
};

JOURNEY(PortraitJourney, Portraits) {
    HeadPortraitMgr::CheckAuditStateInterval = 2;
    EnterWorld();
    const std::string name = session().role->name;
    const std::string id = session().role->Guid();
    // The first check on the role's own photo has to be over, or its state could be taken for that
    // of the upload below.
    Await("word that there is no photo", [] { return !portraits().IsMyHeadPortraitAuditing(); });
    UploadAndPassReview(id, kRed);
    Await("the new version", [&] { return sandbox::TaskValueOf(session(), 4473, 2) == 1; });

    // One download serves two widgets.
    HeadPortraitMgr::DeleteFile(id);
    // With the cached file deleted both widgets need the network, and they ask before an answer
    // can come.
    const Ref<UIHeadPortraitItem> first = NewItem(), second = NewItem();
    for (const auto& item : {first, second}) item->SetHeadPortrait(name, 1, 0, true);
    AwaitPhoto(second, kRed);
    const Ref<Texture> red = second->HeadPortraitTex->MainTexture();
    EXPECT_EQ(first->HeadPortraitTex->MainTexture(), red);
    EXPECT_EQ(Downloads(id), 1);
    EXPECT_EQ(Files::Read(Utils::GetDocumentPath() + "portrait/" + id + ".png"), Photo(kRed));

    // The widget is not asked again: the passed review brings the new photo to it, and the old
    // texture is destroyed although a reference to it is still held here.
    UploadAndPassReview(id, kBlue);
    AwaitPhoto(first, kBlue);
    EXPECT_FALSE(red);

    const Ref<SceneObject> gold = first->HeadFrameObj;
    EXPECT_EQ(gold->Name(), "GoldFrame");
    // In group 4473, value 1 is the worn frame and value 2 the version of the photo.
    sandbox::SetTaskValue(session(), 4473, 1, 2);
    Await("the new frame", [&] { return first->HeadFrameObj->Name() == "JadeFrame"; });
    EXPECT_TRUE(portraits().GetHeadFrameInfo(2)->IsUsing());

    const auto review = SceneObject::Create("Review")->AddComponent<HeadPortraitResReview>();
    Await("the lists of what is in use", [&] { return !review->ReviewHeadFrameList.IsEmpty(); });
    // A single entry, held by both widgets: the gold frame has left the list.
    ASSERT_EQ(review->ReviewHeadFrameList.Count(), 1);
    EXPECT_EQ(review->ReviewHeadFrameList[0].HeadFrameId, 2);
    EXPECT_EQ(review->ReviewHeadFrameList[0].HeadFrameObjs.Count(), 2);
    EXPECT_EQ(review->ReveiwPortraitResList.First().HoldObjs, (List{first->HeadPortraitTex, second->HeadPortraitTex}));

    // What nobody shows is freed, and comes back from the cache.
    const Ref<Texture> blue = first->HeadPortraitTex->MainTexture();
    // The two ways in which a widget lets go: an explicit release and its destruction.
    first->Release();
    DestroyNow(second->Owner());
    Await(
        "the idle texture and frame to go", [&] { return !blue && !gold; }, 100);
    first->SetHeadPortrait(name, 1, 0, true);
    AwaitPhoto(first, kBlue);
    // Still only the download of the red photo. The blue one was known from the upload, and now
    // comes from the cached file.
    EXPECT_EQ(Downloads(id), 1);

    // Put behind the cache folder, the id "../x" leads to this file: portrait/../x.png is x.png.
    // The photo is still asked for, but the file must not be shown, replaced or deleted through
    // that id.
    const std::string outside = Utils::GetDocumentPath() + "x.png";
    Files::Write(outside, Photo(kRed));
    const Ref<UIHeadPortraitItem> stranger = ShowStranger("../x");
    Await("the request", [&] { return Downloads("../x") == 1; });
    RunSeconds(1);
    EXPECT_TRUE(stranger->DefalutHeadSpr->Owner()->Active());
    HeadPortraitMgr::SaveFile("../x", Photo(kBlue));
    HeadPortraitMgr::DeleteFile("../x");
    EXPECT_EQ(Files::Read(outside), Photo(kRed));
}

JOURNEY(PortraitJourney, PortraitsOfOthers) {
    EnterWorld();
    const std::string id = servers.roles.Add({.account = "other", .name = "聽雨"}).Guid();
    // A villager stands in for that player, in the target frame.
    Await("the elder", [] { return static_cast<bool>(NpcManager::Instance().GetNpcByTemplateId(1)); });
    AwaitShown("MainLeftTop/Level");
    const Ref<Npc> target = NpcManager::Instance().GetNpcByTemplateId(1);
    // Only the client's copy is changed, and its kind only until the target frame has been built
    // from it.
    target->kind = NpcKind::FakePlayer;
    target->name = "聽雨";
    target->sex = 1;
    AwaitEntryEnd();
    TapFigure("聽雨");
    AwaitShown("Target/Portrait/GoldFrame");
    target->kind = NpcKind::Normal;
    const Ref<UIHeadPortraitItem> item = Get<UIHeadPortraitItem>("Target/Portrait");
    Await("the request for that player's id", [&] { return Downloads(id) == 1; });
    // The name has been asked about already, so this query must not reach the server: the count of
    // calls stays at one.
    portraits().QueryHeadPortraitData("聽雨", true, true);
    RunSeconds(0.5);
    EXPECT_EQ(servers.game.ScriptCalls("PortraitCmd").size(), 1u);
    EXPECT_EQ(item->DefalutHeadSpr->SpriteName(), "job_1");
    TakePicture("portrait-target");

    // A picture that fails its checksum, and "unchanged" with nothing cached, each wait for their retry.
    const std::string photo(AsText(Photo(kRed)));
    // Both ids get the same body and a checksum that does not fit it. The content type tells them
    // apart: image/png brings a picture, text/plain the word that nothing has changed.
    servers.web.On("/portrait/download", [photo](const sandbox::WebService::Request& request) {
        return sandbox::WebService::Reply{
            .body = photo,
            .contentType = request.values.at("uuid") == "torn" ? "image/png" : "text/plain",
            .headers = {{"audit", "0"}, {"md5", "0123"}}};
    });
    for (const std::string bad : {"torn", "same"}) {
        const Ref<UIHeadPortraitItem> stranger = ShowStranger(bad);
        const float start = Time::Real();
        Await("the retry", [&] { return Downloads(bad) >= 2; });
        // The second request comes more than ten seconds after the widget was shown, and by then
        // nothing of the bad answer is on show or in the cache.
        EXPECT_GT(Time::Real() - start, 10) << bad;
        EXPECT_FALSE(stranger->HeadPortraitTex->MainTexture()) << bad;
        EXPECT_FALSE(Files::Exists(HeadPortraitMgr::GetPortraitSavePath(bad))) << bad;
    }

    servers.web.Fail("/portrait/upload");
    ExpectError("upload photo failed");
    std::vector<bool> outcomes;
    // The failure is lifted only in this callback, so the second upload can succeed only by
    // waiting for the first to finish. Sent side by side, it could meet the same failure.
    Upload(id, kRed, [&](bool succeeded, const Any&) {
        outcomes.push_back(succeeded);
        servers.web.Fail("/portrait/upload", 0);
    });
    Upload(id, kBlue, [&](bool succeeded, const Any&) { outcomes.push_back(succeeded); });
    Await("both uploads", [&] { return outcomes.size() == 2; });
    EXPECT_THAT(outcomes, testing::ElementsAre(false, true));
}

// Two limits are at work: a picture that decodes to too much is refused outright, while others are
// scaled down and kept within a total of decoded bytes.
JOURNEY(PortraitJourney, PortraitsOfManyStrangersStayWithinTheirBudget) {
    EnterWorld();
    // Small files that decode to far more than any portrait is shown at.
    const auto plain = [](int32_t side) {
        const auto picture = New<Texture>(side, side);
        picture->Fill({0, 0, side, side}, kRed);
        return std::string(AsText(picture->EncodePng()));
    };
    // At four bytes a pixel, 2048 * 2048 decodes to 16 MiB and 1024 * 1024 to 4 MiB.
    const std::string huge = plain(2048), large = plain(1024);
    servers.web.On("/portrait/download", [&](const sandbox::WebService::Request& request) {
        const std::string& body = request.values.at("uuid").starts_with("huge") ? huge : large;
        // The checksum is right here, which leaves the size as the reason for a refusal.
        return sandbox::WebService::Reply{.body = body,
                                          .contentType = "image/png",
                                          .headers = {{"audit", "0"}, {"md5", Digest::Md5Hex(AsBytes(body))}}};
    });
    // Counts what the textures take when decoded, not the size of their files. The first factor is
    // widened to 64 bits, so the product does not overflow 32.
    const auto heldBytes = [] {
        int64_t bytes = 0;
        for (const auto& [texture, widgets] : portraits().GetAllPortraitResInfo())
            bytes += int64_t{texture->Width()} * texture->Height() * 4;
        return bytes;
    };
    const auto showAll = [&](std::string_view prefix, int32_t count) {
        std::vector<Ref<UIHeadPortraitItem>> items;
        for (int32_t index = 0; index < count; ++index) items.push_back(ShowStranger(Format("{0}{1}", prefix, index)));
        // A refused picture shows nothing that could be waited for, so the last one's request
        // stands for them all, and the second that follows gives the answers time to be handled.
        Await("their answers", [&] { return Downloads(Format("{0}{1}", prefix, count - 1)) >= 1; });
        RunSeconds(1);
        return items;
    };
    const auto isShown = [](const Ref<UIHeadPortraitItem>& item) {
        return static_cast<bool>(item->HeadPortraitTex->MainTexture());
    };
    constexpr int32_t kStrangers = 20;
    portraits().MaxRequestSameTime = kStrangers;

    const auto refused = showAll("huge", kStrangers);
    EXPECT_EQ(heldBytes(), 0);
    EXPECT_TRUE(std::ranges::none_of(refused, isShown));

    const auto shrunk = showAll("large", kStrangers);
    Await("the pictures", [&] { return std::ranges::all_of(shrunk, isShown); });
    for (const auto& item : shrunk)
        EXPECT_EQ(item->HeadPortraitTex->MainTexture()->Width(), HeadPortraitMgr::LargestPortraitSide);
    // Half of them stay in sight a little longer.
    constexpr int32_t kHalf = kStrangers / 2;
    // Let go six seconds before the other half, these become the longest unseen.
    for (int32_t index = 0; index < kHalf; ++index) shrunk[index]->Release();
    RunSeconds(6);
    for (int32_t index = kHalf; index < kStrangers; ++index) shrunk[index]->Release();

    // More than the budget holds: what nobody shows goes first, the longest unseen before the others.
    const auto fitting = static_cast<int32_t>(HeadPortraitMgr::PortraitBudgetBytes * kStrangers / heldBytes());
    // If the budget held 64 pictures of this size, 64 - 20 + 6 = 50 new ones would make 70 with
    // the first 20, so six have to go.
    const int32_t dropped = 6;
    const auto later = showAll("later", fitting - kStrangers + dropped);
    Await("the later pictures", [&] { return std::ranges::all_of(later, isShown); });
    EXPECT_LE(heldBytes(), HeadPortraitMgr::PortraitBudgetBytes);
    // Counts from the first index up to but not including the last. The record outlives its
    // texture, so it is the texture that is asked for.
    const auto kept = [](int32_t from, int32_t to) {
        int32_t count = 0;
        for (int32_t index = from; index < to; ++index)
            count += static_cast<bool>(portraits().GetPortraitResInfo(Format("large{0}", index))->PortraitTex());
        return count;
    };
    // Six of the ten that were let go first are freed, which leaves 4, and the later ten are
    // untouched.
    EXPECT_EQ(kept(0, kHalf), kHalf - dropped);
    EXPECT_EQ(kept(kHalf, kStrangers), kHalf);
}

JOURNEY(PortraitJourney, PortraitsFollowTheirVersion) {
    EnterWorld();
    const auto serve = [&](Color color) {
        // The photo is captured by value because the server calls this after serve has returned. A
        // further call of serve replaces the reply for the requests that follow.
        servers.web.On("/portrait/download", [photo = Photo(color)](const sandbox::WebService::Request&) {
            return sandbox::WebService::Reply{.body = std::string(AsText(photo)),
                                              .contentType = "image/png",
                                              .headers = {{"md5", Digest::Md5Hex(photo)}}};
        });
    };
    serve(kRed);
    // Zero does not stop the downloads: they go one at a time, which the wait below checks at each
    // look.
    portraits().MaxRequestSameTime = 0;
    const Ref<UIHeadPortraitItem> item = ShowStranger("AB404"), other = ShowStranger("other");
    Await("both photos", [&] {
        EXPECT_LE(HeadPortraitMgr::PortraitResInfo::CurRequestNum, 1);
        return item->HeadPortraitTex->MainTexture() && other->HeadPortraitTex->MainTexture();
    });

    // Any failure but "not found" keeps the old photo until the retry.
    const Ref<Texture> red = item->HeadPortraitTex->MainTexture();
    serve(kBlue);
    // Lasts until it is set back to 0, so the blue photo cannot arrive before then.
    servers.web.Fail("/portrait/download");
    portraits().SetPortraitDataFromIM("過客", "AB404", 2, 1, kOtherServer);
    // The request alone is not enough, as its answer may still be on the way. Once nothing runs,
    // two more frames let the failure be dealt with before the old photo is checked.
    Await("the failure", [&] { return Downloads("ab404") == 2 && !WebRequest::IsAnyRunning(); });
    RunFrames(2);
    EXPECT_TRUE(red);
    servers.web.Fail("/portrait/download", 0);
    AwaitPhoto(item, kBlue);
    EXPECT_FALSE(red);

    // A version that comes while nobody looks must not leave the old one waiting for the next widget.
    const Ref<Texture> blue = item->HeadPortraitTex->MainTexture();
    item->Release();
    serve(kRed);
    portraits().SetPortraitDataFromIM("過客", "AB404", 3, 1, kOtherServer);
    // No frame passes in between: the new version destroys the unseen texture at once, so the next
    // widget cannot be handed the blue photo.
    EXPECT_FALSE(blue);
    item->SetHeadPortraitFromIM("過客", "AB404", 1, 0, kOtherServer);
    AwaitPhoto(item, kRed);
}

}  // namespace
