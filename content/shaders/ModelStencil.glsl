// Marks where a model is hidden behind something solid, for Unlit/ObstructlStencil.
@shader Unlit/ModelStencil
@queue 2450
@depthTest greater
@depthWrite off
@colorWrite off
@stencil always 1 replace

@vertex
void main() { gl_Position = ToClip(WorldPosition(ObjectToWorld())); }

@fragment
void main() { oColor = vec4(1.0); }
