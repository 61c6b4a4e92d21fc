// File calls on POSIX systems and on Windows, whose C library has its own names and 64-bit forms.
#include "picture/native_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

#ifdef _WIN32

// Windows' plain stat and fseek hold sizes and offsets in 32 bits; opening never blocks there.
int openForReading(const char* path) {
    return _open(path, _O_RDONLY | _O_BINARY | _O_NOINHERIT);
}
void closeDescriptor(int descriptor) {
    _close(descriptor);
}
int64_t regularFileSize(int descriptor) {
    struct _stat64 info {};
    if (_fstat64(descriptor, &info) != 0 || (info.st_mode & _S_IFMT) != _S_IFREG) return -1;
    return info.st_size;
}
bool seekFile(std::FILE* file, int64_t offset) {
    return _fseeki64(file, offset, SEEK_SET) == 0;
}

#else

int openForReading(const char* path) {
    // Without O_NONBLOCK opening a FIFO waits for a writer, which may never come.
    return open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
}
void closeDescriptor(int descriptor) {
    close(descriptor);
}
int64_t regularFileSize(int descriptor) {
    struct stat info {};
    if (fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode)) return -1;
    return info.st_size;
}
bool seekFile(std::FILE* file, int64_t offset) {
    return fseeko(file, offset, SEEK_SET) == 0;
}

#endif
