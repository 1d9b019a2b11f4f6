// A ring of ripples, _curWaveDis from _startPos. Lengths are shares of the picture's height.
@shader Hidden/WaterWave
@include Blit
@float _distanceFactor 60
@float _timeFactor -30
@float _totalFactor 1
@float _waveWidth 0.3
@float _curWaveDis 0
@vector _startPos 0.5 0.5 0 0

@fragment
const float kHeight = 0.014;

void main() {
    vec2 size = vec2(textureSize(_MainTex, 0));
    vec2 shape = vec2(size.x / size.y, 1.0);
    vec2 outwards = (vUv - _startPos.xy) * shape;
    float radius = max(length(outwards), 1e-4);
    float swell = 1.0 - smoothstep(0.0, max(_waveWidth, 1e-4), abs(radius - _curWaveDis));
    float phase = radius * _distanceFactor + _curWaveDis * _timeFactor;
    oColor = texture(_MainTex, vUv + outwards / radius / shape * (sin(phase) * swell * _totalFactor * kHeight));
    oColor.rgb *= 1.0 + 0.08 * cos(phase) * swell * _totalFactor;
}
