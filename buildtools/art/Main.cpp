/*
 * Takes the output folder from the command line and hands one ArtFolder to the writers in turn.
 * The exit status tells a build what happened: 0 when all is written, 1 when a writer threw, 2
 * when the arguments were wrong.
 */
#include "art/ArtFolder.h"
#include "art/Movie.h"
#include "art/Music.h"
#include "art/Sounds.h"
#include "art/cast/Cast.h"
#include "art/cast/MakeUp.h"
#include "art/effects/Effects.h"
#include "art/effects/Loot.h"
#include "art/effects/Shadows.h"
#include "art/maps/Fair.h"
#include "art/maps/Maps.h"
#include "art/maps/Weather.h"
#include "art/ui/Chat.h"
#include "art/ui/Guide.h"
#include "art/ui/Icons.h"
#include "art/ui/Paintings.h"
#include "art/ui/Plates.h"
#include "art/ui/Rankings.h"
#include "art/ui/Story.h"
#include "art/ui/Theme.h"
#include "art/ui/Titles.h"
#include "art/ui/WorldMap.h"

#include <exception>
#include <iostream>

/// Writes the sample's models, pictures and sounds into the folder given.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: " << argv[0] << " FOLDER\n";
        return 2;
    }
    // The first exception ends the run, and the writers after it are skipped. What
    // ArtFolder::Write had already put in the folder stays there.
    try {
        // The folder need not exist yet, since ArtFolder::Write makes the directories it needs.
        const ArtFolder folder(argv[1]);
        WriteCast(folder);
        WriteChat(folder);
        WriteEffects(folder);
        WriteFair(folder);
        WriteGuide(folder);
        WriteIcons(folder);
        WriteLoot(folder);
        WriteMakeUp(folder);
        WriteMaps(folder);
        WriteMovie(folder);
        WriteMusic(folder);
        WriteShadows(folder);
        WritePaintings(folder);
        WritePlates(folder);
        WriteRankingPictures(folder);
        WriteSounds(folder);
        WriteStory(folder);
        WriteTheme(folder);
        WriteTitles(folder);
        WriteWeather(folder);
        WriteWorldMap(folder);
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        return 1;
    }
    return 0;
}
