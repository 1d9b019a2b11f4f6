// Patterns without textures. All give values from 0 to 1.
float Hash(vec2 cell) {
    vec3 mixed = fract(cell.xyx * vec3(0.1731, 0.1379, 0.1193));
    mixed += dot(mixed, mixed.zxy + 27.17);
    return fract((mixed.x + mixed.y) * mixed.z);
}

// Smooth, with about one swell to the unit.
float Noise(vec2 at) {
    vec2 cell = floor(at);
    vec2 share = smoothstep(0.0, 1.0, at - cell);
    return mix(mix(Hash(cell), Hash(cell + vec2(1.0, 0.0)), share.x),
               mix(Hash(cell + vec2(0.0, 1.0)), Hash(cell + 1.0), share.x), share.y);
}
