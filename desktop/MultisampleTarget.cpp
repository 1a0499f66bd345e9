#include "desktop/MultisampleTarget.h"

#include <string>

namespace furrow::desktop {

MultisampleTarget::~MultisampleTarget() { Release(); }

int MultisampleTarget::DriverSamples() {
    // A software rasteriser shades and stores every sample on the CPU: there multisampling costs
    // more than a frame has, so it counts as not offered.
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const std::string name = renderer ? renderer : "";
    for (const char* software : {"llvmpipe", "softpipe", "swrast", "SwiftShader"})
        if (name.find(software) != std::string::npos) return 0;
    GLint samples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &samples);
    return samples;
}

void MultisampleTarget::Release() {
    if (!framebuffer_) return;
    glDeleteFramebuffers(1, &framebuffer_);
    GLuint buffers[2] = {colour_, depth_};
    glDeleteRenderbuffers(2, buffers);
    framebuffer_ = colour_ = depth_ = 0;
}

bool MultisampleTarget::Begin(int width, int height, int samples) {
    if (samples < 2) {
        Release();
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return false;
    }
    if (!framebuffer_ || width != width_ || height != height_ || samples != samples_) {
        Release();
        width_ = width, height_ = height, samples_ = samples;
        glGenFramebuffers(1, &framebuffer_);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        GLuint buffers[2];
        glGenRenderbuffers(2, buffers);
        colour_ = buffers[0], depth_ = buffers[1];
        glBindRenderbuffer(GL_RENDERBUFFER, colour_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    return true;
}

void MultisampleTarget::Resolve() const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace furrow::desktop
