#pragma once

class ArtFolder;
class SpriteSheet;

/// The chat's bubbles, as one atlas, and the frames of its expressions, as loose icons.
void WriteChat(const ArtFolder& folder);

/// The chat's symbols and controls in the common atlas: channel tags, camp and sworn badges, the red packet, the tabs
/// of the link panel, the keyboard and microphone of the input row, and the corner mark of worn things.
void AddChatSprites(SpriteSheet& sheet);
