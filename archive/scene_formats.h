// The archive formats that scenes come in, as a libarchive reader that takes those alone.
#pragma once

struct archive;

archive* newSceneArchiveReader();
// Called by the archive reader for each reading and by the checker's look into a collection's
// archives: a new reader of zip, lzh, 7z, tar and gzip (in the web page zip and lzh alone),
// and of no format that names files on disk (mtree) or filter that runs another program; null
// when the library has no memory. Defined by one room: scene_formats.cpp, or web/.
