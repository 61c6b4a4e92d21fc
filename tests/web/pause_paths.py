"""The functions the web program leaves out of ASYNCIFY (build-web/no_pause.txt, from
platform/web/no_pause_list.sh) must never be running when the program pauses or fetches: one
that could would break the page at that pause. Reads the built dolvan.wasm (through binaryen's
wasm-dis) and the symbol map beside it, finds every function that reaches a pausing import by
direct calls, and fails on any of the list among them.

    /usr/bin/python3 tests/web/pause_paths.py build-web/dolvan.wasm build-web/dolvan.js.symbols \
        build-web/no_pause.txt
"""
import fnmatch
import os
import re
import subprocess
import sys

ROOT = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
# Imports that pause: emscripten's own (its default ASYNCIFY_IMPORTS) and the EM_ASYNC_JS ones,
# which the symbol map names as in their source.
PAUSING_IMPORTS = ["emscripten_sleep", "emscripten_wget*", "emscripten_idb_*",
                   "emscripten_scan_registers", "emscripten_lazy_load_code",
                   "emscripten_fiber_swap", "*fd_sync", "_emval_await", "_dlopen_js",
                   "__asyncjs__*"]
# Functions that could pause but never do in the page; the analysis does not follow them.
NEVER_PAUSE = {
    # Spins, then sleeps, only while another thread holds the lock; the page has one thread.
    "SDL_AtomicLock": "one thread",
}


def async_js_names():
    """The EM_ASYNC_JS functions of the program's sources."""
    found = []
    for folder, _, files in os.walk(ROOT):
        top = os.path.relpath(folder, ROOT).split(os.sep)[0]
        if top.startswith((".", "build", "dist")):
            continue
        for name in files:
            if name.endswith(".cpp"):
                with open(os.path.join(folder, name), encoding="utf-8") as f:
                    found += re.findall(r"EM_ASYNC_JS\([^,]+,\s*(\w+)", f.read())
    return found


def symbols(path):
    """Function index (imports first) to name."""
    names = {}
    with open(path, encoding="utf-8", errors="replace") as f:
        for line in f:
            index, _, name = line.rstrip("\n").partition(":")
            if index.isdigit():
                names[int(index)] = name
    return names


def read_module(wasm):
    """Imports in order, then per defined function its direct callees."""
    text = subprocess.run(["wasm-dis", wasm], check=True, capture_output=True,
                          text=True).stdout
    imports, calls, current = [], {}, None
    for line in text.split("\n"):
        if line.startswith(" (import") and "(func $" in line:
            imports.append(re.search(r"\(func \$(\S+)", line).group(1))
        elif line.startswith(" (func $"):
            current = re.match(r" \(func \$(\S+)", line).group(1)
            calls[current] = set()
        elif current is not None:
            calls[current].update(re.findall(r"\((?:return_)?call \$([^\s)]+)", line))
    return imports, calls


def named(imports, calls, names):
    """The module's functions under their symbol names."""
    ids = {name: i for i, name in enumerate(imports)}
    ids.update({name: len(imports) + int(name) for name in calls})

    def name(f):
        return names.get(ids.get(f, -1), f)

    return ([name(f) for f in imports],
            {name(f): {name(g) for g in callees} for f, callees in calls.items()})


def pausing(imports, calls):
    """Every function that reaches a pausing import by direct calls alone."""
    callers = {}
    for f, callees in calls.items():
        for g in callees:
            callers.setdefault(g, set()).add(f)
    found = set()
    patterns = PAUSING_IMPORTS + async_js_names()
    todo = [i for i in imports if any(fnmatch.fnmatchcase(i, p) for p in patterns)]
    while todo:
        for f in callers.get(todo.pop(), ()):
            if f not in found and f not in NEVER_PAUSE:
                found.add(f)
                todo.append(f)
    return found


def main():
    wasm, symbol_map, no_pause = sys.argv[1:4]
    imports, calls = named(*read_module(wasm), symbols(symbol_map))
    pauses = pausing(imports, calls) | set(imports)
    # A check that found nothing read the program wrongly: the frame loop pauses.
    if "main" not in pauses:
        sys.exit("pause_paths: main does not reach a pause; the program was not read")
    with open(no_pause, encoding="utf-8") as f:
        listed = {line.strip() for line in f if line.strip()}
    wrong = sorted(listed & pauses)
    for f in wrong:
        print("pause_paths: %s is left out of ASYNCIFY but can pause" % f, file=sys.stderr)
    if wrong:
        sys.exit(1)
    print("pause_paths: %d functions can pause, none of the %d left out"
          % (len(pauses), len(listed & set(calls))))


if __name__ == "__main__":
    main()
