// The plain SDL program that start-up is measured against: reads the same scene's pictures
// with SDL_LoadBMP, keys magenta with run-length encoding, blits them back to front onto the
// window's own surface and presents that first frame; with DOLVAN_EXIT_AFTER_FIRST_FRAME it
// then exits.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr int MAX_CELS = 256;

// The scene file's picture prefix and its cel lines up to END: set 0's position and the name.
struct Cel {
    SDL_Surface* picture;
    int x, y;
};

int field(const std::string& line, size_t column) {
    return column < line.size() ? std::atoi(line.substr(column, 3).c_str()) : 0;
}

std::string readLine(std::FILE* file) {
    std::string line;
    for (int c; (c = std::fgetc(file)) != EOF && c != '\n';)
        line += char(c);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

} // namespace

int main(int, char**) {
    std::FILE* scene = std::fopen("quondata.dk", "rb");
    // The window's own surface, as the viewer uses it (on X11 shared memory that the server
    // copies from), not SDL's framebuffer through a GL renderer, which costs far more memory
    // and time on a software GL.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (!scene || SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("startup_reference", SDL_WINDOWPOS_UNDEFINED,
                                          SDL_WINDOWPOS_UNDEFINED, 640, 480, 0);
    SDL_Surface* screen = window ? SDL_GetWindowSurface(window) : nullptr;
    if (!screen) return 1;
    static Cel cels[MAX_CELS];
    int count = 0;
    std::string prefix = readLine(scene);
    for (std::string line = readLine(scene); line != "END" && count < MAX_CELS;
         line = readLine(scene)) {
        Cel& cel = cels[count++];
        cel.x = field(line, 0);
        cel.y = field(line, 4);
        std::string name = prefix + (line.size() > 88 ? line.substr(88) : "") + ".bmp";
        SDL_Surface* loaded = SDL_LoadBMP(name.c_str());
        if (!loaded) continue;
        cel.picture = SDL_ConvertSurface(loaded, screen->format, 0);
        SDL_FreeSurface(loaded);
        if (!cel.picture) continue;
        SDL_SetSurfaceBlendMode(cel.picture, SDL_BLENDMODE_NONE);
        SDL_SetColorKey(cel.picture, SDL_TRUE, SDL_MapRGB(cel.picture->format, 255, 0, 255));
        SDL_SetSurfaceRLE(cel.picture, 1);
    }
    std::fclose(scene);
    bool once = std::getenv("DOLVAN_EXIT_AFTER_FIRST_FRAME") != nullptr;
    for (bool running = true; running;) {
        SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 0, 255, 0));
        for (int i = count - 1; i >= 0; --i)
            if (cels[i].picture) {
                SDL_Rect at{cels[i].x, cels[i].y, 0, 0};
                SDL_BlitSurface(cels[i].picture, nullptr, screen, &at);
            }
        SDL_UpdateWindowSurface(window);
        if (once) break;
        for (SDL_Event e; SDL_PollEvent(&e);)
            if (e.type == SDL_QUIT || e.type == SDL_KEYDOWN) running = false;
        SDL_Delay(20);
    }
    SDL_Quit();
    return 0;
}
