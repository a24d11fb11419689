// The program's picture, shown by the splash and thanks windows: a summit with a portable
// antenna under a clear sky.
#pragma once
#include <QPixmap>

QPixmap SummitPicture(int size);
