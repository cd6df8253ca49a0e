#pragma once

#include <QIcon>
#include <QImage>
#include <QString>

namespace components {

/// Reads a picture stored unpacked as a PAM file (netpbm's "P7": a text header,
/// then R G B A bytes row by row; DEPTH 4, MAXVAL 255). The program's pictures
/// are kept so because decoding a PNG or any other packed file first loads
/// every image format plugin installed, to learn which of them reads it.
/// Returns a null image if the file is missing or not such a picture.
QImage readStoredPicture(const QString &path);

/// The program's icon ICON0: 32 x 32, two green cubes.
QIcon programIcon();

} // namespace components
