// Lit scenery on which weather settles.
@include Lit
@include Noise

@fragment
// Of the side that the camera sees. It must be asked for outside any branch.
vec3 FacetNormal() {
    vec3 normal = normalize(cross(dFdx(vWorld), dFdy(vWorld)));
    return normal * sign(dot(normal, uEye.xyz - vWorld));
}
