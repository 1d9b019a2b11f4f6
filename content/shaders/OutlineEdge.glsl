// Spreads the colours of a mask _Width pixels beyond what it covers.
@shader Hidden/OutlineEdge
@include Blit
@texture _MaskTex clear
@float _Width 3

@fragment
const int kSamples = 8;

void main() {
    oColor = texture(_MainTex, vUv);
    if (textureLod(_MaskTex, vUv, 0.0).a > 0.0) {
        return;
    }
    vec2 reach = _Width / vec2(textureSize(_MaskTex, 0));
    vec4 edge = vec4(0.0);
    for (int i = 0; i < kSamples; ++i) {
        float angle = radians(360.0) * float(i) / float(kSamples);
        edge = max(edge, textureLod(_MaskTex, vUv + reach * vec2(cos(angle), sin(angle)), 0.0));
    }
    oColor = edge + oColor * (1.0 - edge.a);
}
