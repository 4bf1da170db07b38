// The reference the launcher, the start and the race are measured against: a bare SDL2 + GL
// window that draws one textured quad, what ../shared/bench/gl_floor.cpp does for one frame. It
// reports when its frame is finished and its peak resident memory, so the game's figures show
// what the game adds to a process that only has a GL context.
#include <SDL.h>
#include <SDL_opengl.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench.h"
#include "child_process.h"
#include "startup_run.h"

bool bench::ParseSize(std::string_view text, int &width, int &height) {
    const std::string copy(text);
    return std::sscanf(copy.c_str(), "%dx%d", &width, &height) == 2 && width > 0 && height > 0;
}

int bench::BareWindowChild(std::string_view size) {
    int width = 0, height = 0;
    return ParseSize(size, width, height) ? BareWindowChild(width, height) : 2;
}

int bench::BareWindowChild(int width, int height) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
        return 1;
    SDL_Window *window = SDL_CreateWindow("bare", 0, 0, width, height, SDL_WINDOW_OPENGL);
    if (!window || !SDL_GL_CreateContext(window))
        return 1;
    SDL_GL_SetSwapInterval(0);
    std::vector<unsigned> pixels(256 * 256);
    for (int i = 0; i < 256 * 256; ++i)
        pixels[static_cast<size_t>(i)] = 0xff000000u | ((static_cast<unsigned>(i) * 2654435761u) & 0x00ffffffu);
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 256, 256, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glEnable(GL_TEXTURE_2D);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, width, height, 0, -1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0);
    glVertex2f(0, 0);
    glTexCoord2f(1, 0);
    glVertex2f(256, 0);
    glTexCoord2f(1, 1);
    glVertex2f(256, 256);
    glTexCoord2f(0, 1);
    glVertex2f(0, 256);
    glEnd();
    SDL_GL_SwapWindow(window);
    glFinish();
    std::printf("drawn %lld\npeak KiB %ld\n", SteadyNowNs(), PeakResidentKiB());
    std::fflush(stdout);
    return 0;
}
