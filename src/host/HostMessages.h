#pragma once

#include <optional>
#include <string>

#include "base/Ref.h"

class SceneObject;

/// How the host application answers: by a message that names a method of a scene object's components.
/// Messages arrive on the main thread on a later frame, in the order they were sent.
class HostMessages {
public:
    /// The object that holds the bridge component, which gets the answers of the host's SDK.
    static void SetReceiver(const Ref<SceneObject>& receiver);

    static void Send(std::string method, std::optional<std::string> text = {});
    static void SendTo(std::string objectName, std::string method, std::optional<std::string> text = {});
};
