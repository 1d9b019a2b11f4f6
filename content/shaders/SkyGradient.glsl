// A sky that runs from the horizon's colour to the zenith's, with a sun where the light comes from.
@shader Sky/Gradient
@depthWrite off
@cull off
@color _Color 1 1 1 1
@color _ZenithColor 0.27 0.52 0.88 1
@color _HorizonColor 0.78 0.87 0.94 1
@float _SunSize 0.035

VARYING vec3 vDirection;

@vertex
void main() {
    vec4 near = uClipToWorld * vec4(aPosition.xy, -1.0, 1.0);
    vec4 far = uClipToWorld * vec4(aPosition.xy, 0.9, 1.0);
    vDirection = far.xyz / far.w - near.xyz / near.w;
    gl_Position = vec4(aPosition.xy, 1.0, 1.0);
}

@fragment
void main() {
    vec3 direction = normalize(vDirection);
    float low = 1.0 - max(direction.y, 0.0);
    vec3 color = mix(_ZenithColor.rgb, _HorizonColor.rgb, low * low * low) * _Color.rgb;

    float fromSun = distance(direction, uLightDirection.xyz);
    float halo = max(1.0 - fromSun * 1.6, 0.0);
    color += uLightColor.rgb * (halo * halo * 0.35 + 1.0 - smoothstep(_SunSize * 0.85, _SunSize, fromSun));

    // Distant ground is all fog, so the sky meets it in the same colour.
    oColor = vec4(mix(color, uFogColor.rgb, uFogColor.a * (1.0 - smoothstep(0.0, 0.16, direction.y))), 1.0);
}
