// The thanks list Cfg/Merci.txt: one acknowledgement per line.
#pragma once
#include <QString>
#include <QStringList>

// Every line of the file, empty lines included, in file order (UTF-8, or Latin-1 when the file
// is not valid UTF-8). Throws FileError when the file cannot be read.
QStringList ReadThanksList(const QString& path);
