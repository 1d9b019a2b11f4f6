// Drawn after everything solid, from both sides, leaving depth alone.
@queue 3000
@blend alpha
@depthWrite off
@cull off
