/*
 * Posts each message to the main thread and finds its target only there, on delivery, so a
 * receiver set after `Send` but before delivery still gets the message.
 */
#include "host/HostMessages.h"

#include "base/Immortal.h"
#include "base/Log.h"
#include "base/MainThread.h"
#include "engine/scene/Messages.h"

namespace {

// Weak, so that being the receiver keeps no object alive; once it is gone, `Hand` gets null and
// warns.
WeakRef<SceneObject>& Receiver() { return Immortal<WeakRef<SceneObject>, HostMessages>(); }

// An empty `text` is still an argument; only an absent one calls the method without any.
void Hand(const Ref<SceneObject>& object, const std::string& method, const std::optional<std::string>& text) {
    const bool wasHeard = object && (text ? Tell(object, method, *text) : Tell(object, method));
    // The text stays out of the log: it may be a credential.
    if (!wasHeard) Log::Warning("Nothing received the host's message {0}", method);
}

}  // namespace

void HostMessages::SetReceiver(const Ref<SceneObject>& receiver) { Receiver() = receiver; }

void HostMessages::Send(std::string method, std::optional<std::string> text) {
    MainThread::Post([method, text] { Hand(Receiver().Lock(), method, text); });
}

void HostMessages::SendTo(std::string objectName, std::string method, std::optional<std::string> text) {
    MainThread::Post([objectName, method, text] { Hand(SceneObject::FindActive(objectName), method, text); });
}
