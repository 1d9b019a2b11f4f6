// Paints an obstacle where it hides a model that has Unlit/ModelStencil.
@shader Unlit/ObstructlStencil
@queue 2460
@color _StencilColor 0.1 0.1 0.1 1
@blend alpha
@depthWrite off
@stencil equal 1 keep

@vertex
void main() { gl_Position = ToClip(WorldPosition(ObjectToWorld())); }

@fragment
void main() { oColor = _StencilColor; }
