// Whether an archive in a collection holds a scene, from its entries' names alone.
#pragma once

enum ArchiveLook { ARCHIVE_HOLDS_SCENE, ARCHIVE_HOLDS_NONE, ARCHIVE_UNREAD };

ArchiveLook lookInArchive(const char* path);
// Called by the checker's collection and the viewer's for each file that begins as an archive
// does, before it is checked or shown: whether some entry is named quondata.dk (in any case, in any
// folder), reading the headers and no entry's bytes. ARCHIVE_UNREAD when the headers cannot all be
// read (damage, a format the viewer does not read): such a file is checked as a scene, so that its
// fault is told. In the web page always ARCHIVE_UNREAD (web/archive_listing.cpp): an archive is
// not fetched to be listed.
