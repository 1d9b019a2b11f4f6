-- What the world map asks of the scripts: how the camps stand, who holds the cities, the national war, and the camp
-- officials of the current map.
CampManager = CampManager or {}
-- The camp allied with the player's; 0 while there is none.
CampManager.nAllianceCampId = CampManager.nAllianceCampId or 0

function CampManager.GetCampInfo()
    Host.LuaMessenger.Broadcast_LuaTable("Key_ShowCampViewInfo", {nAllianceCampId = CampManager.nAllianceCampId})
end

-- By city: "OwnerFamilyId" (0 while no family holds it) and "OwnerFamilyName".
FamilyBattle = FamilyBattle or {AllCityInfo = {}}

function ClientEvent.commands.FamilyBattleCities(cities, alliance)
    FamilyBattle.AllCityInfo = {}
    for _, city in ipairs(cities) do
        FamilyBattle.AllCityInfo[city.nCityId] = {OwnerFamilyId = city.OwnerFamilyId, OwnerFamilyName = city.OwnerFamilyName}
    end
    CampManager.nAllianceCampId = alliance or 0
    Host.LuaMessenger.Broadcast("FamilyMsg_ShowFamilyBattleCity")
end

-- The officials of the player's camp on the current map: x, y, the number of the office's icon, and the entity.
function ClientEvent.commands.CampPlayers(entries)
    local window = Host.UIManager.Instance():GetUIByName("UIWorldMap")
    if window and window.mMapWorld then window.mMapWorld:OnSyncCampPlayerInfo(entries) end
end

-- The sample has no national war: no camp attacks or defends, and no boss stands.
NationalWarMgr = NationalWarMgr or {NationalModelState = false, tbWarInfo = {tbBattleInfo = {}}}

function NationalWarMgr:IsAttackCamp(camp) return false end
function NationalWarMgr:IsDeffendCamp(camp) return false end
function NationalWarMgr:GetWarBossBloodPos(mapType) return {} end
function NationalWarMgr.CheckNationalWarTime() return 0 end
function NationalWarMgr.ApplyWarBattleInfo()
    Host.LuaMessenger.Broadcast("Key_NationalWarApplyWarBattleInfo")
end
