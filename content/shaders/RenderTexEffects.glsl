@shader Unlit/RenderTexEffects
@texture _MainTex white
@include Blended
// A camera's picture already has its alpha multiplied in.
@blend premultiplied
@include Unlit
