/*
 * Plays the choice of roles: creating, refusing and deleting them, a list with odd entries, a
 * missing presentation, the camera's slide along its paths, and settings that outlast a run. What
 * the client sent is read from the gateway's received records, and what it holds from its own role
 * list and the window's texts. Several checks are that nothing was sent, so they follow either the
 * client's own answer or a short wait.
 */
#include "app/SettingManager.h"
#include "app/role/ChooseCameraCtrl.h"
#include "app/role/ChooseRoleManager.h"
#include "app/role/ChooseRoleStage.h"
#include "base/Files.h"
#include "engine/render/Camera.h"
#include "net/DovNetAgent.h"
#include "support/game/ClientTest.h"
#include "widgets/tween/NamedPath.h"

namespace {

using testing::SizeIs;

class RoleTest : public ClientTest {
protected:
    // Joins the names in the list's order with a space after each one, the last included, so two
    // roles read as "流螢 孤舟 ".
    std::string Names() {
        std::string names;
        for (const Ref<RoleListItem>& role : choice().characterList) names += role->roleName + " ";
        return names;
    }

    static ChooseRoleManager& choice() { return ChooseRoleManager::Instance(); }
    // DeltaAngle brings the yaw between -180 and 180, so a camera turned one degree the other way
    // reads -1 and not 359, and a test for nearness to 0 works.
    static float CameraYaw() { return DeltaAngle(0, Camera::Main()->GetTransform()->EulerAngles().y); }
};

JOURNEY(RoleTest, Roles) {
    ReachRoleWindow();
    Tap("創建角色");
    AwaitTip("名字不能是空的");
    EXPECT_THAT(servers.gateway.Received<NEW_PLAYER_COMMAND>(), SizeIs(0));

    Tap("Faction2");
    Drag("Turntable", {200, 0});
    // The faction's presentation is still playing, and a drag during it must not turn the camera:
    // the yaw is still about 0 two seconds later. The same drag afterwards turns it by more than
    // 30 degrees.
    EXPECT_TRUE(ChooseRoleStage::Instance()->IsPlay());
    RunSeconds(2);
    EXPECT_NEAR(CameraYaw(), 0, 1);
    Drag("Turntable", {200, 0});
    RunSeconds(1);
    EXPECT_GT(CameraYaw(), 30);
    TakePicture("roles-turned");

    CreateRole("流螢");
    // The attempt with an empty name sent nothing, so the first record is the one for this role.
    const NEW_PLAYER_COMMAND sent = servers.gateway.Received<NEW_PLAYER_COMMAND>().at(0);
    EXPECT_EQ(
        std::tuple(sent.byRoleNo, sent.byProfession, sent.sbCmap, sent.wArmorResId, sent.wWeaponResId, sent.wHairId),
        std::tuple(1, 2, 1, 2, 2, 2));

    Tap("＋ 新的角色");
    TypeInto("Naming/Name", "流螢");
    Tap("創建角色");
    ASSERT_TRUE(WaitForText("這個名字已經有人使用"));
    TakePicture("roles-name-taken");
    Tap("確定");
    CreateRole("孤舟");
    // The refused second 流螢 must have left no entry, so the list holds two names and not three.
    EXPECT_EQ(Names(), "流螢 孤舟 ");

    Tap("Role1");
    Tap("刪除角色");
    ASSERT_TRUE(WaitForText("確定要刪除「流螢」"));
    Tap("確定");
    Await("the shorter list", [&] { return Names() == "孤舟 "; });

    while (CurrentState() == "ChooseRoleState") Tap("返回");
    EXPECT_EQ(CurrentState(), "LoginState");
    Await("the world's camera", [] { return !ChooseRoleStage::Instance() && Camera::Main()->Name() == "MainCamera"; });
}

JOURNEY(RoleTest, BadRoles) {
    ReachRoleWindow();
    CharacterListData list;
    // 0x90000000 is 2415919104, above the largest signed 32-bit number. Compared as signed, it
    // would be negative and sort before 5; the order expected below, oldest first, holds only for
    // an unsigned comparison.
    for (const auto& [name, created, sex] : {std::tuple("新", 0x90000000u, 7), {"舊", 5u, 1}}) {
        const Ref<RoleListItem> role = list.characters.Add(New<RoleListItem>());
        std::tie(role->roleName, role->dwCreateTime, role->sex, role->faction) = std::tuple(name, created, sex, 1);
    }
    // An expected error is announced before the step that causes it.
    ExpectError("there is no sex 7");
    servers.gateway.Newest().Send(list);
    AwaitShown("進入遊戲");
    // The role with the unknown sex stays in the list; only the error tells of it.
    EXPECT_EQ(Names(), "舊 新 ");

    // No button of the window offers a faction that is not there, nor a role past the list's end: the window's own
    // answer to such a choice is asked for in code.
    ExpectError("there is no faction 0");
    choice().ChooseFaction(0, 0);
    ExpectError("no presentation for faction 3");
    choice().ChooseFaction(3, 0);
    // The list has the places 0 and 1, so 2 is the first one past its end, and no SelectRole may
    // go out for it.
    choice().OnEnterGame(2);
    RunSeconds(0.5);
    EXPECT_THAT(servers.gateway.Received<SelectRole>(), SizeIs(0));

    // No connecting tip is left over a request that could not be sent.
    // A connection that is gone before the request: a drop by the gateway brings up a box of its own over the window,
    // so the client's end is closed here.
    DovNetAgent::Instance()->Close();
    Tap("進入遊戲");
    RunSeconds(0.5);
    // A connecting tip left open would cover the window and keep this button from being touched.
    EXPECT_TRUE(CanTouch(Get("返回")));
}

JOURNEY(RoleTest, AMissingPresentationIsNamed) {
    // Asserted, because if there were nothing to remove the presentation would not be missing and
    // the journey would prove nothing.
    ASSERT_TRUE(Files::Remove(UseOwnContent() / "createrole/createrole02_female"));
    SetEditionSetting("UseLocalResource", true);
    EnterServer();
    AwaitShown("Alert/Message");
    EXPECT_TRUE(ShowsText("CreateRole02_Female"));
    EXPECT_THAT(log.Take(), testing::Contains(testing::HasSubstr("Start-up cannot load")));
}

JOURNEY(RoleTest, CameraPaths) {
    ReachRoleWindow();
    const Ref<SceneObject> glider = SceneObject::Create("Glider");
    const Ref<Camera> camera = glider->AddComponent<Camera>();
    // Two straight paths, each 10 long in x; the look path lies 5 further in z, so the camera
    // looks straight ahead all the way and ends at x = 10.
    for (const auto& [name, z] : {std::pair("CommonMovePath", 0), {"CommonLookPath", 5}}) {
        const Ref<NamedPath> path = glider->AddComponent<NamedPath>();
        path->pathName = name;
        path->nodes = {{0, 1, z}, {10, 1, z}};
    }
    // Made last and under the glider, so that the camera and both paths are there when the control
    // starts.
    const Ref<ChooseCameraCtrl> control = SceneObject::Create("Control", glider)->AddComponent<ChooseCameraCtrl>();
    RunSeconds(5.2);
    EXPECT_NEAR(camera->GetTransform()->Position().x, 10, 0.01f);
    control->SlideTo(0.5f, 1);
    RunSeconds(1.2);
    EXPECT_EQ(TextOf("PathSlider/Reading"), "0.50");
}

JOURNEY(RoleTest, SettingsAreKept) {
    PlayEarlierRun([&] {
        ReachRoleWindow();
        Tap("設定");
        AwaitShown("系統設定");
        RunSeconds(1);
        Tap("UISetting/Music");
        Tap("流暢");
        Tap("鎖定視角");
        TakePicture("settings");
    });
    // This run changes no setting, so the values below can only be those the earlier run stored.
    ReachLoginWindow();
    const SettingManager& settings = SettingManager::Instance();
    EXPECT_NEAR(settings.bgmVolume, -30, 1);
    EXPECT_EQ(settings.cullingMaskLayer, SettingManager::LowLayer);
    EXPECT_EQ(settings.maxShowPlayerCount, 10);
    EXPECT_EQ(settings.cameraLockMode, 1);
}

}  // namespace
