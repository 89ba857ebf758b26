#pragma once
// Included by the file with the program's main. A phone build has no main of its own:
// SDL's Java side loads the game as a shared library and calls SDL_main, and SDL's
// header turns the main below into that (with C linkage) when KHUTOR_SDL_MAIN is set.
#ifdef KHUTOR_SDL_MAIN
#ifndef SDL_MAIN_NEEDED
#define SDL_MAIN_NEEDED
#endif
#include <SDL_main.h>
#endif
