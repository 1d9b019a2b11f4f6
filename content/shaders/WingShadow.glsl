@shader MyShader/WingShadow
@include PlanarShadow
