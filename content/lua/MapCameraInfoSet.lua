-- How far the camera may see on each type of map; a type that is not listed has no limit.
MapCameraInfoSet = {limits = {field = 160}}

function MapCameraInfoSet.GetMapCamMaxCullDis(mapType)
    return MapCameraInfoSet.limits[mapType] or 0
end
