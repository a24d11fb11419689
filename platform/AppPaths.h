// The program folder: the folder of the executable, under which all data lives.
#pragma once
#include <QString>

namespace apppaths {

// Absolute path of the executable's folder, with a trailing "/".
// Tests may point it elsewhere with SetProgramDir. Without either an application object or
// SetProgramDir there is none: throws.
QString ProgramDir();
void SetProgramDir(const QString& dir);

// dir joined with name, dir given with or without its trailing "/".
QString Join(const QString& dir, const QString& name);

} // namespace apppaths

// The program folder and the folders below it, as absolute paths, each with its trailing "/"
// except LngDir and SummitsDir. Built only from the program folder, never from the current one.
struct Folders {
    explicit Folders(const QString& root);
    QString AppDir, CfgDir, ErrorDir, FilesDir, ActivatorDir, ChaserDir, WffDir, LngDir, SummitsDir;
};

// The folders of root, creating those that are missing; a failed creation is ignored (the
// later file operations there report their own errors).
Folders BuildFolderTree(const QString& root);

// Removes the temporary files that interrupted saves of the program left in the folders it
// writes (the program folder, Cfg, Files and its three export folders, Summits); files of any
// other name are never touched. Returns how many were removed.
int RemoveSaveLeftovers(const Folders& folders);
