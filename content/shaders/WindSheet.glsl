// Gusts that sweep across the picture.
@shader Weather/WindSheet
@include WeatherSheet

@fragment
float Pattern(vec2 place, float time) {
    float height = place.y + sin(place.x * 3.0 + time) * 0.02 - place.x * 0.1;
    float gust = smoothstep(0.4, 0.9, Noise(vec2(place.x * 1.5 - time * 2.0, height * 6.0)));
    return gust * (0.35 + smoothstep(0.6, 0.95, Noise(vec2(place.x * 2.5 - time * 5.0, height * 90.0))));
}
