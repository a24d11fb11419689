// The program folder: the folder of the executable, under which all data lives.
#pragma once
#include <QString>

namespace apppaths {

// Absolute path of the executable's folder, with a trailing "/".
// Tests may point it elsewhere with SetProgramDir.
QString ProgramDir();
void SetProgramDir(const QString& dir);

// dir joined with name, dir given with or without its trailing "/".
QString Join(const QString& dir, const QString& name);

} // namespace apppaths
