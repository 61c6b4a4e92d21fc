// A collection's scenes found, checked side by side in processes of their own (the checker's
// state is the process's), and their findings printed in the collection's order.
#include "check/collection.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <thread>

#include "archive/archive_files.h"
#include "archive/archive_listing.h"
#include "check/findings.h"
#include "names/printing.h"
#include "platform/system/program_path.h"
#include "platform/system/run_program.h"
#include "stage/command_line.h"

namespace fs = std::filesystem;

namespace {

// One scene's check as its process left it.
struct SceneCheck {
    bool done;
    bool scene; // false for an archive that holds no scene file: it is left out
    ProgramRun run;
    int32_t errors;
    int32_t warnings;
};

struct Checking {
    const std::vector<CollectionScene>* scenes;
    std::vector<SceneCheck> checks;
    bool json;
    bool progress; // standard error is a terminal
    std::string program;
    std::atomic<size_t> next;
    std::mutex printing; // everything below, and standard output and error
    size_t printed;
    size_t finished;
    size_t found; // scenes printed so far
};

const char* const SEVERITY_MARKS[] = {": error: ", ": warning: "};

// What a check that did not end as checks end says instead of its findings.
std::string abnormalEnd(const ProgramRun& run) {
    if (!run.started) return "the check of this scene could not be started";
    if (run.status < 0) return "the check of this scene ended without an exit status (a crash)";
    return "the check of this scene ended with status " + std::to_string(run.status);
}

bool endedAsChecksEnd(const ProgramRun& run) {
    return run.started && (run.status == 0 || run.status == 1);
}

// The child names a folder's scene file quondata.dk, as for one scene; here it is named by its
// place in the collection (an archive's own findings already name the archive).
void printText(const CollectionScene& scene, SceneCheck& check) {
    std::string shown = printableFileName(scene.path);
    std::string file = scene.archive ? shown : pathBelow(shown, "quondata.dk");
    const std::string& out = check.run.output;
    for (size_t start = 0; start < out.size();) {
        size_t end = out.find('\n', start);
        if (end == std::string::npos) end = out.size();
        std::string line = out.substr(start, end - start);
        start = end + 1;
        if (line.rfind("quondata.dk:", 0) == 0) line = file + line.substr(11);
        size_t first = std::string::npos;
        int32_t severity = -1;
        for (int32_t k = 0; k < 2; ++k) {
            size_t at = line.find(SEVERITY_MARKS[k], std::min(shown.size(), line.size()));
            if (at < first) first = at, severity = k;
        }
        check.errors += severity == 0;
        check.warnings += severity == 1;
        std::printf("%s\n", line.c_str());
    }
    if (!endedAsChecksEnd(check.run)) {
        std::printf("%s: error: %s\n", file.c_str(), abnormalEnd(check.run).c_str());
        check.errors += 1;
    }
}

// Counted from the child's JSON: its strings escape every quote, so the mark is found only
// where the child wrote a severity.
int32_t occurrences(const std::string& text, const char* mark) {
    int32_t count = 0;
    for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + 1))
        count += 1;
    return count;
}

void printJson(const CollectionScene& scene, SceneCheck& check, bool first) {
    std::string findings = check.run.output;
    while (!findings.empty() && findings.back() == '\n')
        findings.pop_back();
    if (!endedAsChecksEnd(check.run)) {
        // Whatever a crashed check wrote may stop anywhere: only the crash is told.
        findings = "[\n  {\"line\": 0, \"column\": 0, \"severity\": \"error\", \"text\": \"" +
                   abnormalEnd(check.run) + "\"}\n]";
    }
    check.errors = occurrences(findings, "\"severity\": \"error\"");
    check.warnings = occurrences(findings, "\"severity\": \"warning\"");
    std::fputs(first ? "[\n{\"scene\": " : ",\n{\"scene\": ", stdout);
    printJsonString(stdout, printableFileName(scene.path).c_str());
    std::printf(", \"status\": %d, \"errors\": %d, \"warnings\": %d, \"findings\": %s}",
                check.run.status, check.errors, check.warnings, findings.c_str());
}

void clearProgress(const Checking& c) {
    if (c.progress) std::fputs("\r                                                  \r", stderr);
}

// Under the lock: every check finished in collection order so far is printed.
void printFinished(Checking& c) {
    clearProgress(c);
    for (; c.printed < c.checks.size() && c.checks[c.printed].done; ++c.printed) {
        SceneCheck& check = c.checks[c.printed];
        if (!check.scene) continue;
        const CollectionScene& scene = (*c.scenes)[c.printed];
        if (c.json)
            printJson(scene, check, c.found == 0);
        else
            printText(scene, check);
        c.found += 1;
        std::fflush(stdout);
        std::fputs(check.run.errors.c_str(), stderr);
    }
    if (c.progress)
        std::fprintf(stderr, "dolvan-check: %zu of %zu checked", c.finished, c.checks.size());
    std::fflush(stderr);
}

void checkScenes(Checking* c) {
    for (size_t k = c->next++; k < c->checks.size(); k = c->next++) {
        const CollectionScene& scene = (*c->scenes)[k];
        SceneCheck check{true, true, ProgramRun{}, 0, 0};
        if (scene.archive && lookInArchive(scene.path.c_str()) == ARCHIVE_HOLDS_NONE)
            check.scene = false;
        else if (c->json)
            check.run = runProgram(c->program.c_str(), {"--json", "--", scene.path});
        else
            check.run = runProgram(c->program.c_str(), {"--", scene.path});
        std::lock_guard<std::mutex> lock(c->printing);
        c->checks[k] = std::move(check);
        c->finished += 1;
        printFinished(*c);
    }
}

} // namespace

int checkCollection(const char* folder, bool json) {
    std::error_code fault;
    if (!fs::is_directory(fs::path(reinterpret_cast<const char8_t*>(folder)), fault)) return -1;
    std::vector<CollectionScene> scenes = collectionScenes(folder);
    if (scenes.empty()) return -1;
    char path[4096];
    Checking c;
    c.scenes = &scenes;
    c.checks.assign(scenes.size(), SceneCheck{false, false, ProgramRun{}, 0, 0});
    c.json = json;
    c.progress = isatty(2);
    c.program = programPath(path, sizeof path);
    c.next = 0;
    c.printed = c.finished = c.found = 0;
    size_t workers = std::min(scenes.size(), size_t(usableProcessors()));
    std::vector<std::thread> threads;
    for (size_t k = 0; k < workers; ++k)
        threads.emplace_back(checkScenes, &c);
    for (std::thread& t : threads)
        t.join();
    clearProgress(c);
    // Archives alone, none holding a scene: the folder is checked as one scene, as before.
    if (c.found == 0) return -1;
    if (json) std::fputs("\n]\n", stdout);
    int32_t sound = 0;
    bool anyError = false;
    for (size_t k = 0; k < scenes.size(); ++k) {
        const SceneCheck& check = c.checks[k];
        if (!check.scene) continue;
        anyError = anyError || check.errors > 0 || check.run.status != 0;
        if (check.errors == 0 && check.warnings == 0) {
            sound += 1;
            continue;
        }
        if (json) continue;
        std::printf("%s: %d error%s, %d warning%s\n", printableFileName(scenes[k].path).c_str(),
                    check.errors, check.errors == 1 ? "" : "s", check.warnings,
                    check.warnings == 1 ? "" : "s");
    }
    if (!json) std::printf("%d of %zu scenes sound\n", sound, c.found);
    std::fflush(stdout);
    return anyError ? 1 : 0;
}
