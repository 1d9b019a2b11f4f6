@shader Custom/RadialBlurShaderBetter
@include Blit
@texture _BlurTex black
@vector _BlurCenter 0.5 0.5 0 0
@float _BlurFactor 0.1
@float _LerpFactor 2

// Smears the picture towards the centre.
@pass
@fragment
const int kSamples = 6;

void main() {
    vec2 stride = (_BlurCenter.xy - vUv) * _BlurFactor / float(kSamples);
    oColor = vec4(0.0);
    for (int i = 0; i < kSamples; ++i) {
        oColor += texture(_MainTex, vUv + stride * float(i)) / float(kSamples);
    }
}

// Keeps the centre sharp and takes the edges from the smeared picture.
@pass
@fragment
void main() {
    float blur = clamp(distance(vUv, _BlurCenter.xy) * _LerpFactor, 0.0, 1.0);
    oColor = mix(texture(_MainTex, vUv), texture(_BlurTex, vUv), blur);
}
