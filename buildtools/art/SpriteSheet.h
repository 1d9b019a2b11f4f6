#pragma once

#include <deque>
#include <string>

#include "art/Canvas.h"

class ArtFolder;

/// Collects sprites, and packs them into one widget atlas.
class SpriteSheet {
public:
    /// Gives a blank picture to draw on. A sliced sprite keeps `border` units unstretched at each side.
    Flat::Canvas& Add(std::string name, int width, int height, glm::ivec2 border = {0, 0});
    /// Writes the atlas as `path`.atlas, and its picture beside it.
    void Write(const ArtFolder& folder, const std::string& path) const;

private:
    struct Sprite {
        std::string name;
        Flat::Canvas canvas;
        glm::ivec2 border;
    };

    std::deque<Sprite> mSprites;
};
