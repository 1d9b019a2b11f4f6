// Flakes that whirl past, in three depths.
@shader Weather/SnowCurtain
@include WeatherSheet

@fragment
float Flakes(vec2 place, float time, float cells) {
    vec2 moved = place * cells + vec2(time * -1.3 + sin(time + place.y * 5.0 + cells) * 0.4, time * 2.4);
    vec2 cell = mod(floor(moved), 256.0);
    float chance = Hash(cell + cells);
    vec2 center = vec2(Hash(cell), fract(chance * 17.0)) * 0.7 + 0.15;
    return step(0.45, chance) * (1.0 - smoothstep(0.03, 0.1, distance(fract(moved), center)));
}

float Pattern(vec2 place, float time) {
    return Flakes(place, time, 9.0) + Flakes(place, time, 17.0) * 0.8 + Flakes(place, time, 31.0) * 0.5;
}
