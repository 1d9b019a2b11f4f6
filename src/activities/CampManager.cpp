#include "activities/CampManager.h"

#include "base/Log.h"

void CampManager::OnLoadConfig(std::string_view name, ByteView bytes) {
    // A relation table's name begins with the relation of the camps for which it holds.
    const auto relationBefore = [name](std::string_view ending) {
        return CampRelation::Instance().ParseCampRelationType(name.substr(0, name.size() - ending.size()));
    };
    if (name == "camp")
        LoadCampConfig(bytes);
    else if (name == "CampRelation")
        LoadCampRelationConfig(bytes);
    else if (name.ends_with("NpcRelation"))
        LoadNpcRelationConfig(bytes, relationBefore("NpcRelation"));
    else if (name.ends_with("PlayerRelation"))
        LoadPlayerRelationConfig(bytes, relationBefore("PlayerRelation"));
    else
        Unbuilt("CampManager::OnLoadConfig");
}
