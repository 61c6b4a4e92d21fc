// Pictures of the sets: one set as the viewer's first frame of it, or every set on a sheet.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "scene/scene.h"

constexpr int32_t SHEET_COLUMNS = 5;
constexpr int32_t LABEL_BAND = 32;

bool renderSet(Scene& scene, int32_t set, const char* path);
// Called by main for --render: the viewer's first frame of the set (every cel placed from
// its column, green, drawn back to front) written to path as a 640x480 PNG.

bool renderSheet(Scene& scene, const char* path);
// Called by main for --sheet: every set of the rotation as full-size tiles in set order, at
// most five to a row, a black band above each row with the sets' labels in the viewer's text.

const uint32_t* drawSetPage(Scene& scene, int32_t set);
// Called by the renders and the cel map: the viewer's first frame of the set (every cel
// placed from its column, drawn back to front) on page 1, whose pixels it gives.

void copyTextRow(std::u32string_view text, uint32_t* dest, int32_t destWidth, int32_t destHeight,
                 int32_t left, int32_t top);
// Called by the sheet's labels and the cel map: text in the viewer's own text output (white
// on black cells, drawn on page 0) copied into dest at left, top, clipped to it.

std::u32string asciiText(const std::string& text);
// Called by the same for their own words and numbers: the characters of an ASCII text.
