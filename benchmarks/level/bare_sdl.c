/* The floor a cold start of the game is compared with: a bare SDL program
 * that does only what the game's first frame cannot do without: opens a
 * 1280x720 window with the renderer the game would choose, finds the Chinese
 * font through fontconfig and loads it, rasterises one SVG, draws both and
 * presents once, then exits.
 *
 *   bare_sdl SVG_FILE
 *
 * Timed from outside (tools/bench/coldstart with first_frame.so), exactly
 * as the game is. */
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <dirent.h>
#include <fontconfig/fontconfig.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>

/* As the game decides: no GPU device, no OpenGL context at all. */
static int HasGpu(void) {
  DIR* d = opendir("/dev/dri");
  int found = 0;
  if (d) {
    struct dirent* e;
    while ((e = readdir(d)))
      if (!strncmp(e->d_name, "renderD", 7) || !strncmp(e->d_name, "card", 4)) found = 1;
    closedir(d);
  }
  struct stat st;
  return found || stat("/dev/nvidia0", &st) == 0;
}

static int FindFont(char* out, size_t size) {
  FcPattern* pat = FcNameParse((const FcChar8*)"WenQuanYi Micro Hei:lang=zh-cn");
  FcConfigSubstitute(NULL, pat, FcMatchPattern);
  FcDefaultSubstitute(pat);
  FcResult result;
  FcPattern* match = FcFontMatch(NULL, pat, &result);
  FcPatternDestroy(pat);
  FcChar8* file = NULL;
  int ok = match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file;
  if (ok) snprintf(out, size, "%s", (const char*)file);
  if (match) FcPatternDestroy(match);
  return ok;
}

int main(int argc, char** argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: bare_sdl SVG_FILE\n");
    return 2;
  }
  if (SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0) {
    fprintf(stderr, "bare_sdl: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* w = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_Renderer* r = NULL;
  const char* chosen = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  if ((!chosen || !*chosen) && !HasGpu()) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    r = SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!r) r = SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED);
  if (!r) r = SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE);
  char fontFile[4096];
  if (!w || !r || !FindFont(fontFile, sizeof fontFile)) {
    fprintf(stderr, "bare_sdl: no window, renderer or font: %s\n", SDL_GetError());
    return 1;
  }
  TTF_Font* font = TTF_OpenFont(fontFile, 28);
  SDL_RWops* svg = SDL_RWFromFile(argv[1], "rb");
  SDL_Surface* art = svg ? IMG_LoadSVG_RW(svg) : NULL;
  if (svg) SDL_RWclose(svg);
  const SDL_Color white = {255, 255, 255, 255};
  SDL_Surface* text = font ? TTF_RenderUTF8_Blended(font, "路程：42", white) : NULL;
  if (!font || !art || !text) {
    fprintf(stderr, "bare_sdl: cannot load the font or the art: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Texture* artTex = SDL_CreateTextureFromSurface(r, art);
  SDL_Texture* textTex = SDL_CreateTextureFromSurface(r, text);
  SDL_SetRenderDrawColor(r, 143, 211, 244, 255);
  SDL_RenderClear(r);
  SDL_Rect a = {400, 200, art->w, art->h}, t = {20, 10, text->w, text->h};
  SDL_RenderCopy(r, artTex, NULL, &a);
  SDL_RenderCopy(r, textTex, NULL, &t);
  SDL_RenderPresent(r);
  SDL_DestroyTexture(artTex);
  SDL_DestroyTexture(textTex);
  SDL_FreeSurface(art);
  SDL_FreeSurface(text);
  TTF_CloseFont(font);
  SDL_DestroyRenderer(r);
  SDL_DestroyWindow(w);
  TTF_Quit();
  SDL_Quit();
  return 0;
}
