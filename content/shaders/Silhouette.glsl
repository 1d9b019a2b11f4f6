// Fills the mask of an outline. The colour is weighted by its alpha, so that it can be averaged.
@shader Hidden/Silhouette
@color _Color 1 1 1 1
@depthTest always
@depthWrite off
@cull off

@vertex
void main() { gl_Position = ToClip(WorldPosition(ObjectToWorld())); }

@fragment
void main() { oColor = vec4(_Color.rgb * _Color.a, _Color.a); }
