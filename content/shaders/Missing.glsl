// Stands in for a shader that is missing or does not compile.
@shader Hidden/Missing
@cull off

@vertex
void main() { gl_Position = ToClip(WorldPosition(ObjectToWorld())); }

@fragment
void main() { oColor = vec4(1.0, 0.0, 1.0, 1.0); }
