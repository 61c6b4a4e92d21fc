// The scene archives' formats on the desktop: zip, lzh, 7z, tar and gzip.
#include "archive/scene_formats.h"

#include <archive.h>

archive* newSceneArchiveReader() {
    archive* a = archive_read_new();
    if (!a) return nullptr;
    archive_read_support_format_zip(a);
    archive_read_support_format_lha(a);
    archive_read_support_format_7zip(a);
    archive_read_support_format_tar(a);
    archive_read_support_filter_gzip(a);
    return a;
}
