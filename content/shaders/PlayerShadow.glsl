@shader MyShader/PlayerShadow
@include PlanarShadow
