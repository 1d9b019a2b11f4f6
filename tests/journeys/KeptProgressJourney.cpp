/*
 * Plays one character through two sandboxes that share a folder, to show that what the first run
 * changed is still there in the second. The earlier run takes a horse, wears a sword, puts potions
 * on sale and accepts the elder's task, each confirmed on the screen before it logs out. The
 * sandbox is then restarted on the same folder, and the same things are read back through the same
 * helpers and windows.
 */
#include "base/Files.h"
#include "base/Text.h"
#include "items/cells/windows/UIPropItem.h"
#include "sandbox/features/Bag.h"
#include "sandbox/features/Tasks.h"
#include "support/game/PlayTest.h"
#include "tasks/dialogs/DialogData.h"
#include "tasks/windows/UIDialog.h"
#include "tasks/windows/tracker/UIMainTaskContainer.h"
#include "tasks/windows/tracker/UIMainTaskItem.h"
#include "ui/UIManager.h"
#include "widgets/WidgetSprite.h"
#include "widgets/text/WidgetLabel.h"
#include "world/npc/Npc.h"

namespace {

class KeptProgressJourney : public PlayTest {
protected:
    /// What the tracker's row of the elder's task says; empty while there is none.
    static std::string ElderRow() {
        // The tracker or its row may not exist yet, and a row may exist but be hidden. Each case
        // gives an empty string, so callers can poll this without checks of their own.
        const Ref<UIMainTaskContainer> tracker = UIMainTaskContainer::Instance();
        const Ref<UIMainTaskItem> row = tracker ? tracker->Rows().GetOr(sandbox::SampleTasks::kElderTask) : nullptr;
        return row && row->Owner()->ActiveInHierarchy()
                   ? row->TaskTitleLabel->Text() + "\n" + row->TaskContentLabel->Text()
                   : "";
    }

    /// The icon of what the bag shows in a cell or on the figure.
    std::string IconIn(std::string_view cell) {
        // A hidden icon counts as an empty cell, whatever sprite name it still carries.
        const Ref<UIPropItem> shown = Get<UIPropItem>(cell);
        return shown->Icon->Owner()->ActiveInHierarchy() ? shown->Icon->SpriteName() : "";
    }

    void OpenMarket() {
        TapFunction("Exchange");
        AwaitShown("UIExchange/Tabs/Buy");
    }

    // Both sandboxes are given this path, so the folder has to outlast the first of them; as a
    // member it lives as long as the test.
    TemporaryFolder sandboxData;
};

}  // namespace

JOURNEY(KeptProgressJourney, KeptProgress) {
    RestartSandbox(sandboxData.Path());
    PlayEarlierRun([&] {
        EnterWorld();
        AwaitEntryEnd();
        // The two-seated horse, taken but not chosen.
        TapFunction("Wardrobe");
        AwaitShown("Horse2/Act");
        Tap("Horse2/Act");
        Await("the horse taken", [&] { return TextOf("Horse2/Act/Label") == "選用"; });
        Tap("UIWardrobe/Frame/Close");

        OpenBag();
        ASSERT_EQ(IconIn("Cell2"), "sword");
        Tap("Cell2");
        Tap("裝備");
        Await("the sword in the hand", [&] { return IconIn("WEAPON") == "sword"; });
        Tap("UIBag/Close");
        Await("the bag to close", [] { return !UIManager::Instance().IsOpen("UIBag"); });

        // The potions on sale, at the price that the market proposes.
        const uint32_t potions = sandbox::ItemIdsOf(sessionOf("流螢"), sandbox::SampleItems::kPotion).front();
        OpenMarket();
        Tap("UIExchange/Tabs/Sell");
        Tap(Format("UIExchange/Sell/Goods/good_{0}/Name", potions));
        // The price is filled in after the goods are picked, so publishing waits until the field
        // holds one.
        Await("the proposed price", [&] { return !TextOf("UIExchange/Sell/Price").empty(); });
        Tap("UIExchange/Sell/Publish");
        Tap("UIExchange/Tabs/Stall");
        Await("the potions in the stall", [&] { return TextOf("UIExchange/Stall/Boxes") == "攤位 1/4"; });
        Tap("UIExchange/Frame/Close");

        AwaitShown("陳伯");
        TapFigure("陳伯");
        Await("the elder's offer", [] {
            const Ref<UIDialog> dialog = UIManager::Instance().GetUIByName("UIDialog").As<UIDialog>();
            // The order of the tests matters: the dialog is only dereferenced once IsDialog is
            // true, as the window may not exist before.
            return UIDialog::IsDialog && dialog->CurrentDialog() &&
                   dialog->CurrentDialog()->DialogType == eDialogType::TaskAccept;
        });
        RunSeconds(0.6);  // the slide
        Tap("UIDialog/Dock/Body/Reward/Accept");
        Await("the task in the tracker", [] { return Text::Contains(ElderRow(), "野豬之患"); });
        LogOut();
    });

    // Another sandbox on the same folder, as after `./run` was stopped and started again.
    RestartSandbox(sandboxData.Path());
    // The sandbox has read the folder by now; a set-aside copy would mean that it had rejected
    // something the earlier run wrote.
    EXPECT_FALSE(Files::IsPresent(sandboxData.Path() / "roles.json.damaged")) << "every part was taken back";
    EnterWorld();
    AwaitEntryEnd();
    EXPECT_TRUE(RunUntil([] { return Text::Contains(ElderRow(), "野豬之患"); }, 10)) << "the task in the tracker";
    EXPECT_FALSE(ShowsText("暫無任務"));
    OpenBag();
    EXPECT_EQ(IconIn("WEAPON"), "sword");
    EXPECT_EQ(TextOf("UIBag/Space"), "1 / 120") << "the armour, and no second sword nor the potions on sale";
    TakePicture("kept-progress");
    Tap("UIBag/Close");
    TapFunction("Wardrobe");
    AwaitShown("Horse2/Act");
    EXPECT_EQ(TextOf("Horse2/Act/Label"), "選用") << "the horse kept";
    Tap("UIWardrobe/Frame/Close");

    // The potions are still on sale.
    OpenMarket();
    Tap("UIExchange/Tabs/Stall");
    Await("the stall kept", [&] { return TextOf("UIExchange/Stall/Boxes") == "攤位 1/4"; });
    AwaitShown("UIExchange/Stall/Offers");
    EXPECT_TRUE(ShowsText("金創藥")) << "the potions among the offers";
    TakePicture("kept-progress-stall");
}
