// An archive's entry names in the web page: not read. The page's files are fetched, and a
// collection's archives are judged by their names rather than fetched whole to be listed.
#include "archive/archive_listing.h"

ArchiveLook lookInArchive(const char*) {
    return ARCHIVE_UNREAD;
}
