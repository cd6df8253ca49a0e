#include "components/menu_items.h"

namespace components {

QStringList menuItems(QStringView itemListText)
{
    QStringList items;
    for (const QStringView line : itemListText.split(u"\r\n", Qt::SkipEmptyParts))
        items.append(line.toString());
    return items;
}

} // namespace components
