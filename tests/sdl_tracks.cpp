// Tracks reach SDL_mixer through the scene's files: a track held only in memory decodes,
// and what the files do not have or is no track gives no music.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "files/scene_files.h"
#include "platform/media.h"
#include "platform/sdl/files/scene_file_rwops.h"
#include "tests/support.h"

namespace {

// The memory files, but every one numbered 0, as where the file system gives no numbers.
SceneFile openUnnumbered(void* context, const char* path) {
    SceneFile file = MEMORY_FILES.open(context, path);
    file.identity = 0;
    return file;
}

TEST(SdlTracks, DecodeFromTheChosenSceneFiles) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0);
    Mix_Init(MIX_INIT_MP3);
    ASSERT_EQ(Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024), 0);
    holdInMemory("music/waltz.mp3", readFile(DOLVAN_SOURCE_DIR "/demo/music/waltz.mp3"));
    holdInMemory("music/text.mp3", "not a track at all");
    useSceneFiles(&MEMORY_FILES);
    struct Case {
        const char* name;
        bool decodes;
    };
    const Case cases[] = {
        {"music/waltz.mp3", true}, {"music/text.mp3", false}, {"gone.mp3", false}};
    for (const Case& c : cases) {
        Mix_Music* music = loadSceneTrack(lookUpSceneFile(c.name).c_str());
        EXPECT_EQ(music != nullptr, c.decodes) << c.name;
        if (music) Mix_FreeMusic(music);
    }
    useSceneFiles(nullptr);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Files without numbers are never taken for one another: with the first file opened no
// track, every later track would share its refusal and stay silent.
TEST(SdlTracks, FilesWithoutNumbersAreEachTheirOwn) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    holdInMemory("broken.mp3", "These are not the notes you are looking for.\r\n");
    holdInMemory("tune.mp3", readFile(DOLVAN_SOURCE_DIR "/demo/music/waltz.mp3"));
    SceneFiles unnumbered = MEMORY_FILES;
    unnumbered.open = openUnnumbered;
    useSceneFiles(&unnumbered);
    mediaStart();
    mediaOpen(1, lookUpSceneFile("broken.mp3").c_str());
    mediaOpen(2, lookUpSceneFile("tune.mp3").c_str());
    mediaPlay(1);
    EXPECT_EQ(mediaPlayingTrack(), 0) << "a track that does not decode is not playing";
    mediaPlay(2);
    EXPECT_EQ(mediaPlayingTrack(), 2);
    Mix_HaltMusic(); // the audio thread reads the chosen files for as long as a track plays
    useSceneFiles(nullptr);
}

} // namespace
