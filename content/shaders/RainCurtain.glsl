// Falling rain, in three depths.
@shader Weather/RainCurtain
@include WeatherSheet

@fragment
float Streaks(vec2 place, float time, float columns) {
    const float kSlant = 0.12;
    float across = (place.x - place.y * kSlant) * columns;
    float along = place.y * columns * 0.06 + time * 7.0 + Hash(vec2(floor(across), columns)) * 9.0;
    float isDrop = step(0.72, Hash(floor(vec2(across, mod(along, 256.0)))));
    float thin = 1.0 - smoothstep(0.0, columns * 0.0019, abs(fract(across) - 0.5));
    return isDrop * thin * (1.0 - smoothstep(0.0, 0.55, fract(along)));
}

float Pattern(vec2 place, float time) {
    return Streaks(place, time, 45.0) + Streaks(place, time, 85.0) * 0.6 + Streaks(place, time, 150.0) * 0.35;
}
