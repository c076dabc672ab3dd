// Preparación de la aplicación Qt común al programa y a sus pruebas: nombres, traducción de
// Qt al castellano y avisos del núcleo en cuadros de mensaje.
#pragma once

class QApplication;

namespace calquin {

void PreparaAplicacion(QApplication& app);

}  // namespace calquin
