// Smears the picture towards _BlurCenter in one pass; a _BlurFactor of 1 reaches a tenth of the way.
@shader Custom/RadialSmear
@include Blit
@vector _BlurCenter 0.5 0.5 0 0
@float _BlurFactor 1

@fragment
const int kSamples = 12;

void main() {
    vec2 stride = (_BlurCenter.xy - vUv) * (0.1 * _BlurFactor / float(kSamples));
    oColor = vec4(0.0);
    for (int i = 0; i < kSamples; ++i) {
        oColor += texture(_MainTex, vUv + stride * float(i)) / float(kSamples);
    }
}
