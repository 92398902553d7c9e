/* Preloaded into windloft by tools/bench/demo.sh: notes the moment the first
 * frame reaches the screen (the return of the first SDL_RenderPresent) and
 * the resident memory then, in the file named by WINDLOFT_FIRST_FRAME_OUT:
 *   <CLOCK_MONOTONIC nanoseconds> <VmRSS kB>
 * The game itself is not changed; SDL is called exactly as before. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

typedef struct SDL_Renderer SDL_Renderer;

static long ResidentKb(void) {
  FILE* f = fopen("/proc/self/status", "r");
  if (!f) return -1;
  char line[256];
  long kb = -1;
  while (fgets(line, sizeof line, f))
    if (strncmp(line, "VmRSS:", 6) == 0) {
      kb = strtol(line + 6, NULL, 10);
      break;
    }
  fclose(f);
  return kb;
}

void SDL_RenderPresent(SDL_Renderer* renderer) {
  static void (*real)(SDL_Renderer*) = NULL;
  static int presented = 0;
  if (!real) real = (void (*)(SDL_Renderer*))dlsym(RTLD_NEXT, "SDL_RenderPresent");
  real(renderer);
  if (presented++) return;
  struct timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  const char* out = getenv("WINDLOFT_FIRST_FRAME_OUT");
  if (!out) return;
  FILE* f = fopen(out, "w");
  if (!f) return;
  fprintf(f, "%lld %ld\n", (long long)ts.tv_sec * 1000000000LL + ts.tv_nsec, ResidentKb());
  fclose(f);
}
