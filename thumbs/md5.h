// MD5 digests, which the thumbnail standard names cached thumbnails by.
#pragma once
#include <string>

std::string md5Hex(const std::string& bytes);
// Called by thumbnailPath for the name of a file's thumbnail (the MD5 of its URI), and by
// tests: the digest of bytes as 32 lowercase hexadecimal digits.
