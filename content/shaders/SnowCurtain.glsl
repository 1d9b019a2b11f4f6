// Flakes that whirl past, in three depths.
@shader Weather/SnowCurtain
@include WeatherSheet

@fragment
// `sway` swings from -1 to 1 as the flakes of this depth drift across.
float Flakes(vec2 place, float time, float cells, float sway) {
    vec2 moved = place * cells + vec2(time * -1.3 + sway * 0.4, time * 2.4);
    vec2 cell = mod(floor(moved), 256.0);
    float chance = Hash(cell + cells);
    // One look at the hash places the flake as well: a processor that draws pays for each at every pixel.
    vec2 center = fract(vec2(chance * 23.0, chance * 17.0)) * 0.7 + 0.15;
    vec2 away = fract(moved) - center;
    return step(0.45, chance) * (1.0 - smoothstep(0.0009, 0.01, dot(away, away)));
}

float Pattern(vec2 place, float time) {
    // The swings of the three depths differ by a constant phase: sin(a + k) = sin(a) cos(k) + cos(a) sin(k).
    float phase = time + place.y * 5.0;
    vec2 swing = vec2(sin(phase), cos(phase));
    float near = Flakes(place, time, 9.0, dot(swing, vec2(cos(9.0), sin(9.0))));
    float middle = Flakes(place, time, 17.0, dot(swing, vec2(cos(17.0), sin(17.0))));
    float far = Flakes(place, time, 31.0, dot(swing, vec2(cos(31.0), sin(31.0))));
    return near + middle * 0.8 + far * 0.5;
}
