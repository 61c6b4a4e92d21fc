// The fuzzers' checks on every committed regression input and every hostile file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "fuzz/archive_check.h"
#include "fuzz/numeric_check.h"
#include "fuzz/picture_check.h"
#include "fuzz/scene_check.h"
#include "tests/support.h"

namespace {

namespace fs = std::filesystem;

// The files of a folder of our source whose names end in one of the endings ("" for any),
// README and the like left out. A folder that is missing or holds none fails the test: a
// check run on no input passes whatever the code does.
std::vector<fs::path> inputs(const std::string& folder, const std::vector<std::string>& endings) {
    std::vector<fs::path> found;
    fs::path dir = fs::path(DOLVAN_SOURCE_DIR) / folder;
    if (!fs::is_directory(dir)) {
        ADD_FAILURE() << folder << " is missing";
        return found;
    }
    for (const fs::directory_entry& e : fs::directory_iterator(dir)) {
        std::string name = e.path().filename().string();
        if (!e.is_regular_file() || name.rfind("README", 0) == 0 || name.ends_with(".py") ||
            name.ends_with(".md"))
            continue;
        for (const std::string& ending : endings)
            if (ending.empty() || name.ends_with(ending)) {
                found.push_back(e.path());
                break;
            }
    }
    if (found.empty()) ADD_FAILURE() << folder << " holds no input";
    return found;
}

using Check = const char* (*)(const uint8_t*, size_t);

void runAll(Check check, const std::vector<fs::path>& files) {
    for (const fs::path& file : files) {
        std::string bytes = readFile(file.string());
        const char* failure = check(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
        EXPECT_EQ(failure, nullptr) << file << ": " << failure;
    }
}

TEST(Regressions, PictureInputsReadWithoutFault) {
    runAll(fuzzcheck::checkPicture, inputs("fuzz/regress/picture", {""}));
    runAll(fuzzcheck::checkPicture, inputs("tests/hostile", {".bmp"}));
}

TEST(Regressions, SceneInputsMatchTheLineModel) {
    runAll(fuzzcheck::checkScene, inputs("fuzz/regress/scene", {""}));
    runAll(fuzzcheck::checkScene, inputs("tests/hostile", {".dk"}));
}

TEST(Regressions, NumericInputsMatchTheModel) {
    runAll(fuzzcheck::checkNumeric, inputs("fuzz/regress/numeric", {""}));
}

// The model itself, on the cases whose values are known, so that a wrong model cannot hide
// a wrong numericValue.
TEST(Regressions, NumericModelKnowsTheFieldTable) {
    const std::pair<const char*, int32_t> cases[] = {
        {"  5", 5},
        {" -5", -5},
        {"+12", 12},
        {"12a", 12},
        {"1 2", 1},
        {"abc", 0},
        {"", 0},
        {"1.5", 2},
        {"2.5", 2},
        {"1e2", 100},
        {"1d2", 100},
        {"&HF", 15},
        {"&B1", 1},
        {"&17", 15},
        {"0x1", 0},
        {"-2.5", -2},
        {"0.5", 0},
        {"3.5", 4},
        {"2147483647.5", INT32_MIN},
        {"inf", INT32_MIN},
        {"-2147483648.5", INT32_MIN},
        {"&HFFFFFFFF", INT32_MIN},
    };
    for (auto [text, value] : cases)
        EXPECT_EQ(fuzzcheck::modelNumericValue(text), value) << text;
}

} // namespace

TEST(Regressions, ArchiveInputsOpenOrAreRefused) {
    runAll(fuzzcheck::checkArchive, inputs("fuzz/regress/archive", {""}));
}
