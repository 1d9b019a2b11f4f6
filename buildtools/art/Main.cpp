#include "ArtFolder.h"
#include "Cast.h"
#include "Effects.h"
#include "Fair.h"
#include "Icons.h"
#include "Loot.h"
#include "MakeUp.h"
#include "Maps.h"
#include "Paintings.h"
#include "Plates.h"
#include "Shadows.h"
#include "Sounds.h"
#include "Theme.h"
#include "Titles.h"
#include "Weather.h"

#include <exception>
#include <iostream>

/// Writes the sample's models, pictures and sounds into the folder given.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: " << argv[0] << " FOLDER\n";
        return 2;
    }
    try {
        const ArtFolder folder(argv[1]);
        WriteCast(folder);
        WriteEffects(folder);
        WriteFair(folder);
        WriteIcons(folder);
        WriteLoot(folder);
        WriteMakeUp(folder);
        WriteMaps(folder);
        WriteShadows(folder);
        WritePaintings(folder);
        WritePlates(folder);
        WriteSounds(folder);
        WriteTheme(folder);
        WriteTitles(folder);
        WriteWeather(folder);
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        return 1;
    }
    return 0;
}
