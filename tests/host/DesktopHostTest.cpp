/*
 * Runs the desktop host as the game does, through static calls on the class "com.vorn.NtModule"
 * and through the services held in `HostServices`. A call to the SDK only starts something: the
 * answer goes to the listener on the object "Bridge" and is heard after `RunFrames`.
 * `HostServices::fileDialogs` and `DesktopSdk::chooseInGame` are shared by the whole process, so
 * the tests that replace them set them back to null at the end. The remaining tests cover host
 * objects, the device's id, web addresses, analytics and the folder that serves as the store.
 */
#include "base/Files.h"
#include "engine/storage/Preferences.h"
#include "host/HostMessages.h"
#include "host/HostServices.h"
#include "host/desktop/DesktopFileDialogs.h"
#include "host/desktop/DesktopSdk.h"
#include "support/engine/HostListener.h"
#include "support/engine/WindowlessTest.h"

namespace {

using testing::ElementsAre;
using Desktop = WindowlessTest;

TEST_F(Desktop, TheSdkAnswersInOrderOnALaterFrame) {
    const auto listener = SceneObject::Create("Bridge")->AddComponent<HostListener>();
    HostMessages::SetReceiver(listener->Owner());
    host->sdk->userId = "tester";
    const Ref<HostObject> sdk = HostObject::FindClass("com.vorn.NtModule");
    sdk->CallStatic("AppStartup", {R"({"SdkType": "vodev", "ChannelCode": "c1", "UseAppStore": false})"});
    sdk->CallStatic("AuthLogin", {"vodev"});
    sdk->CallStatic("AuthLogout", {""});
    sdk->CallStatic("ShowDialog", {"title", "text", "yes", "no", "Bridge", "OnAnswer"});
    // Nothing may be heard inside the calls themselves, even though each of these could be
    // answered at once.
    EXPECT_TRUE(listener->heard.IsEmpty());

    RunFrames();
    // The session is JSON held as a string within JSON, hence the escaped quotes. The dialog,
    // which nobody can answer here, ends as "cancel".
    EXPECT_THAT(listener->heard, ElementsAre(R"(startup {"ChannelCode":"c1"})",
                                             R"(login {"SessionID":"{\"userid\":\"tester\"}"})", "logout", "cancel"));
}

TEST_F(Desktop, PhotosAreChosenFromThePicturesFolderAndSavedBesideWhatItHolds) {
    namespace fs = std::filesystem;
    const auto listener = SceneObject::Create("Bridge")->AddComponent<HostListener>();
    HostMessages::SetReceiver(listener->Owner());
    const TemporaryFolder home;
    const fs::path pictures = home.Path() / "Pictures", photo = home.Path() / "me.PNG",
                   notes = home.Path() / "notes.txt";
    Files::WriteText(photo, "the picture's bytes");
    Files::WriteText(notes, "not a picture");
    HostServices::fileDialogs = New<DesktopFileDialogs>("", pictures.string());
    const Ref<HostObject> sdk = HostObject::FindClass("com.vorn.NtModule");
    const auto canSave = [&] { return HostValueAs<bool>(sdk->CallStatic("checkPhotoPermission", {})); };

    // Without a screen the chooser is cancelled, and a cancelled choice is not answered.
    for (const fs::path& chosen : {fs::path(), notes, home.Path() / "missing.png", photo}) {
        // All four calls come before any frame runs, so a single answer shows that each call took
        // the path set at that moment. No path, a text file and a missing picture give no answer;
        // "me.PNG" does, so the ending is matched in either case.
        host->sdk->photoFile = chosen.string();
        sdk->CallStatic("SelectPhoto", {});
    }
    RunFrames();
    EXPECT_THAT(listener->heard, ElementsAre("photo " + photo.string()));

    EXPECT_TRUE(canSave()) << "the folder is made when the first photo is saved";
    // The first save makes "me.PNG" and the second, finding the name taken, "me (2).PNG". The text
    // file is refused, which leaves two entries in the folder.
    for (const fs::path& saved : {photo, photo, notes}) sdk->CallStatic("savePhoto", {saved.string()});
    EXPECT_EQ(Files::ReadText(pictures / "me.PNG"), "the picture's bytes");
    EXPECT_EQ(Files::ReadText(pictures / "me (2).PNG"), "the picture's bytes") << "what the folder held stays";
    EXPECT_EQ(std::distance(fs::directory_iterator(pictures), {}), 2);

    // The photo is a regular file, so a path below it can never become a folder.
    HostServices::fileDialogs = New<DesktopFileDialogs>("", (photo / "Pictures").string());
    EXPECT_FALSE(canSave()) << "no folder can be made inside a file";
    HostServices::fileDialogs = nullptr;
    EXPECT_FALSE(canSave());
    log.Take(LogLevel::Warning);
}

/// A display on which the system's box cannot be drawn: it shows nothing, and keeps what it was asked.
class BoxNotDrawn final : public FileDialogs {
public:
    explicit BoxNotDrawn(std::string pictures) : mPictures(std::move(pictures)) {}
    bool Open(FileDialog& dialog) override {
        // A copy is kept, so the test can look at the request after the caller's dialog is gone.
        asked.push_back(dialog);
        return false;
    }
    bool Save(FileDialog&) override { return false; }
    std::string DesktopFolder() const override { return mPictures; }
    std::string PicturesFolder() const override { return mPictures; }

    std::vector<FileDialog> asked;

private:
    std::string mPictures;
};

// However many photos the folder holds, the tap lists none of them on the main thread: the box, which may not be
// drawn, and then the game's own chooser are offered the newest, listed once on a worker.
TEST_F(Desktop, AChoiceOfAPhotoListsThePicturesFolderOnAWorkerOnce) {
    const TemporaryFolder pictures;
    constexpr int32_t kPhotos = 200;
    // The names run from 1000.png to 1199.png, more than the chooser is ever offered, so the limit
    // checked below takes effect.
    for (int32_t index = 0; index < kPhotos; ++index)
        Files::WriteText(pictures.Path() / Format("{0}.png", 1000 + index), "a picture");
    Files::WriteText(pictures.Path() / "notes.txt", "not a picture");
    const auto dialogs = New<BoxNotDrawn>(pictures.Path().string());
    HostServices::fileDialogs = dialogs;
    std::vector<std::string> offeredInGame;
    // This stands in for the game's own chooser and asks its list for 20 names. It writes to a
    // local variable, so it has to be removed before the test returns.
    DesktopSdk::chooseInGame = [&](const FileDialog&, const auto& list, const auto&) { offeredInGame = list(20); };
    host->sdk->photoFile.clear();

    HostObject::FindClass("com.vorn.NtModule")->CallStatic("SelectPhoto", {});
    EXPECT_TRUE(dialogs->asked.empty()) << "the box would list the folder on the main thread";
    RunFrames();
    ASSERT_EQ(dialogs->asked.size(), 1u);
    // A filled `offered` means the list came with the request, and the box has no need to read the
    // folder itself.
    ASSERT_TRUE(dialogs->asked[0].offered) << "the box would list the folder on the main thread";
    const std::vector<std::string>& offered = *dialogs->asked[0].offered;
    EXPECT_EQ(offered.size(), DesktopSdk::kMostPhotosOffered);
    EXPECT_TRUE(std::ranges::all_of(offered, [](const std::string& name) { return name.ends_with(".png"); }));
    // The game's chooser gets the first 20 of the very names the box was given, in the same order.
    EXPECT_EQ(offeredInGame, std::vector(offered.begin(), offered.begin() + 20));
    DesktopSdk::chooseInGame = nullptr;
    HostServices::fileDialogs = nullptr;
}

TEST_F(Desktop, HostObjectsRefuseUnknownNamesAndWrongTypes) {
    const auto counter = New<HostObject>("example.Counter");
    counter->DefineField("limit", 3);
    // An object made from a class shares its static fields: 4 set through the object is read back
    // from the class.
    const auto object = New<HostObject>(counter);
    object->SetStatic("limit", 4);
    EXPECT_EQ(HostValueAs<int32_t>(counter->GetStatic("limit")), 4);

    // Static and instance fields are kept apart, so a static name is unknown to `Get`. A field
    // defined with a number also refuses text.
    EXPECT_THROW(object->Get("limit"), HostError);
    EXPECT_THROW(object->SetStatic("limit", "many"), HostError);
    EXPECT_THROW(object->Call("reset"), HostError);
    // Making a class with `New` does not register it, so it cannot be found by its name.
    EXPECT_THROW(HostObject::FindClass("example.Counter"), HostError);
    EXPECT_THROW(host->sdk->CallStatic("GameEvent", {1}), HostError);
}

TEST_F(Desktop, TheDeviceIsKnownByAnIdOfThisInstallationAlone) {
    const std::string id = HostServices::device->UniqueId();
    const std::string user = host->sdk->userId;
    // The restart makes the services anew, so equal ids afterwards must have come from storage.
    StopEngine();
    StartEngine();
    EXPECT_EQ(HostServices::device->UniqueId(), id);
    EXPECT_EQ(host->sdk->userId, user);

    // The id is kept in the preferences; once they are cleared, a new device makes up another.
    Preferences::Clear();
    EXPECT_NE(New<DesktopDevice>()->UniqueId(), id);
}

TEST_F(Desktop, OnlyWebAddressesReachTheBrowser) {
    // Drops the lines logged so far, so that the last check sees only what this test caused.
    log.Take(LogLevel::Info);
    // In turn a local file, something a command would read as an option, a script, and a web
    // address broken by a line feed. None may be logged as opened.
    for (const char* url : {"file:///etc/passwd", "--help", "javascript:go()", "http://a/\nb"}) {
        HostServices::device->OpenUrl(url);
    }
    // The scheme is matched in either case, and the address is passed on as it was written.
    HostServices::device->OpenUrl("HTTPS://example.com/");
    EXPECT_THAT(log.Take(LogLevel::Info), ElementsAre("Opening HTTPS://example.com/"));
}

TEST_F(Desktop, AnalyticsMergeTheirProperties) {
    Analytics& analytics = *HostServices::analytics;
    analytics.Login("7");
    analytics.SetSuperProperties({{"zone", "east"}, {"level", 1}});
    // The event's own value wins over the general one: level is 2, not 1, while zone is carried
    // along.
    analytics.Track("LevelUp", {{"level", 2}});
    analytics.SetUserPropertiesOnce({{"first", 1}});
    // The name "first" already has a value, so the 2 is ignored.
    analytics.SetUserPropertiesOnce({{"first", 2}});
    EXPECT_EQ(host->analytics->Events().Last().properties, (AnalyticsProperties{{"zone", "east"}, {"level", 2}}));
    EXPECT_EQ(host->analytics->UserProperties(), (AnalyticsProperties{{"first", 1}}));
}

TEST_F(Desktop, TheStoreIsAFolder) {
    const std::filesystem::path store = dataFolder.Path() / "store";
    EXPECT_EQ(HostServices::expansionFiles->Folder(), std::nullopt);
    // Writing this file also makes the store folder, which until now did not exist and so was
    // reported as none.
    Files::WriteText(store / "more/levels/cave", "12345");
    Files::WriteText(store / "main.obb", "");
    EXPECT_EQ(HostServices::expansionFiles->MainFile(*HostServices::expansionFiles->Folder()), store / "main.obb");

    AssetPacks& packs = *HostServices::assetPacks;
    EXPECT_FALSE(packs.IsOnDevice("more"));
    // The size is that of the pack's files in bytes: "12345" has 5. Asking for it does not put the
    // pack on the device.
    EXPECT_EQ(Finish(packs.DownloadSize("more"))->Result(), 5);
    const Ref<AssetPackRequest> request = Finish(packs.Retrieve("more"));
    EXPECT_TRUE(packs.IsOnDevice("more"));
    EXPECT_EQ(request->Locate("levels/cave")->path, store / "more/levels/cave");
    // The file exists in the store, but outside the pack, so it is not located. A pack named ".."
    // is likewise treated as one that is absent.
    EXPECT_FALSE(request->Locate("../main.obb"));
    EXPECT_EQ(Finish(packs.Retrieve(".."))->Error(), AssetPackError::PackUnavailable);
    EXPECT_EQ(Finish(packs.DownloadSize("absent"))->Error(), AssetPackError::PackUnavailable);
}

}  // namespace
