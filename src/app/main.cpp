// Punto de entrada del editor: prepara la aplicación, muestra la ventana y abre el guion
// que se le pase.
#include "lexer/Aviso.h"
#include "ui/AlmacenQt.h"
#include "ui/Arranque.h"
#include "ui/frmEditor.h"

#include <QApplication>
#include <QStringList>

namespace calquin {

int Main(int argc, char** argv) {
    QApplication app(argc, argv);
    PreparaAplicacion(app);
    int resultado = 0;
    {
        frmEditor ventana(std::make_unique<AlmacenQt>());
        ventana.show();
        const QStringList argumentos = QApplication::arguments();
        if (argumentos.size() > 1) ventana.AbreArchivoInicial(argumentos.at(1));
        resultado = QApplication::exec();
    }
    InstalaAviso({});
    return resultado;
}

}  // namespace calquin

int main(int argc, char** argv) { return calquin::Main(argc, argv); }
