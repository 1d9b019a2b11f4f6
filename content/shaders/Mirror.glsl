// Still water or glass, showing what a PlanarReflection drew into _ReflectionTex from the same point of view.
@shader Unlit/Mirror
@color _Color 0.3 0.55 0.65 1
@texture _ReflectionTex clear
@float _Reflectivity 0.6
@float _Ripple 0

VARYING vec3 vWorld;
VARYING vec4 vClip;

@vertex
void main() {
    vWorld = WorldPosition(ObjectToWorld());
    gl_Position = vClip = ToClip(vWorld);
}

@fragment
void main() {
    vec2 sway = _Ripple * sin(vWorld.zx * 4.0 + uEye.w * vec2(1.7, 1.3));
    vec4 reflection = texture(_ReflectionTex, vClip.xy / vClip.w * 0.5 + 0.5 + sway);
    oColor = vec4(Fogged(mix(_Color.rgb, reflection.rgb, _Reflectivity * reflection.a), vWorld), 1.0);
}
