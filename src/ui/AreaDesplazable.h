// El marco que lleva una fórmula del panel: más ancha que él, se desplaza sola en vez de ensancharlo.
#pragma once

class QScrollArea;
class QWidget;

namespace calquin {

// Sin marco, de alto fijo, con barra horizontal sólo cuando hace falta.
QScrollArea* AreaDesplazable(QWidget* dentro, QWidget* padre);

}  // namespace calquin
