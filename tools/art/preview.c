/*
 * Contact sheets for the game's SVG art, rendered through SDL2_image's own
 * SVG loader so that what we look at is what the game will draw.
 *
 * Build by hand (not part of the CMake build):
 *   cc tools/art/preview.c $(pkg-config --cflags --libs sdl2 SDL2_image) -o /tmp/preview
 * Run:
 *   /tmp/preview [art_dir=assets/art] [out_dir=/tmp/art_preview] [cell=180]
 *
 * One PNG per folder (player_greenhatboy.png, ui.png, ...). Every cell shows
 * a file on a checkerboard with its canvas outlined and its pivot (the canvas
 * centre) marked; the small number in the corner is the file's index in the
 * listing printed on stdout. A file that fails to load gets a red cell and a
 * FAIL line, and the program exits with status 1.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <dirent.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>

#define MAX_FILES 2048

/* Paths copied with strdup, kept until the program ends. The first nfiles entries are set, and
   walk stops adding at MAX_FILES. */
static char *files[MAX_FILES];
static int nfiles;

static int has_suffix(const char *s, const char *suf)
{
    size_t a = strlen(s), b = strlen(suf);
    /* The length check comes first so that s + a - b cannot point before the start of s. For
       "a.svg" and ".svg" the comparison starts at index 1. */
    return a >= b && strcmp(s + a - b, suf) == 0;
}

static void walk(const char *dir)
{
    DIR *d = opendir(dir);
    if (!d)
        return;
    struct dirent *e;
    while ((e = readdir(d)) != NULL) {
        /* Skips hidden entries and also "." and "..", which would send the recursion back into the
           same folder or up out of it. */
        if (e->d_name[0] == '.')
            continue;
        char path[4096];
        snprintf(path, sizeof path, "%s/%s", dir, e->d_name);
        struct stat st;
        if (stat(path, &st) != 0)
            continue;
        if (S_ISDIR(st.st_mode))
            walk(path);
        else if (has_suffix(e->d_name, ".svg") && nfiles < MAX_FILES)
            files[nfiles++] = strdup(path);
    }
    closedir(d);
}

static int cmp_str(const void *a, const void *b)
{
    /* The array elements are char pointers, so qsort hands over pointers to those pointers. */
    return strcmp(*(char *const *)a, *(char *const *)b);
}

/* 3x5 digits, so cell numbers need no font. */
static const char *DIGITS[10] = {
    "111101101101111", "010110010010111", "111001111100111", "111001111001111",
    "101101111001001", "111100111001111", "111100111101111", "111001001001001",
    "111101111101111", "111101111001111",
};

static void fill(SDL_Surface *s, int x, int y, int w, int h, Uint32 c)
{
    SDL_Rect r = {x, y, w, h};
    SDL_FillRect(s, &r, c);
}

static void draw_number(SDL_Surface *s, int x, int y, int n, int px, Uint32 fg, Uint32 bg)
{
    char buf[16];
    snprintf(buf, sizeof buf, "%d", n);
    int len = (int)strlen(buf);
    /* A digit takes 3 columns and a gap, with one more column as left margin. "12" at px 2 gets a
       box 2 * 4 * 2 + 2 = 18 wide and 14 high. */
    fill(s, x, y, len * 4 * px + px, 7 * px, bg);
    for (int i = 0; i < len; ++i) {
        /* n must not be negative, because a minus sign has no entry in DIGITS. */
        const char *g = DIGITS[buf[i] - '0'];
        for (int r = 0; r < 5; ++r)
            for (int c = 0; c < 3; ++c)
                if (g[r * 3 + c] == '1')
                    fill(s, x + px + (i * 4 + c) * px, y + px + r * px, px, px, fg);
    }
}

static void outline(SDL_Surface *s, int x, int y, int w, int h, Uint32 c)
{
    fill(s, x, y, w, 1, c);
    /* The far edges lie at h - 1 and w - 1, so the frame stays inside the rectangle: y 6 and h 180
       give row 185. */
    fill(s, x, y + h - 1, w, 1, c);
    fill(s, x, y, 1, h, c);
    fill(s, x + w - 1, y, 1, h, c);
}

/* Folder of a file relative to the art root, '/' turned into '_'. */
static void group_of(const char *root, const char *path, char *out, size_t n)
{
    /* The path has to begin with root, as those built by walk do. The loop below also takes the
       double slash that a root ending in '/' produces. */
    const char *rel = path + strlen(root);
    while (*rel == '/')
        ++rel;
    const char *slash = strrchr(rel, '/');
    size_t len = slash ? (size_t)(slash - rel) : 0;
    if (len == 0) {
        snprintf(out, n, "root");
        return;
    }
    /* Leaves room for the closing zero when the folder name is longer than the buffer. */
    if (len >= n)
        len = n - 1;
    memcpy(out, rel, len);
    out[len] = 0;
    for (char *p = out; *p; ++p)
        if (*p == '/')
            *p = '_';
}

int main(int argc, char **argv)
{
    const char *root = argc > 1 ? argv[1] : "assets/art";
    const char *outdir = argc > 2 ? argv[2] : "/tmp/art_preview";
    int cell = argc > 3 ? atoi(argv[3]) : 180;
    const int cols = 6, pad = 6;

    /* Drawing happens on surfaces in memory, so no SDL subsystem is started. IMG_Init returns the
       formats that are ready; 0 means PNG sheets could not be written. */
    if (SDL_Init(0) != 0 || IMG_Init(IMG_INIT_PNG) == 0) {
        fprintf(stderr, "SDL init failed: %s\n", SDL_GetError());
        return 2;
    }
    walk(root);
    /* readdir promises no order; sorting keeps the cell numbers the same from run to run while the
       files are unchanged. */
    qsort(files, (size_t)nfiles, sizeof files[0], cmp_str);
    /* The result is ignored because the folder usually exists after the first run. If it could not
       be made, saving the sheets fails and is reported there. */
    mkdir(outdir, 0755);

    int failures = 0;
    int start = 0;
    while (start < nfiles) {
        char group[512], g2[512];
        group_of(root, files[start], group, sizeof group);
        int end = start;
        /* Collects the run of neighbouring files with the same group name. The first file matches
           its own group, so end passes start and the outer loop moves on. */
        while (end < nfiles) {
            group_of(root, files[end], g2, sizeof g2);
            if (strcmp(g2, group) != 0)
                break;
            ++end;
        }
        int count = end - start;
        /* Rounds up: 7 files give (7 + 5) / 6 = 2 rows. With the default cell of 180 the sheet is
           then 6 * 186 + 6 = 1122 wide and 2 * 186 + 6 = 378 high. */
        int rows = (count + cols - 1) / cols;
        int ncols = count < cols ? count : cols;
        SDL_Surface *sheet = SDL_CreateRGBSurfaceWithFormat(
            0, ncols * (cell + pad) + pad, rows * (cell + pad) + pad, 32, SDL_PIXELFORMAT_RGBA32);
        Uint32 bg = SDL_MapRGBA(sheet->format, 60, 60, 66, 255);
        Uint32 ck1 = SDL_MapRGBA(sheet->format, 205, 205, 210, 255);
        Uint32 ck2 = SDL_MapRGBA(sheet->format, 235, 235, 240, 255);
        Uint32 red = SDL_MapRGBA(sheet->format, 220, 30, 30, 255);
        Uint32 mag = SDL_MapRGBA(sheet->format, 255, 0, 200, 255);
        Uint32 frame = SDL_MapRGBA(sheet->format, 90, 150, 255, 255);
        Uint32 white = SDL_MapRGBA(sheet->format, 255, 255, 255, 255);
        Uint32 black = SDL_MapRGBA(sheet->format, 0, 0, 0, 255);
        SDL_FillRect(sheet, NULL, bg);

        for (int i = 0; i < count; ++i) {
            const char *path = files[start + i];
            int cx = pad + (i % cols) * (cell + pad);
            int cy = pad + (i / cols) * (cell + pad);
            /* Squares of 10 pixels, cut at the cell's edge so that they do not run into the
               padding when cell is no multiple of 10. */
            for (int y = 0; y < cell; y += 10)
                for (int x = 0; x < cell; x += 10)
                    fill(sheet, cx + x, cy + y, 10 > cell - x ? cell - x : 10,
                         10 > cell - y ? cell - y : 10, ((x + y) / 10) % 2 ? ck1 : ck2);

            /* The natural-size load is what the game does by default. */
            SDL_Surface *natural = IMG_Load(path);
            /* An empty size has to stop here as well, because the scaling below divides by the
               width or height. */
            if (!natural || natural->w <= 0 || natural->h <= 0) {
                printf("FAIL %s: %s\n", path, IMG_GetError());
                fill(sheet, cx, cy, cell, cell, red);
                ++failures;
                if (natural)
                    SDL_FreeSurface(natural);
                draw_number(sheet, cx + 2, cy + 2, start + i, 2, white, black);
                continue;
            }
            int nw = natural->w, nh = natural->h;
            SDL_FreeSurface(natural);

            int tw = cell, th = cell;
            /* Fits the longer side to the cell and keeps the proportions: 200x100 in a cell of 180
               becomes 180x90. A square takes the other branch and fills the cell. */
            if (nw * cell > nh * cell) {
                th = (int)((long)nh * cell / nw);
            } else {
                tw = (int)((long)nw * cell / nh);
            }
            /* A very thin drawing can round down to 0, as 1000x2 does with 2 * 180 / 1000, so each
               side is at least 1 pixel. */
            if (tw < 1)
                tw = 1;
            if (th < 1)
                th = 1;
            /* The file is rendered again at the target size instead of stretching the first
               bitmap, so edges stay sharp. The loader leaves the stream open, so it is closed here
               whether or not loading worked. */
            SDL_RWops *rw = SDL_RWFromFile(path, "rb");
            SDL_Surface *img = rw ? IMG_LoadSizedSVG_RW(rw, tw, th) : NULL;
            if (rw)
                SDL_RWclose(rw);
            if (!img) {
                printf("FAIL %s (sized): %s\n", path, IMG_GetError());
                fill(sheet, cx, cy, cell, cell, red);
                ++failures;
                continue;
            }
            /* Blending lets the checkerboard show through the transparent parts of the drawing. */
            SDL_SetSurfaceBlendMode(img, SDL_BLENDMODE_BLEND);
            int ox = cx + (cell - img->w) / 2, oy = cy + (cell - img->h) / 2;
            SDL_Rect dst = {ox, oy, img->w, img->h};
            SDL_BlitSurface(img, NULL, sheet, &dst);
            outline(sheet, ox, oy, img->w, img->h, frame);
            int px = ox + img->w / 2, py = oy + img->h / 2;
            fill(sheet, px - 4, py, 9, 1, mag);
            fill(sheet, px, py - 4, 1, 9, mag);
            SDL_FreeSurface(img);
            /* Drawn last so that the art cannot cover it. The number is the index in the whole
               sorted list, so it does not start again on the next sheet. */
            draw_number(sheet, cx + 2, cy + 2, start + i, 2, white, black);
            printf("%4d %-60s %dx%d\n", start + i, path + strlen(root) + 1, nw, nh);
        }

        char out[4096];
        snprintf(out, sizeof out, "%s/%s.png", outdir, group);
        /* A sheet that cannot be saved counts as a failure too, so it also changes the exit
           status; the remaining groups are still drawn. */
        if (IMG_SavePNG(sheet, out) != 0) {
            fprintf(stderr, "cannot write %s: %s\n", out, IMG_GetError());
            failures++;
        }
        SDL_FreeSurface(sheet);
        start = end;
    }

    printf("%d files, %d failures\n", nfiles, failures);
    IMG_Quit();
    SDL_Quit();
    return failures ? 1 : 0;
}
