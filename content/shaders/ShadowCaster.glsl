// Fills the light's depth map.
@shader Hidden/ShadowCaster
@cull off
@colorWrite off
@offset 2 4

@vertex
void main() { gl_Position = ToClip(WorldPosition(ObjectToWorld())); }

@fragment
void main() { oColor = vec4(1.0); }
