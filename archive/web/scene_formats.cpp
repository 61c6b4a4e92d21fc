// The scene archives' formats in the web page: zip and lzh, the two it offers to open. Every
// byte of the program is fetched before the first frame, and the readers of 7z, tar and gzip
// would add some 20 KB to it.
#include "archive/scene_formats.h"

#include <archive.h>

archive* newSceneArchiveReader() {
    archive* a = archive_read_new();
    if (!a) return nullptr;
    archive_read_support_format_zip(a);
    archive_read_support_format_lha(a);
    return a;
}
