// Solid scenery on its way in or out: _Fade dissolves it without sorting.
@shader Lit/ColorFade
@float _Fade 1
@include Lit

@fragment
void main() {
    const int kOrder[16] = int[](0, 8, 2, 10, 12, 4, 14, 6, 3, 11, 1, 9, 15, 7, 13, 5);
    ivec2 cell = ivec2(gl_FragCoord.xy) & 3;
    if (float(kOrder[cell.y * 4 + cell.x]) >= _Fade * 16.0) {
        discard;
    }
    oColor = vec4(LitColor().rgb, 1.0);
}
