#pragma once

class ArtFolder;

/// The loose pictures of the icon bundles: tabs in icon1, items in icon2 and skills in icon3.
void WriteIcons(const ArtFolder& folder);
