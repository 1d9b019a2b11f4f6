#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "art/Model.h"

/// A controller with every parameter that an actor sets, and a state of the same name for each trigger. `model` lies
/// in the content at `path`. A state plays the clip that `clipByState` gives, else that of its own name, else the
/// nearest thing that the model has.
nlohmann::json ActorController(const Model& model, const std::string& path,
                               const std::map<std::string, std::string>& clipByState = {});
