#pragma once
// The GL 3.3 core entry points, as libglvnd's libOpenGL exports them. Only
// the .cpp files of this folder include this.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>
