#pragma once

class ArtFolder;
struct Model;

/// The frames of the rain's ripples, and the square on which weather is drawn before the camera.
void WriteWeather(const ArtFolder& folder);

/// These write a template of the map's scenery in which each tile takes part in that weather.
void WriteRainSurfaces(const ArtFolder& folder, const Model& map);
void WriteSnowSurfaces(const ArtFolder& folder, const Model& map);
