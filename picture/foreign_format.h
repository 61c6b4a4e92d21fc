// Picture formats that are not BMP, known by their first bytes, to name a file saved wrongly.
#pragma once
#include <cstdint>

constexpr int32_t FORMAT_SIGNATURE_BYTES = 12;
// How the reader's reason for such a file ends ("a PNG picture; save it as BMP"), so that
// a checker can put the file's name in front of it.
constexpr const char SAVE_AS_BMP[] = "; save it as BMP";

const char* foreignPictureFormat(const unsigned char* bytes, int64_t size);
// Called by the header check when a file does not start with "BM", and by the scene checker
// before it sizes a picture: "PNG", "GIF", "JPEG", "WebP", "TIFF" or "ICO" when the first
// bytes (up to FORMAT_SIGNATURE_BYTES of them) are that format's signature, else null.
