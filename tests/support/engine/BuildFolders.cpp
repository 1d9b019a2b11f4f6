/*
 * The paths are macros that the build has to define, so they are fixed when the tests are
 * compiled.
 */
#include "support/engine/BuildFolders.h"

std::filesystem::path BuildFolders::Content() { return CONTENT_FOLDER; }
std::filesystem::path BuildFolders::ServerContent() { return SERVER_CONTENT_FOLDER; }
std::filesystem::path BuildFolders::Pictures() { return PICTURES_FOLDER; }
std::filesystem::path BuildFolders::SampleSources() { return SAMPLE_SOURCES_FOLDER; }
