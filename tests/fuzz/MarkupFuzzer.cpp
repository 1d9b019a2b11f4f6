/*
 * Lays out the input in one label kept across inputs, queries it by point as a click would, and
 * checks the offset and glyph count against the text.
 */
#include <stdexcept>

#include "engine/scene/SceneObject.h"
#include "fuzz/Fuzzer.h"
#include "widgets/Panel.h"
#include "widgets/WidgetSystem.h"
#include "widgets/text/Markup.h"
#include "widgets/text/WidgetLabel.h"

namespace {

Ref<WidgetLabel> MakeLabel() {
    const Ref<WidgetFont> font = New<WidgetFont>();
    font->atlas = New<WidgetAtlas>();
    font->atlas->SetSprites({{"face", 0, 0, 28, 28}, {"wide", 0, 0, 300, 10}});
    // One symbol is a prefix of the other, so matching has to choose between them; the longer
    // one's sprite is 300 wide, beyond the 255 that a byte can set as width.
    font->symbols = {{"#1", "face"}, {"#12", "wide"}};

    const Ref<SceneObject> object = SceneObject::Create("Chat");
    object->AddComponent<Panel>();
    const Ref<WidgetLabel> label = object->AddComponent<WidgetLabel>();
    label->SetFont(font);
    label->SetEffect(LabelEffect::Outline);
    return label;
}

/// The first byte picks the label's shape, and the rest is its text.
void Feed(ByteView input) {
    if (input.empty()) return;
    static const Ref<WidgetLabel> label = MakeLabel();
    const std::string_view text = AsText(input).substr(1);
    // One byte drives both settings: 130 gives overflow mode 2 and width 130, and 0 gives mode 0
    // and width 0.
    label->SetOverflow(static_cast<LabelOverflow>(input[0] % 4));
    label->SetSize(input[0], 60);
    label->SetText(std::string(text));
    WidgetSystem::Settle();
    WidgetSystem::PrepareDrawing();

    const int32_t offset = label->OffsetAt({5, 5});
    label->LinkAt({label->CaretPosition(offset), 0});
    // Bytes bound the glyphs from above, since a UTF-8 character takes at least one.
    const size_t plainBytes = Markup::Strip(text).size();
    if (offset > std::ssize(text) || label->Layout().glyphs.size() > plainBytes) {
        throw std::logic_error("The label printed what its text does not hold");
    }
}

const Fuzzer kFuzzer("Markup", Feed);

}  // namespace
