// Shows only what lies inside _Area: left, bottom, right and top, in world units.
@vector _Area -1e9 -1e9 1e9 1e9
#define AREA_CLIP
