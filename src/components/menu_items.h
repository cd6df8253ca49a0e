#pragma once

#include <QStringList>
#include <QStringView>

namespace components {

/// The items of a menu from its item list text: one item per line, lines
/// separated by CR LF, empty lines dropped wherever they stand. Every other
/// line is kept exactly, trailing blanks included.
QStringList menuItems(QStringView itemListText);

} // namespace components
