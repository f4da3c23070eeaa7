#pragma once

#include <string>

namespace engine {

// Which of SDL's renderers suits this machine. A GPU draws fastest through OpenGL; without one
// the OpenGL library is a software rasteriser (a thread per core, some 60 MB of code, every
// frame drawn in full) that is slower and heavier than SDL's own software renderer, which copies
// the upright pictures of this game as plain rectangles.
namespace RendererChoice {

// The names the desktop program takes: "auto" picks by the machine, "software" is SDL's own,
// any other is an SDL render driver ("opengl", "opengles2", ...).
inline constexpr const char* kAuto = "auto";
inline constexpr const char* kSoftware = "software";

// Whether the machine has a GPU device to draw with: on Linux a DRI render node; elsewhere
// assumed so.
bool machineHasGpu();
// Whether an OpenGL renderer string (glGetString(GL_RENDERER)) names a software rasteriser
// (llvmpipe, softpipe, swrast, the Windows and Apple software renderers).
bool isSoftwareRasteriser(const std::string& glRenderer);

}  // namespace RendererChoice

}  // namespace engine
