/* Starts a program RUNS times and reports how long each took from the fork
 * to its first presented frame, its resident memory then, and its peak
 * resident memory over the whole run. The frame is seen by first_frame.so,
 * preloaded into the program.
 *
 *   coldstart RUNS SHIM.so PROGRAM [ARGS...]
 *
 * Prints one line per run, then "median", "best" and "worst" lines:
 *   first_frame_ms=<ms> rss_first_frame_mb=<MB> peak_rss_mb=<MB> exit=<code> audio=<driver>
 * (audio=- when no sound device was opened).
 *
 * With COLDSTART_FRESH=DIR in the environment every run is a first launch on
 * a machine the game has never run on: it gets a new empty folder DIR/run-N,
 * its raster cache is DIR/run-N/cache (XDG_CACHE_HOME), and "@FRESH@" in the
 * program's arguments stands for DIR/run-N (give it --data-dir @FRESH@/data). */
#define _GNU_SOURCE
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

typedef struct {
  double ms, rssMb, peakMb;
  int exitCode;
  char audio[32];
} Run;

static long long NowNs(void) {
  struct timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return (long long)ts.tv_sec * 1000000000LL + ts.tv_nsec;
}

static int ByMs(const void* a, const void* b) {
  const double d = ((const Run*)a)->ms - ((const Run*)b)->ms;
  return d < 0 ? -1 : d > 0;
}

static void Print(const char* label, const Run* r) {
  printf("%s first_frame_ms=%.1f rss_first_frame_mb=%.1f peak_rss_mb=%.1f exit=%d audio=%s\n", label, r->ms,
         r->rssMb, r->peakMb, r->exitCode, r->audio);
}

int main(int argc, char** argv) {
  if (argc < 4) {
    fprintf(stderr, "usage: coldstart RUNS SHIM.so PROGRAM [ARGS...]\n");
    return 2;
  }
  const int runs = atoi(argv[1]);
  if (runs < 1 || runs > 1000) {
    fprintf(stderr, "coldstart: RUNS must be 1 to 1000\n");
    return 2;
  }
  char out[] = "/tmp/windloft-first-frame-XXXXXX";
  const int fd = mkstemp(out);
  if (fd < 0) {
    perror("coldstart: mkstemp");
    return 1;
  }
  close(fd);
  char audioOut[sizeof out + 8];
  snprintf(audioOut, sizeof audioOut, "%s.audio", out);
  const char* fresh = getenv("COLDSTART_FRESH");
  Run* all = calloc((size_t)runs, sizeof(Run));
  int failed = 0;
  for (int i = 0; i < runs; ++i) {
    unlink(out);
    unlink(audioOut);
    char runDir[4096] = "", cacheDir[4200] = "";
    char** args = argv + 3;
    if (fresh && *fresh) {
      snprintf(runDir, sizeof runDir, "%s/run-%d", fresh, i + 1);
      snprintf(cacheDir, sizeof cacheDir, "%s/cache", runDir);
      if (mkdir(runDir, 0700) != 0) {
        perror("coldstart: mkdir");
        return 1;
      }
      args = calloc((size_t)argc, sizeof(char*));
      for (int a = 3; a < argc; ++a) {
        const char* at = strstr(argv[a], "@FRESH@");
        if (!at) {
          args[a - 3] = argv[a];
          continue;
        }
        const size_t n = strlen(argv[a]) + strlen(runDir) + 1;
        args[a - 3] = malloc(n);
        snprintf(args[a - 3], n, "%.*s%s%s", (int)(at - argv[a]), argv[a], runDir, at + 7);
      }
    }
    const long long start = NowNs();
    const pid_t pid = fork();
    if (pid == 0) {
      setenv("LD_PRELOAD", argv[2], 1);
      setenv("WINDLOFT_FIRST_FRAME_OUT", out, 1);
      if (*cacheDir) setenv("XDG_CACHE_HOME", cacheDir, 1);
      execv(argv[3], args);
      perror("coldstart: exec");
      _exit(127);
    }
    int status = 0;
    struct rusage ru;
    if (pid < 0 || wait4(pid, &status, 0, &ru) != pid) {
      perror("coldstart: wait");
      return 1;
    }
    Run r = {-1, -1, ru.ru_maxrss / 1024.0, WIFEXITED(status) ? WEXITSTATUS(status) : -1, "-"};
    FILE* a = fopen(audioOut, "r");
    if (a) {
      if (fscanf(a, "%31s", r.audio) != 1) strcpy(r.audio, "-");
      fclose(a);
    }
    FILE* f = fopen(out, "r");
    long long at = 0;
    long kb = -1;
    if (f && fscanf(f, "%lld %ld", &at, &kb) == 2) {
      r.ms = (double)(at - start) / 1e6;
      r.rssMb = kb / 1024.0;
    } else {
      ++failed;
    }
    if (f) fclose(f);
    all[i] = r;
    char label[32];
    snprintf(label, sizeof label, "run %d", i + 1);
    Print(label, &r);
  }
  unlink(out);
  unlink(audioOut);
  if (failed) {
    fprintf(stderr, "coldstart: %d of %d runs presented no frame\n", failed, runs);
    return 1;
  }
  qsort(all, (size_t)runs, sizeof(Run), ByMs);
  Print("median", &all[runs / 2]);
  Print("best", &all[0]);
  Print("worst", &all[runs - 1]);
  free(all);
  return 0;
}
