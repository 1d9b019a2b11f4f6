// One layer of a face, on a unit square around its origin. Neither light nor fog may get into the picture.
@shader Unlit/MakeUpLayer
@texture _MainTex clear
@color _Color 1 1 1 1
@include Blended

VARYING vec2 vUv;

@vertex
void main() {
    vUv = aPosition.xy + 0.5;
    gl_Position = ToClip(WorldPosition(ObjectToWorld()));
}

@fragment
void main() { oColor = _Color * texture(_MainTex, vUv); }
