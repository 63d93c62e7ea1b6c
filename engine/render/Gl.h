// The OpenGL 3.3 core functions, declared by SDL's header without a loader (Mesa exports them).
#pragma once

#include <SDL_opengl.h>
