#include "support/game/PlayTest.h"
#include "ui/UIManager.h"

namespace {

/// The guidebook and the journal, as a new role opens them from the main screen.
class BooksJourney : public PlayTest {};

JOURNEY(BooksJourney, TheGuidebookAndTheJournalOpenAndClose) {
    EnterWorld();
    AwaitEntryEnd();
    Tap("指南");
    Await("the guidebook", [] { return UIManager::Instance().IsOpen("UIGuidebook"); });
    RunSeconds(1);
    TakePicture("guidebook");
    Tap("UIGuidebook/Frame/Close");
    Await("the guidebook shut", [] { return !UIManager::Instance().IsOpen("UIGuidebook"); });

    Tap("功能");
    RunSeconds(1);  // the row slides out
    Tap("手記");
    Await("the journal", [] { return UIManager::Instance().IsOpen("UIJournal"); });
    RunSeconds(1);
    // The well stands in the middle of the village, not at its gate (村口), where the pedlar is seen to.
    EXPECT_TRUE(ShowsText("在村中的井邊遇見了長老。"));
    TakePicture("journal");
    Tap("UIJournal/Frame/Close");
    Await("the journal shut", [] { return !UIManager::Instance().IsOpen("UIJournal"); });
}

}  // namespace
