// Scenery under snow: _Fade is how much lies on what faces up. With a speed it drifts by in thin veils instead.
// The wind knows its floors by this name.
@shader VORN/Snow/Diffuse1 Textures
@include WeatherSurface
@float _Fade 0
@variant SNOWING _Fade
@float _USpeed 0
@float _VSpeed 0
@variant DRIFTING _USpeed _VSpeed
@color _SnowColor 1 0.99 0.97 1

@fragment
// Only where snow lies is either drawn, and only the drift reads the clock, so that snow lying still, and a floor that
// the wind has set drifting while no snow lies on it, are drawn as still scenery.
#ifdef SNOWING
#ifndef DRIFTING
float Lying(float upward) {
    float patches = Noise(vWorld.xz * 0.45) * 0.7 + Noise(vWorld.xz * 2.3) * 0.3;
    float depth = _Fade * smoothstep(0.15, 0.72, upward);
    return smoothstep(0.0, 0.18, depth * 1.1 - patches);
}

#else
float Drifting(float upward, vec2 speed) {
    vec2 along = normalize(speed);
    vec2 place = vWorld.xz - speed * uEye.w;
    vec2 veil = vec2(dot(place, along) * 0.18, dot(place, vec2(-along.y, along.x)) * 1.3);
    return smoothstep(0.45, 1.0, Noise(veil) * 0.7 + Noise(veil * 3.1) * 0.3) * smoothstep(0.7, 0.95, upward) * _Fade;
}
#endif
#endif

void main() {
    oColor = vec4(LitColor().rgb, 1.0);
#ifdef SNOWING
    vec3 normal = FacetNormal();
    if (_Fade <= 0.0) {
        return;
    }
#ifdef DRIFTING
    float cover = Drifting(normal.y, vec2(_USpeed, _VSpeed));
#else
    float cover = Lying(normal.y);
#endif
    // Snow throws back far more of the sky's light than the ground beneath it.
    float sun = max(dot(normal, uLightDirection.xyz), 0.0) * Sunlight();
    vec3 light = uAmbientSky.rgb * 1.1 + uLightColor.rgb * sun * 0.8;
    oColor.rgb = mix(oColor.rgb, Fogged(_SnowColor.rgb * light, vWorld), cover);
#endif
}
