// A mark that the viewer runs, for the installer and the uninstaller to see.
#pragma once

void markProgramRunning();
// Called by the viewer's main once, first thing: on Windows a named mutex (RUNNING_MARK) that
// lives as long as the process, so that the installer and the uninstaller can ask for every
// running viewer to be closed before they replace or remove dolvan.exe. Nothing elsewhere.

// The mark's name; data/windows/installer.nsi asks for the same.
constexpr wchar_t RUNNING_MARK[] = L"dolvan-viewer-running";
