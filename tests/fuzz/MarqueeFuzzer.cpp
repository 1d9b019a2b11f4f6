/*
 * Sets fuzzed text on one label, then asks it for the link at points along its printed width. What
 * UIHorseMsg::ReadLink makes of each answer is checked against the link's own text, and a mismatch
 * is thrown as a logic_error.
 */
#include <stdexcept>

#include "engine/scene/SceneObject.h"
#include "fuzz/Fuzzer.h"
#include "hud/main/tips/UIHorseMsg.h"
#include "widgets/Panel.h"
#include "widgets/WidgetSystem.h"
#include "widgets/text/WidgetLabel.h"

namespace {

Ref<WidgetLabel> MakeLabel() {
    const Ref<WidgetFont> font = New<WidgetFont>();
    font->atlas = New<WidgetAtlas>();
    const Ref<SceneObject> object = SceneObject::Create("Marquee");
    object->AddComponent<Panel>();
    const Ref<WidgetLabel> label = object->AddComponent<WidgetLabel>();
    label->SetFont(font);
    return label;
}

/// A marquee's text, then the links that a tap finds along it, read as the strip reads them.
void Feed(ByteView input) {
    // Built on the first input and kept, so later inputs replace the text of the same label.
    static const Ref<WidgetLabel> label = MakeLabel();
    label->SetText(std::string(AsText(input)));
    WidgetSystem::Settle();
    const float width = label->PrintedSize().x;
    // A printed width of 20 is probed at 0, 7 and 14, and a width of zero still once, at 0.
    for (float x = 0; x <= width; x += 7) {
        const std::string link = label->LinkAt({x, 0, 0});
        const UIHorseMsg::Link read = UIHorseMsg::ReadLink(link);
        if (read.kind == UIHorseMsg::Link::Kind::Func && !link.starts_with("OnOpenFunc,"))
            throw std::logic_error("A link that opens no function was read as one");
        if (read.kind == UIHorseMsg::Link::Kind::None && read.param)
            throw std::logic_error("No link came with a parameter");
    }
}

const Fuzzer kFuzzer("Marquee", Feed);

}  // namespace
