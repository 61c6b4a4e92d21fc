// Pictures read from the scene's files.
#pragma once

#include "picture/picture.h"

PictureResult readPictureFile(const char* path, PictureTarget target);
// Called by loadPicture and readImagePicture (scene/load_picture) with a looked-up path:
// reads the file as a stream; status 2 when there is no name, it cannot be opened or it is
// not a regular file.

PictureSize pictureSizeOfFile(const char* path);
// Called by cel image loading with a looked-up path: pictureSize of the file's bytes (none
// when it cannot be opened).
