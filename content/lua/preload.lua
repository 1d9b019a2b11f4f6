-- Runs first. The client then runs these scripts in order, and calls Init.
tbLoadScript = {
    "core/Class",
    "core/Events",
    "SystemEntry",
    "ClientEvent",
    "AutoPathManager",
    "world/Portraits",
    "world/Camp",
    "world/Npc",
    "world/Mounts",
    "world/MakeUp",
    "combat/FightSkill",
    "combat/SkillEnchant",
    "MapCameraInfoSet",
    "ui/UIManager",
    "ui/UIChooseRole",
    "ui/UISetting",
    "ui/UIHelper",
    "ui/WealManager",
    "ui/UITips",
    "ui/UIPlayerInteract",
    "ui/UIGuidebook",
    "ui/UIJournal",
    "ui/UIBag",
    "ui/UIWardrobe",
    "ui/UITitles",
    "ui/UIRole",
    "ui/UIMain",
    "ui/UIBuff",
    "ui/UIRevivePanel",
    "ui/UIControls",
    "ui/PushMsgManager",
    "ui/UIUpdateNotice",
}

function Init(isVerbose)
    IsVerbose = isVerbose
end
