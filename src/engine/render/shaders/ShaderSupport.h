#pragma once

class Shader;

/// Whether the graphics device can run every pass; false without a device. One that it cannot is logged once.
bool IsShaderSupported(const Shader& shader);
