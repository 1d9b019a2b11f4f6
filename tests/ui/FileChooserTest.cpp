#include <atomic>
#include <thread>

#include "support/game/WindowTest.h"
#include "ui/windows/UIFileChooser.h"
#include "widgets/controls/WidgetButton.h"

namespace {

using FileChooserTest = WindowTest;

// However many files a folder holds, the frame goes on while it is listed, and the rows are what a player scrolls
// through.
TEST_F(FileChooserTest, ListsItsFolderOnAWorkerAndShowsNoMoreRowsThanItsMost) {
    constexpr int32_t kFolderFiles = 1000;
    const std::thread::id mainThread = std::this_thread::get_id();
    std::atomic<bool> isListedOnTheMainThread = false;
    std::atomic<size_t> askedFor = 0;
    const Ref<UIFileChooserData> offer = New<UIFileChooserData>();
    offer->folder = "/pictures";
    // More than it is asked for, as a careless listing might give.
    offer->list = [&, mainThread](size_t most) {
        isListedOnTheMainThread = std::this_thread::get_id() == mainThread;
        askedFor = most;
        std::vector<std::string> names;
        for (int32_t index = 0; index < kFolderFiles; ++index) names.push_back(std::to_string(index) + ".png");
        return names;
    };
    std::vector<std::string> chosen;
    offer->choose = [&](const std::string& path) { chosen.push_back(path); };

    Open("UIFileChooser", offer);
    ASSERT_TRUE(WaitFor("0.png"));
    EXPECT_FALSE(isListedOnTheMainThread);
    EXPECT_EQ(askedFor, UIFileChooser::kMostShown);
    EXPECT_EQ(Get("UIFileChooser/Files")->GetComponentsInChildren<WidgetButton>(Hidden::Skip).Count(),
              static_cast<int32_t>(UIFileChooser::kMostShown));
    Tap("3.png");
    EXPECT_EQ(chosen, std::vector<std::string>{"/pictures/3.png"});
}

}  // namespace
