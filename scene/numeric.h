// numericValue: the number that a field or a whole line of the scene file stands for.
#pragma once
#include <cstddef>
#include <cstdint>

int32_t numericValue(const char* text, size_t length);
// Called by loadScene for every field and for the set count and offset lines. The bytes need
// no terminating zero and may hold any value, zero bytes included.
