/*
 * Wraps a widget at its own size in a scroll area that offers only a horizontal bar.
 */
#include "ui/AreaDesplazable.h"

#include <QScrollArea>

namespace calquin {

QScrollArea* AreaDesplazable(QWidget* dentro, QWidget* padre) {
    auto* area = new QScrollArea(padre);
    // setWidget makes the area own dentro, deleting it along with itself.
    area->setWidget(dentro);
    area->setFrameShape(QFrame::NoFrame);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area->setWidgetResizable(false);
    area->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return area;
}

}  // namespace calquin
