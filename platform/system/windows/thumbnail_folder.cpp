// The chooser's thumbnails on Windows, in the user's local application data.
#include <cstdlib>

#include "names/names.h"
#include "platform/system/thumbnail_folder.h"

std::string thumbnailFolder() {
    const wchar_t* local = _wgetenv(L"LOCALAPPDATA");
    if (!local || !local[0]) return std::string();
    return wideToUtf8(local) + "\\dolvan\\thumbnails";
}
