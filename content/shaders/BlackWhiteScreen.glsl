@shader Shaders/BlackWhiteScreen
@include Blit
@float _Lerp 1

@fragment
void main() {
    oColor = texture(_MainTex, vUv);
    oColor.rgb = mix(oColor.rgb, vec3(Luminance(oColor.rgb)), _Lerp);
}
