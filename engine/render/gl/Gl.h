#pragma once
// OpenGL 3.3 core entry points, linked directly (GLVND's libOpenGL dispatches to whichever
// context is current: an SDL window's or an EGL offscreen one).
#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>
