// Files known by name before their bytes: the web page's listing of its scene folder.
#pragma once

void takeListedNames();
// Called by the collection's look into the working directory, before the first lookup would
// do it: the web page's listing becomes empty files waiting for their bodies, so that the
// folder can be looked over as on a disk. Nothing where the files are on a disk.

bool knownByNameOnly(const char* path, bool& archiveName);
// Called by the collection's look for each file it meets: whether the file is here by name
// only, its bytes fetched when it is opened (then archiveName says whether the name is that
// of an archive the page opens: .zip, .lzh, .lha). False where the files are on a disk.
