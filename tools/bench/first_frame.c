/* Preloaded into windloft by tools/bench/demo.sh and coldstart: notes the
 * moment the first frame reaches the screen (the return of the first
 * SDL_RenderPresent) and the resident memory then, in the file named by
 * WINDLOFT_FIRST_FRAME_OUT:
 *   <CLOCK_MONOTONIC nanoseconds> <VmRSS kB>
 * and the audio driver that opened, whenever the sound device opens, in the
 * same name with ".audio" added (nothing there when no device opened).
 * The game itself is not changed; SDL is called exactly as before. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

typedef struct SDL_Renderer SDL_Renderer;
typedef unsigned short Uint16;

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

/* SDL_mixer's opening of the sound device: the driver SDL settled on (a
 * machine without a sound device falls back to another, or to none). */
int Mix_OpenAudioDevice(int frequency, Uint16 format, int channels, int chunksize, const char* device,
                        int allowed_changes) {
  static int (*real)(int, Uint16, int, int, const char*, int) = NULL;
  if (!real) real = (int (*)(int, Uint16, int, int, const char*, int))dlsym(RTLD_NEXT, "Mix_OpenAudioDevice");
  const int r = real(frequency, format, channels, chunksize, device, allowed_changes);
  const char* out = getenv("WINDLOFT_FIRST_FRAME_OUT");
  const char* (*driver)(void) = (const char* (*)(void))dlsym(RTLD_DEFAULT, "SDL_GetCurrentAudioDriver");
  if (!out || !driver) return r;
  char path[4096];
  snprintf(path, sizeof path, "%s.audio", out);
  FILE* f = fopen(path, "w");
  if (!f) return r;
  fprintf(f, "%s\n", r == 0 && driver() ? driver() : "none");
  fclose(f);
  return r;
}
