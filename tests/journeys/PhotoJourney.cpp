#include "base/Files.h"
#include "base/Format.h"
#include "core/sdk/NtModule.h"
#include "engine/render/Texture.h"
#include "host/HostServices.h"
#include "host/desktop/DesktopFileDialogs.h"
#include "hud/portraits/HeadPortraitMgr.h"
#include "support/game/PlayTest.h"
#include "widgets/Widget.h"
#include "world/player/Player.h"

namespace {

namespace fs = std::filesystem;
using Upload = sandbox::WebService::Request;

constexpr Color kTeal{0.25f, 0.65f, 0.6f, 1};
constexpr int32_t kPortraitSide = 64;
constexpr float kFrameMargin = 40;

/// The titles window's own photo, chosen and saved through the desktop host, with the pictures folder of the test's.
class PhotoJourney : public PlayTest {
protected:
    std::vector<Upload> Uploads() const {
        std::vector<Upload> uploads;
        for (const Upload& request : servers.web.Received())
            if (request.path == "/portrait/upload") uploads.push_back(request);
        return uploads;
    }

    void UsePictures(const fs::path& folder) {
        HostServices::fileDialogs = New<DesktopFileDialogs>("", folder.string());
    }

    /// The window's contents keep the room that its frame leaves them: 40 from the sides and the bottom.
    void ExpectWithinTheFrame(std::initializer_list<std::string_view> names) {
        const Ref<SceneObject> frame = Get("UITitles/Frame");
        const Ref<Widget> sprite = frame->GetComponent<Widget>();
        const Vector3 room(static_cast<float>(sprite->Width()) / 2 - kFrameMargin,
                           static_cast<float>(sprite->Height()) / 2 - kFrameMargin, 0);
        for (const std::string_view name : names) {
            const Bounds bounds =
                Widget::RelativeBounds(frame->GetTransform(), Get(Format("UITitles/{0}", name))->GetTransform());
            EXPECT_GE(bounds.Min().x, -room.x) << name;
            EXPECT_LE(bounds.Max().x, room.x) << name;
            EXPECT_GE(bounds.Min().y, -room.y) << name;
        }
    }

    TemporaryFolder home;
    const fs::path pictures = home.Path() / "Pictures";
};

JOURNEY(PhotoJourney, Photo) {
    HeadPortraitMgr::CheckAuditStateInterval = 2;
    EnterWorld();
    UsePictures(pictures);
    const auto photo = New<Texture>(120, 80);
    photo->Fill({0, 0, 120, 80}, kTeal);
    const fs::path chosen = home.Path() / "teal.png";
    Files::Write(chosen, photo->EncodePng());
    int32_t answers = 0;
    NtModule::AddOnPhotoSelected([&](const std::string&) { ++answers; });

    AwaitEntryEnd();
    Tap("功能");
    RunSeconds(1);
    Tap("名號");
    AwaitShown("UITitles/ChangePhoto");
    ExpectWithinTheFrame({"ChangePhoto", "SavePhoto", "NextFrame"});

    // With no screen for the desktop's dialog, the game's own chooser offers the pictures folder's photos, of which
    // there is none yet; closed, it answers nothing, and nothing is sent.
    Tap("換頭像");
    ASSERT_TRUE(WaitForText("沒有可選的檔案"));
    Tap("UIFileChooser/Frame/Close");
    ASSERT_TRUE(WaitUntilGone("選擇檔案"));
    EXPECT_EQ(answers, 0);
    EXPECT_TRUE(Uploads().empty());

    // The setting names the photo in the chooser's place; the script cuts it round and sends it for review.
    host->sdk->photoFile = chosen.string();
    Tap("換頭像");
    AwaitTip("新頭像已送審");
    EXPECT_EQ(answers, 1);
    ASSERT_EQ(Uploads().size(), 1u);
    const Upload upload = Uploads()[0];
    EXPECT_EQ(upload.values.at("uuid"), session().role->Guid());
    const Ref<Texture> portrait = Texture::Decode(AsBytes(upload.values.at("headportrait")));
    ASSERT_EQ(std::pair(portrait->Width(), portrait->Height()), std::pair(kPortraitSide, kPortraitSide));
    const Color middle = portrait->GetPixel(kPortraitSide / 2, kPortraitSide / 2);
    EXPECT_LT(glm::distance(glm::vec4(middle.r, middle.g, middle.b, middle.a), glm::vec4(kTeal.r, kTeal.g, kTeal.b, 1)),
              0.01f);
    EXPECT_EQ(portrait->GetPixel(0, 0).a, 0) << "the corners are cut away";

    // Once it has passed, the portrait that the window shows is kept in the album, beside what the album holds.
    const std::string id = session().role->Guid();
    const fs::path cached = HeadPortraitMgr::GetPortraitSavePath(id);
    Await("the reviewed portrait", [&] { return Files::Exists(cached); });
    Files::WriteText(pictures / cached.filename(), "the user's own");
    EXPECT_TRUE(NtModule::canSavePhoto());
    Tap("存入相簿");
    AwaitTip("頭像已存入相簿");
    EXPECT_EQ(Files::Read(pictures / Format("{0} (2).png", cached.stem().string())), Files::Read(cached));
    EXPECT_EQ(Files::ReadText(pictures / cached.filename()), "the user's own");
    TakePicture("photo-portrait");

    // Where no pictures folder can be made, the permission is refused and nothing is written.
    UsePictures(chosen / "Pictures");
    EXPECT_FALSE(NtModule::canSavePhoto());
    Tap("存入相簿");
    AwaitTip("無法存入相簿");
}

// Where the desktop's dialog cannot be shown, as on a plain X server, a photo is chosen in the game's own chooser.
JOURNEY(PhotoJourney, PhotoFromTheGamesChooser) {
    EnterWorld();
    UsePictures(pictures);
    const auto photo = New<Texture>(120, 80);
    photo->Fill({0, 0, 120, 80}, kTeal);
    Files::Write(pictures / "teal.png", photo->EncodePng());
    Files::WriteText(pictures / "notes.txt", "no photo");
    AwaitEntryEnd();
    Tap("功能");
    RunSeconds(1);
    Tap("名號");
    AwaitShown("UITitles/ChangePhoto");

    Tap("換頭像");
    ASSERT_TRUE(WaitFor("teal.png"));
    EXPECT_EQ(TextOf("UIFileChooser/Folder"), pictures.string());
    EXPECT_FALSE(ShowsText("notes.txt"));
    RunSeconds(1);
    TakePicture("photo-chooser");
    Tap("teal.png");
    AwaitTip("新頭像已送審");
    EXPECT_FALSE(IsShown("選擇檔案"));
    ASSERT_EQ(Uploads().size(), 1u);
    EXPECT_EQ(Uploads()[0].values.at("uuid"), session().role->Guid());
}

}  // namespace
