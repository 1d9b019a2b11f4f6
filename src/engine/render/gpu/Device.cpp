#include "engine/render/gpu/Device.h"

namespace gpu {
namespace {

constexpr GLint kMostBones = 128;
constexpr GLint kVectorsPerBone = 3;
/// Left free for a vertex shader's other uniforms.
constexpr GLint kSpareVectors = 32;

Device gDevice;
int gContextsSoFar = 0;

}  // namespace

Device& Device::Instance() { return gDevice; }

void Device::Attach() {
    context = ++gContextsSoFar;
    GLint vectors = 0;
    glGetIntegerv(GL_MAX_VERTEX_UNIFORM_VECTORS, &vectors);
    maxBones = std::min(kMostBones, (vectors - kSpareVectors) / kVectorsPerBone);
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    glGenBuffers(1, &viewBuffer);

    // What a mesh without these lists gives.
    glVertexAttrib3f(kNormal, 0, 1, 0);
    glVertexAttrib4f(kColor, 1, 1, 1, 1);
    glVertexAttrib4f(kTangent, 1, 0, 0, 1);
    glDisable(GL_DITHER);
}

void Device::Detach() {
    if (context != 0) glDeleteBuffers(1, &viewBuffer);
    *this = {};
}

Mirror::Mirror() : mContext(gDevice.context) {}

bool Mirror::IsCurrent() const { return mContext == gDevice.context; }

}  // namespace gpu
