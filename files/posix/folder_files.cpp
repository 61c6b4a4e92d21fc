// The file calls of the scene's folder on POSIX systems: listing, opening, positioned reads.
#include "files/posix/folder_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {

bool listFolder(void*, const char* folder, void (*each)(void* owner, const char* name),
                void* owner) {
    DIR* listing = opendir(folder);
    if (!listing) return false;
    // Names arrive in whatever order the system lists them, so a caller that needs a repeatable
    // choice compares them itself, as keepFirstMatch does.
    while (const dirent* entry = readdir(listing))
        each(owner, entry->d_name);
    closedir(listing);
    return true;
}

SceneFile openInFolder(void*, const char* path) {
    // Without O_NONBLOCK opening a FIFO waits for a writer, which may never come.
    int descriptor = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) return SceneFile{errno, 0, -1, 0};
    struct stat info {};
    // Asked of the open descriptor, not the path, so type and size belong to the very file that is
    // read later.
    if (fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(descriptor);
        return SceneFile{FILE_NOT_REGULAR, 0, -1, 0};
    }
    // Inode numbers below 2^40 stay clear of the device bits: inode 5 on device 2 gives 2 * 2^40 +
    // 5.
    uint64_t identity = uint64_t(info.st_ino) ^ (uint64_t(info.st_dev) << 40);
    return SceneFile{0, int64_t(info.st_size), descriptor, identity};
}

int32_t readInFolder(void*, SceneFile& file, int64_t offset, unsigned char* out, int32_t count) {
    for (;;) {
        // pread leaves the descriptor's own position alone; it may give fewer bytes than count,
        // and 0 at the end.
        ssize_t got = pread(int(file.handle), out, size_t(count), off_t(offset));
        if (got >= 0) return int32_t(got);
        if (errno != EINTR) return 0;
    }
}

void closeInFolder(void*, SceneFile& file) {
    // A failed open left handle -1, on which close merely fails with EBADF.
    close(int(file.handle));
}

} // namespace

const SceneFiles POSIX_FOLDER = {lookUpInFolder,      listFolder,    openInFolder,
                                 readInFolder,        closeInFolder, forgetFolderContents,
                                 folderContentsListed};
