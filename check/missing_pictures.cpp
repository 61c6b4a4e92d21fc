// A wrong prefix makes every picture missing: said once, on line 1, with the prefix that works.
#include "check/missing_pictures.h"

#include <algorithm>

#include "check/cel_columns.h"
#include "check/findings.h"
#include "files/scene_files.h"
#include "scene/needed_files.h"
#include "scene/scene_file.h"

namespace {

// Picture formats an author may have saved instead of BMP, by their usual extensions.
const char* const OTHER_EXTENSIONS[] = {".png",  ".gif", ".jpg",  ".jpeg",
                                        ".webp", ".tif", ".tiff", ".ico"};

bool missing[MAX_CELS + 1];
int32_t missingCount;
int32_t foldedInto[MAX_CELS + 1]; // by a shifted block's first cel: its pictures folded in

// Why a picture is not found, when a file beside it says: the cel line's name with an
// extension of its own (loadScene adds .bmp to it), the same name in another format, a
// name that ends in a blank.
std::string hintFor(const std::string& name) {
    std::string written = name.substr(0, name.size() - 4); // as the cel line composes it
    size_t dot = written.find_last_of("./\\");
    if (dot != std::string::npos && written[dot] == '.' && fileExists(written))
        return " (" + written +
               " exists: .bmp is added to the cel line's name; leave the extension out)";
    for (const char* extension : OTHER_EXTENSIONS)
        if (fileExists(written + extension))
            return " (there is " + written + extension + ": save it as BMP, as " + name + ")";
    if (!written.empty() && written.back() == ' ') return " (the name ends in a blank)";
    return "";
}

struct Report {
    const SceneLines* lines;
    std::string prefix;
};

void reportOne(int32_t cel, const std::string& line, void* context) {
    if (!missing[cel]) return;
    const Report& r = *static_cast<const Report*>(context);
    std::string name = r.prefix + celPictureName(line) + ".bmp";
    int32_t moved = r.lines->movedColumn[cel];
    if (moved) {
        // It follows from the moved fields, whose one finding (on the first line of a block
        // shifted alike) says it too.
        int32_t key = r.lines->shiftKey[cel], first = cel;
        while (key != 0 && first > 1 && r.lines->shiftKey[first - 1] == key)
            --first;
        foldIntoFinding(celLineNumber(first), r.lines->movedColumn[first], "%s%s (line %d)",
                        foldedInto[first]++ ? ", " : "; as written, not found: ", name.c_str(),
                        celLineNumber(cel));
        return;
    }
    addFinding(celLineNumber(cel), PICTURE_COLUMN, SEVERITY_ERROR, "picture not found: %s%s",
               name.c_str(), hintFor(name).c_str());
}

// How many of the missing pictures a prefix would find.
struct Count {
    std::string prefix;
    int32_t found;
};

void countOne(int32_t cel, const std::string& line, void* context) {
    Count& c = *static_cast<Count*>(context);
    if (missing[cel] && fileExists(c.prefix + celPictureName(line) + ".bmp")) c.found += 1;
}

struct Best {
    const SceneLines* lines;
    std::string prefix; // the scene's own, never tried
    Count best;
};

void tryPrefix(Best& b, const std::string& prefix) {
    if (prefix == b.prefix) return;
    Count c{prefix, 0};
    visitCelLines(*b.lines, countOne, &c);
    if (c.found > b.best.found) b.best = c;
}

// Each folder of the scene's folder, as a prefix: where pictures usually are.
void tryFolder(void* owner, const char* name) {
    if (name[0] != '.') tryPrefix(*static_cast<Best*>(owner), std::string(name) + "/");
}

} // namespace

void noteMissingPicture(int32_t cel) {
    if (!missing[cel]) missingCount += 1;
    missing[cel] = true;
}

void reportMissingPictures(const SceneLines& lines, const std::string& imagePrefix) {
    int32_t cels = std::min(lines.celLineCount, MAX_CELS);
    if (missingCount >= 2 && missingCount == cels) {
        Best b{&lines, imagePrefix, Count{std::string(), 0}};
        tryPrefix(b, "");
        tryPrefix(b, imagePrefix + "/");
        listSceneFolder(".", tryFolder, &b);
        if (b.best.found > 0) {
            addFinding(1, 1, SEVERITY_ERROR,
                       "all %d pictures are missing under prefix %s; %d exist under %s: "
                       "write that on line 1",
                       missingCount, imagePrefix.empty() ? "''" : imagePrefix.c_str(), b.best.found,
                       b.best.prefix.empty() ? "no prefix" : b.best.prefix.c_str());
            return;
        }
    }
    Report r{&lines, imagePrefix};
    visitCelLines(lines, reportOne, &r);
}
